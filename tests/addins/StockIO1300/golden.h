#pragma once
// A StockIO1300 job drawn by hand from the layout tables: shipping inspection with a compared
// location, a data class read by barcode with a master, a voucher class read by barcode with a
// separator format, product information, box input, and results saved in three fields.
#include "tests/addins/common/paraimage.h"

namespace stockiogolden {

// Barcode strings, field by field: symbologies (20), user definition (32), GTIN, check digit,
// format, check mode (1), data no (2), check position (4), check data (32), position (4),
// length (2), delete count (1), delete characters (3).
inline QString dataClassBar() {
    return ParaImage(104).at(1, u"AK"_qs).at(53, u"10K1020003"_qs).at(63, u"49"_qs).at(95, u"0001101-"_qs).text();
}
inline QString voucherBar() {
    return ParaImage(104).at(1, u"A"_qs).at(53, u"01|0010001"_qs).at(95, u"0003080"_qs).text();
}
inline QString locationBar() {
    return ParaImage(104).at(1, u"K"_qs).at(53, u"00N0010001"_qs).at(95, u"0001062#$"_qs).text();
}
inline QString productBar() {
    return ParaImage(104).at(1, u"AeI"_qs).at(53, u"11N0010001"_qs).at(95, u"0003240"_qs).text();
}

inline QByteArray para0() {
    return ParaImage(468)
        .at(1, u"1KEKKA.DAT"_qs)
        .at(21, u"o111"_qs)
        .at(31, u"1得意先"_qs).at(52, u"A00801"_qs).at(58, u"1"_qs + dataClassBar())
        .at(163, u"1TOKUI.DAT"_qs).at(179, u"1"_qs)
        .at(181, u"1伝票番号"_qs).at(202, u"1"_qs + voucherBar())
        .at(321, u"SHUKKO.DAT"_qs).at(336, u"0812240400604"_qs)
        .at(351, u"0040000235000001"_qs)
        .at(466, u"Ns0"_qs)
        .bytes();
}

inline QByteArray para1() {
    return ParaImage(500)
        .at(1, locationBar())
        .at(111, productBar())
        .at(215, u"11"_qs)
        .at(361, u"30OK.WAV      0001010501"_qs).at(385, u"0"_qs)
        .at(386, u"20            0002030101"_qs).at(410, u"2"_qs)
        .at(421, u"03H04S24i40S01S01S01S01S01S01S01"_qs)
        .at(461, u"0020001000130013"_qs)
        .bytes();
}

} // namespace stockiogolden
