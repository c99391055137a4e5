#pragma once
// A job of the kanban inspection that uses every field, as Para0 written out by hand from the
// layout and as the settings the pages hold for it.
#include "addins/KanbanCheck1300/kanbanpara.h"
#include "common/sjis.h"
#include "tests/addins/common/paraimage.h"

inline QByteArray goldenPara0() {
    QByteArray p;
    p += "1" + *sjis::encode(u"KANBAN.DAT"_qs) + spaces(4);         // 1-15 saving, file name in 14
    p += spaces(5);                                                // 16-20
    p += "1" + *sjis::encode(u"作業者"_qs) + spaces(14);             // 21-41 data class, name
    p += "A" "0" "10" "01" "1";                                    // 42-48 type, display, digits, barcode
    p += "K" + spaces(19) + spaces(32)                             // 49-126 its barcode
         + "020" "001" "0" "0" "N" "0" "001" "999" "001" "020" "0" + spaces(3);
    p += "1" "WORKER.DAT" + spaces(5) + "1" + spaces(7);           // 127-150 master
    p += "016" "001" "006" "07" "1" "056" "02" "054" "02"          // 151-172 QR, number, pages
         "002" "01" "058" "43" "05" "13" "26" "03";                // 173-190 lines, part, quantity
    p += spaces(20);                                               // 191-210
    p += "AQ" + spaces(18) + spaces(32)                            // 211-288 part number barcode
         + "999" "001" "0" "0" "K" "1" "003" "010" "002" "001" "1" "-  ";
    p += "1" + spaces(21);                                         // 289-310 quantity input
    p += "30" + spaces(15) + "0001" "01" "05" "01" "0";            // 311-338 OK
    p += "25" "NG.WAV" + spaces(9) + "0002" "03" "01" "01" "2";    // 339-366 NG
    p += spaces(4);                                                // 367-370
    p += "04" "n001007" "C001013" "Y999005" "<001010";             // 371-400 four fields
    for (int i = 0; i < 8; ++i)
        p += "X001001";                                            // 401-456
    p += spaces(9) + "NK0";                                        // 457-468
    return p;
}

inline kanban::Settings goldenSettings() {
    kanban::Settings s = kanban::defaults();
    DataClassInput &dc = s.dataClass;
    dc.used = true;
    dc.name = u"作業者"_qs;
    dc.most = u"10"_qs;
    dc.barcode = true;
    dc.master = true;
    dc.masterFile = u"WORKER.DAT"_qs;
    dc.masterErr = true;
    s.dataClassBar.BarType = u"K"_qs;
    s.dataClassBar.BMax = 20;
    s.pages = true;
    TBarDat &part = s.partBar;
    part.BarType = u"AQ"_qs;
    part.BFmt = u'K';
    part.BDblChk = true;
    part.BDblTop = 3;
    part.BDblLen = 10;
    part.DTop[0] = 2;
    part.DLen[0] = 1;
    part.DelChar = u"-"_qs;
    s.inputCount = true;
    s.ng = {25, {u"NG.WAV"_qs, 2, 3, 1, 1, 2}};
    s.sending = true;
    s.sendFile = u"KANBAN.DAT"_qs;
    s.fieldCount = 4;
    s.fields = {{{u'n', 1, 7}, {u'C', 1, 13}, {u'Y', 999, 5}, {u'<', 1, 10}}};
    for (int i = 4; i < kanban::kSendFields; ++i)
        s.fields[i] = {u'H', 1, 1};
    return s;
}
