#pragma once
// A full parameter set of the scan matching program, built by hand byte by byte from its layout:
// three data class items (a number read by two barcodes, a date, a wide text read by one), a
// search key read by two barcodes, matching data read by three, both signals, and saving on
// with five fields. SetCount 4; Para5 is empty.
#include "common/sjis.h"

#include <QByteArray>
#include <QList>

namespace golden {

inline QByteArray sj(const char16_t *text) {
    return *sjis::encode(QString::fromUtf16(text));
}

inline QByteArray pad(QByteArray s, int length) {
    return s + QByteArray(length - s.size(), ' ');
}

// Barcode strings of 45 bytes: type, most, fewest, "0", NW7 start/stop, three flags, format,
// check mode, check data number, check position, check string (12), position, length, deletion.
inline const QByteArray kBarK = "K" "0040" "0001" "0" "ab" "011" "N" "1" "01" "0003" "49          " "0001" "0020" "1-";
inline const QByteArray kBarN = "N" "3500" "0010" "0" "cd" "100" "," "2" "02" "9999" "ABCDEFGHIJKL" "0003" "0001" "0 ";
inline const QByteArray kBarA = "A" "0013" "0013" "0" "an" "000" "N" "0" "01" "0001" "            " "0001" "0013" "0 ";
inline const QByteArray kBarQ = "Q" "0100" "0005" "0" "aa" "000" "|" "0" "01" "0001" "            " "0099" "0001" "1*";

inline QByteArray para0() {
    QByteArray s = "1" + pad("SCANRES.DAT", 12) + QByteArray(7, ' ');
    s += pad(sj(u"検索キー"), 20) + "1" "30" "05" + pad("MASTER.DAT", 15) + "0" "03" "2" + QByteArray(6, ' ');
    s += kBarK + QByteArray(5, ' ') + kBarN;
    return pad(s, 465) + "mb0";
}

inline QByteArray para1() {
    QByteArray s = pad(sj(u"照合データ"), 20) + "1" " " + pad("ITEM.MST", 15) + "02" "03" "1" "3" + QByteArray(7, ' ');
    s += kBarA + QByteArray(5, ' ') + kBarQ + QByteArray(5, ' ') + kBarK + QByteArray(5, ' ');
    s += "25" + pad("OK.WAV", 15) + "0001" "01" "03" "01" "0";
    s += "40" + QByteArray(15, ' ') + "2000" "03" "01" "01" "2";
    s += QByteArray(4, ' ') + "3";
    return pad(s, 500);
}

inline QByteArray noMaster() {
    return QByteArray(15, ' ') + "01" "02" "0";
}

inline QByteArray para2() {
    QByteArray number = pad(sj(u"区分1"), 20) + "B" "0" "12" "03" + pad("DK1.MST", 15) + "01" "02" "1" "2" "   ";
    number += kBarK + QByteArray(5, ' ') + kBarQ;
    QByteArray date = pad(sj(u"日付"), 20) + "W" "0" "10" "10" + noMaster() + "0";
    return pad(pad(number, 200) + pad(date, 200), 500);
}

inline QByteArray para3() {
    QByteArray text = pad("ABC", 20) + "A" "1" "20" "01" + noMaster() + "1" "   " + kBarN;
    return pad(text, 500);
}

inline QByteArray saveString() {
    return "05W       " "# 00010008" "D100090010" "KK00190020" "0300390005" "? 00010002";
}

inline QList<QByteArray> strings() {
    return {para0(), para1(), para2(), para3(), saveString(), QByteArray()};
}

inline constexpr int kSetCount = 4;

// The strings as the manager writes them into the key.
inline QList<QString> decoded(const QList<QByteArray> &strings) {
    QList<QString> out;
    for (const QByteArray &s : strings)
        out.append(*sjis::decode(s));
    return out;
}

} // namespace golden
