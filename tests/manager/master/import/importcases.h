#pragma once
// One table of imports that the master editor's window and the command line both run: a sheet
// with the columns "code" (numbers) and "name" (text) into a master of the given widths that
// already holds one record. Each case gives the records appended and the notes of the
// completion message, or, for a refused import, the words that name the refused value.
#include "common/sjis.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace importcases {

struct Case {
    const char *what;
    QString widths;
    std::vector<std::pair<QByteArray, QString>> rows;   // code (a number, or empty) and name
    QByteArray records;                                 // appended; empty when refused
    QStringList notes;                                  // the lines after the count, or the refusal
    bool refused = false;
};

inline QByteArray sj(const QString &s) {
    return *sjis::encode(s);
}

// The sheet's <row> elements: the header, then the rows.
inline QByteArray sheetRows(const Case &c) {
    QByteArray xml = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>code</t></is></c><c r="B1" t="inlineStr"><is><t>name</t></is></c></row>)";
    int r = 1;
    for (const auto &[code, name] : c.rows) {
        ++r;
        xml += "<row r=\"" + QByteArray::number(r) + "\">";
        if (!code.isEmpty())
            xml += "<c r=\"A" + QByteArray::number(r) + "\"><v>" + code + "</v></c>";
        xml += "<c r=\"B" + QByteArray::number(r) + "\" t=\"inlineStr\"><is><t>" + name.toUtf8() + "</t></is></c></row>";
    }
    return xml;
}

// The record the master holds before the import, as long as the widths make it.
inline QByteArray oldRecord(const QString &widths) {
    int length = 0;
    for (const QString &w : widths.split(u','))
        length += w.toInt();
    return QByteArray(length, 'X') + "\r\n";
}

inline const std::vector<Case> &cases() {
    static const std::vector<Case> all{
        {"values that fit are taken as they are", "2,6", {{"42", QStringLiteral("りんご")}},
         "42" + sj(QStringLiteral("りんご")) + "\r\n", {}},
        {"a text too long is cut on a character boundary and counted", "2,5",
         {{"42", QStringLiteral("りんご")}, {"43", QStringLiteral("ABCDEFG")}, {"44", QStringLiteral("abc")}},
         "42" + sj(QStringLiteral("りん")) + " \r\n43ABCDE\r\n44abc  \r\n",
         {QStringLiteral("2 件の値をフィールド幅で切り詰めました（1 件目「name」、2 件目「name」）")}},
        {"only the first places of many are named", "1,1",
         {{"1", "ab"}, {"2", "ab"}, {"3", "ab"}, {"4", "ab"}, {"5", "ab"}, {"6", "ab"}},
         "1a\r\n2a\r\n3a\r\n4a\r\n5a\r\n6a\r\n",
         {QStringLiteral("6 件の値をフィールド幅で切り詰めました（1 件目「name」、2 件目「name」、3 件目「name」、4 件目「name」、"
                         "5 件目「name」、…）")}},
        {"keys shorter than the key are reported", "4,3",
         {{"42", "abc"}, {"1234", "abc"}, {"", "x"}},
         "0042abc\r\n1234abc\r\n0000x  \r\n",
         {QStringLiteral("2 件のキーがキーの幅 4 バイトより短い値です（1 件目、3 件目）")}},
        {"a number too long for its field refuses the whole import", "4,3",
         {{"42", "a"}, {"1234567", "b"}},
         {},
         {QStringLiteral("2 件目の「code」の数値 1234567 はフィールド幅 4 バイトに入りません。")},
         true},
    };
    return all;
}

} // namespace importcases
