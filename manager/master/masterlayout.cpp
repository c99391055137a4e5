/*
 * Computes sizes and offsets of master records from a layout and builds layouts from a ".fld"
 * width list or from the dialog's texts. It also reads and writes one field of a record as CP932
 * bytes. A record is a plain byte array of FldLen bytes plus CR LF, and start gives each field's
 * offset. fieldText reads within that frame, and withField rewrites a field without changing the
 * record's length. The file name rules at the end check only the suffix and the characters.
 */
#include "manager/master/masterlayout.h"

#include "common/sjis.h"
#include "manager/records/fld.h"
#include "common/mastername.h"

#include <QFileInfo>

namespace master {

int TMasterLayout::FldLen() const {
    int sum = 0;
    for (int i = 0; i < FldCnt; ++i)
        sum += MstFld[size_t(i)];
    return sum;
}

// The sum of the widths before the given field. With widths 8,20,6, start(2) is 28 and FldLen is
// 34.
int TMasterLayout::start(int field) const {
    int offset = 0;
    for (int i = 0; i < field; ++i)
        offset += MstFld[size_t(i)];
    return offset;
}

QString TMasterLayout::widthList() const {
    QStringList parts;
    for (int i = 0; i < FldCnt; ++i)
        parts << QString::number(MstFld[size_t(i)]);
    return parts.join(u',');
}

std::optional<TMasterLayout> layoutFromList(const QString &commaList) {
    const QStringList parts = commaList.split(u',');
    // A blank list or one of more than six widths is refused before any width is read. An empty
    // part, as in "8,,6", fails toInt below.
    if (commaList.trimmed().isEmpty() || parts.size() > MaxFields)
        return std::nullopt;
    TMasterLayout layout;
    layout.FldCnt = int(parts.size());
    for (int i = 0; i < layout.FldCnt; ++i) {
        bool ok = false;
        const int width = parts[i].trimmed().toInt(&ok);
        if (!ok || width <= 0 || width > fld::MaxFieldWidth)
            return std::nullopt;
        layout.MstFld[size_t(i)] = width;
    }
    // recordLength adds the CR LF, so the widths may sum to at most RecordBuffer minus 2.
    if (layout.recordLength() > RecordBuffer)
        return std::nullopt;
    return layout;
}

QString fieldName(int field) {
    static const char16_t *const Names[MaxFields] = {u"参照キー", u"参照データ１", u"参照データ２",
                                                     u"参照データ３", u"参照データ４", u"参照データ５"};
    // field must lie in 0–5, because the table is indexed without a check.
    return QString::fromUtf16(Names[field]);
}

QString columnHeader(int field, int width) {
    // The key is headed "検索キー" in the grid but named "参照キー" in messages.
    const QString name = field == 0 ? QStringLiteral("検索キー") : fieldName(field);
    return name + u'(' + QString::number(width) + QStringLiteral("桁)");
}

std::variant<TMasterLayout, QString> checkFieldInput(const FieldInput &input) {
    const auto width = [](const QString &text, int max) {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        // 0 stands for every failure: not a number, below 1, or above max.
        return ok && value >= 1 && value <= max ? value : 0;
    };
    TMasterLayout layout;
    layout.FldCnt = input.refCount + 1;
    layout.MstFld[0] = width(input.key, 99);
    if (layout.MstFld[0] == 0)
        return fieldName(0) + QStringLiteral("桁数の入力エラーです。");
    // Only the first refCount reference texts are read. Key " 8", refCount 2 and texts "20" and
    // "6" give FldCnt 3 and widths 8,20,6.
    for (int i = 1; i <= input.refCount; ++i) {
        layout.MstFld[size_t(i)] = width(input.refs[size_t(i - 1)], 100);
        if (layout.MstFld[size_t(i)] == 0)
            return fieldName(i) + QStringLiteral("桁数の入力エラーです。");
    }
    return layout;
}

QByteArray blankRecord(const TMasterLayout &layout) {
    return QByteArray(layout.FldLen(), ' ') + "\r\n";
}

QString fieldText(const TMasterLayout &layout, QByteArrayView record, int field) {
    // The record must hold at least start(field) plus the width in bytes. Only trailing blanks are
    // removed; leading ones are kept.
    QByteArrayView bytes = record.sliced(layout.start(field), layout.MstFld[size_t(field)]);
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    return sjis::decodeLenient(bytes);
}

QByteArray withField(const TMasterLayout &layout, QByteArrayView record, int field, const QString &text) {
    const int width = layout.MstFld[size_t(field)];
    // If encoding fails, the field becomes all spaces. The bytes are padded to exactly the width,
    // so the replacement leaves the record's length unchanged.
    QByteArray bytes = sjis::cutBytes(sjis::encode(text).value_or(QByteArray()), width);
    bytes.append(width - bytes.size(), ' ');
    QByteArray out = record.toByteArray();
    out.replace(layout.start(field), width, bytes);
    return out;
}

std::optional<QString> cellText(const QString &typed, int width) {
    if (sjis::firstUnmappable(typed) >= 0)
        return std::nullopt;
    return sjis::cutText(typed, width);
}

bool isRefusedExtension(const QString &path) {
    static const QStringList Refused = {QStringLiteral("fn3"), QStringLiteral("fn4"), QStringLiteral("pd3"),
                                        QStringLiteral("pd4"), QStringLiteral("fld"), QStringLiteral("xls"),
                                        QStringLiteral("mdb"), QStringLiteral("exe"), QStringLiteral("dll")};
    // Compared on the last suffix, lower-cased, so "A.FLD" is refused too.
    return Refused.contains(QFileInfo(path).suffix().toLower());
}

bool isImportSource(const QString &path) {
    static const QStringList Sources = {QStringLiteral("mdb"), QStringLiteral("accdb"), QStringLiteral("xls"),
                                        QStringLiteral("xlsx"), QStringLiteral("mde")};
    // "mdb" and "xls" are also in the refused list, so such a source is neither opened as a master
    // nor overwritten.
    return Sources.contains(QFileInfo(path).suffix().toLower());
}

QString deriveTermName(const QString &fileName) {
    static const QString Symbols = QStringLiteral(".[\\]^_`");
    // Every accepted character is ASCII, so 12 characters are 12 bytes.
    if (fileName.isEmpty() || fileName.size() > 12)
        return {};
    for (const QChar c : fileName) {
        const bool plain = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!plain && !Symbols.contains(c))
            return {};
    }
    // The send dialog's own rules decide last, so the name it is handed is one it accepts.
    const QString name = fileName.toUpper();
    return mastername::isValid(mastername::Chars::Send, name) ? name : QString();
}

} // namespace master
