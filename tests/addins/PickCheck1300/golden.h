#pragma once
// A PickCheck1300 job drawn by hand from the layout tables: picking with a wide number data class
// read by barcode with a display master, a voucher class read by a user-defined barcode, remote
// reception, quantity input, and results sent in four fields.
#include "tests/addins/common/paraimage.h"

namespace pickcheckgolden {

// Barcode strings, field by field: symbologies (20), user definition (32), GTIN, check digit,
// format letter, separator, check mode (1), data no (2), check position (4), check data (32),
// position (4), length (2), delete count (1), delete characters (3).
inline QString dataClassBar() {
    return ParaImage(105).at(1, u"AK"_qs).at(53, u"00X@2030005"_qs).at(64, u"AB"_qs).at(96, u"0002010"_qs).text();
}
inline QString voucherBar() {
    return ParaImage(105).at(1, u"u"_qs).at(21, u"AB,C"_qs).at(53, u"10N 0010001"_qs).at(96, u"0001123-/*"_qs).text();
}
inline QString productBar() {
    return ParaImage(105).at(1, u"AI"_qs).at(53, u"01K 0010001"_qs).at(96, u"0001200"_qs).text();
}

inline QByteArray para0() {
    return ParaImage(468)
        .at(1, u"1PICKOUT.DAT"_qs)
        .at(16, u"P1品番"_qs).at(40, u"B11203"_qs).at(46, u"1"_qs + dataClassBar())
        .at(152, u"1HINBAN.DAT"_qs).at(167, u"0"_qs)
        .at(189, u"1出荷伝票"_qs).at(212, u"1"_qs + voucherBar())
        .at(344, u"PICK.DAT"_qs).at(358, u"082604004"_qs)
        .at(466, u"PA0"_qs)
        .bytes();
}

inline QByteArray para1() {
    return ParaImage(500)
        .at(1, productBar())
        .at(106, u"1"_qs)
        .at(122, u"125PICKOK.WAV    0062020304199"_qs)
        .at(166, u"50009999990"_qs)
        .at(201, u"04H04N08C26Y04C01C01C01C01C01C01"_qs)
        .bytes();
}

} // namespace pickcheckgolden
