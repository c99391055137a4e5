#pragma once
// A job of the date inspection that uses every group, as Para0 written out by hand from the
// layout and as the settings the pages hold for it.
#include "addins/DateCheck1300/datecheckpara.h"
#include "common/sjis.h"
#include "tests/addins/common/paraimage.h"

inline QByteArray goldenPara0() {
    QByteArray p;
    p += "1" "DATE.DAT" + spaces(4) + spaces(7);                    // 1-20 saving, file name
    p += "1" + *sjis::encode(u"ロット"_qs) + spaces(14);             // 21-41 data class, name
    p += "A" "0" "10" "01" "1";                                    // 42-48 type, display, digits, barcode
    p += "K" + spaces(19) + spaces(32) + "0" "0" "N"               // 49-103 its barcode: symbologies, format
         + "1" "01" "03" "49" + spaces(30)                         // 104-140 data check
         + "02" "08" "1" "-  ";                                    // 141-148 data taken, deleted
    p += "LOT.DAT" + spaces(8) + "1" + spaces(36);                 // 149-200 master
    p += "17" "=" "26" "03" "31" ")";                              // 201-210 AI, set date, condition
    p += "RKQ" + spaces(17) + spaces(32) + spaces(8);              // 211-270 symbologies
    p += "30" + spaces(12) + "0000" "01" "01" "01" "0";            // 271-295 OK
    p += "20" "NG.WAV" + spaces(6) + "0002" "03" "01" "01" "1";    // 296-320 NG
    p += spaces(10);                                               // 321-330
    p += "04" "W" "H    08" "A17  06" "K    10" "T    05";         // 331-361 four fields
    for (int i = 0; i < 12; ++i)
        p += "A01  14";                                            // 362-445
    p += spaces(20) + "CD1";                                       // 446-468
    return p;
}

inline datecheck::Settings goldenSettings() {
    datecheck::Settings s = datecheck::defaults();
    DataClassInput &dc = s.dataClass;
    dc.used = true;
    dc.name = u"ロット"_qs;
    dc.most = u"10"_qs;
    dc.barcode = true;
    dc.master = true;
    dc.masterFile = u"LOT.DAT"_qs;
    dc.masterErr = true;
    TBarDat &bar = s.dataClassBar;
    bar.BarType = u"K"_qs;
    bar.BChkMode = 1;
    bar.BChkTop = 3;
    bar.BChkStr = u"49"_qs;
    bar.DTop[0] = 2;
    bar.DLen[0] = 8;
    bar.DelChrFl = true;
    bar.DelChar = u"-"_qs;
    s.setDate = true;
    s.year = u"26"_qs;
    s.month = u"3"_qs;
    s.day = u"31"_qs;
    s.cmpMode = 3;
    s.bars[datecheck::Rss] = s.bars[datecheck::Code128] = s.bars[datecheck::Qr] = true;
    s.ng = {20, {u"NG.WAV"_qs, 2, 3, 1, 1, 1}};
    s.saving = true;
    s.saveFile = u"DATE.DAT"_qs;
    s.saveType = 2;
    s.fieldCount = 4;
    s.fields[0] = {u'H', QString(), 8};
    s.fields[1] = {u'A', u"17"_qs, 6};
    s.fields[2] = {u'K', QString(), 10};
    s.fields[3] = {u'T', QString(), 5};
    return s;
}
