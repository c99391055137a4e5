#pragma once
// Parameter strings as a damaged settings store could hand them over, made from a good set:
// every byte overwritten in turn with a sign, a digit, a letter, a lone lead byte, a byte with no
// CP932 meaning, a control byte and DEL (a control byte above the blanks); every string filled with one byte throughout; and every
// string cut short.
#include <QByteArray>
#include <QList>
#include <QString>

struct DamagedPara {
    QString what;
    QList<QByteArray> para;
};

inline QList<DamagedPara> damagedPara(const QList<QByteArray> &good) {
    QList<DamagedPara> out;
    for (int i = 0; i < good.size(); ++i)
        for (int at = 0; at < good[i].size(); ++at)
            for (const char b : {'-', '9', 'x', '\x81', '\xff', '\x01', '\x7f'}) {
                DamagedPara set{u"Para%1 byte %2 = %3"_qs.arg(i).arg(at + 1).arg(uchar(b), 2, 16), good};
                set.para[i][at] = b;
                out << set;
            }
    for (const char b : {'-', '9', '1', 'x', '\x81', '\xff'})
        out << DamagedPara{u"all %1"_qs.arg(uchar(b), 2, 16), QList<QByteArray>(good.size(), QByteArray(500, b))};
    for (const int length : {0, 1, 20, 100, 300, 467}) {
        DamagedPara set{u"cut to %1"_qs.arg(length), {}};
        for (const QByteArray &s : good)
            set.para << s.left(length);
        out << set;
    }
    return out;
}
