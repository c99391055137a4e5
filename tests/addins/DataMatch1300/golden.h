#pragma once
// Parameter strings written by hand from the layout tables, field by field, as the manager
// would hand them over. Every value is one the program keeps as it is, so a load and a save
// give the same bytes back (apart from the data identifier, always written as "bp0").
#include <QString>
#include <QStringList>

namespace golden {

inline QString sp(int n) {
    return QString(n, u' ');
}

// Two data class items and two additional data, saving on: records 1-3 in Para2, record 4
// (additional datum 2) alone in Para3.
inline QStringList full(const QString &id) {
    const QString sourceBar = u"AK"_qs + sp(18) + sp(32) + u"0040"_qs + u"0010"_qs + u"1"_qs + u"0"_qs + u"N"_qs
        + u"2"_qs + u"03"_qs + u"9999"_qs + u"49"_qs + sp(30) + u"3"_qs
        + u"00010004" u"00050006" u"99993000" u"00010001" u"00010001"_qs + u"2-/ "_qs;
    const QString sourceMaster = u"SHUKKA.DAT"_qs + sp(5) + u"01"_qs + u"2"_qs + u"1"_qs + u"04"_qs + u"2"_qs
        + u"0305010101"_qs;
    const QString destinationBar = u"A"_qs + sp(19) + sp(32) + u"0100"_qs + u"0001"_qs + u"0"_qs + u"0"_qs + u"K"_qs
        + u"0"_qs + u"01"_qs + u"0001"_qs + sp(32) + u"2"_qs
        + u"00010002" u"00030004" u"00010020" u"00010020" u"00010020"_qs + u"0   "_qs;
    const QString noMaster = sp(15) + u"01"_qs + u"0"_qs + u"0"_qs + u"02"_qs + u"0"_qs + u"0101010101"_qs;
    const QString para0 = u"1"_qs + u"MATCH.DAT"_qs + sp(3) + sp(7) + u"M"_qs + u"出荷ラベル"_qs + sp(10) + sourceBar
        + sourceMaster + u"商品ラベル"_qs + sp(10) + destinationBar + noMaster
        + u"A00=0001=0500=0000=0000=00"_qs + sp(20) + id;

    const QString para1 = u"25"_qs + u"OK.WAV"_qs + sp(9) + u"0001"_qs + u"01"_qs + u"03"_qs + u"01"_qs + u"0"_qs
        + u"40"_qs + sp(15) + u"2000"_qs + u"03"_qs + u"01"_qs + u"01"_qs + u"2"_qs + sp(4)
        + u"05"_qs + u"W"_qs + u"02"_qs
        + u"H99990004" u"M00010013" u"C00050010" u"W00010002" u"200010008" u"b30000001" u"<00010010"_qs
        + u"M00010099"_qs.repeated(9) + sp(151) + u"2"_qs + u"2"_qs + sp(138);

    const QString itemBar = u"A"_qs + sp(19) + sp(32) + u"0013"_qs + u"0013"_qs + u"1"_qs + u"1"_qs + u"N"_qs
        + u"0"_qs + u"01"_qs + u"0001"_qs + sp(32) + u"0001"_qs + u"0002"_qs + u"0   "_qs;
    const QString noItemMaster = sp(15) + u"01"_qs + u"02"_qs + u"0"_qs;
    const QString record1 = u"入荷区分"_qs + sp(12) + u"B"_qs + u"0"_qs + u"02"_qs + u"01"_qs + u"1"_qs + itemBar
        + u"ITEM.DAT"_qs + sp(7) + u"03"_qs + u"04"_qs + u"1"_qs;
    const QString record2 = u"入荷日"_qs + sp(14) + u"W"_qs + u"0"_qs + u"10"_qs + u"10"_qs + u"0"_qs + sp(114)
        + noItemMaster;
    const QString record3 = u"数量"_qs + sp(16) + u"C"_qs + u"1"_qs + u"20"_qs + u"05"_qs + u"0"_qs + sp(114)
        + noItemMaster;
    const QString lotBar = u"u"_qs + sp(19) + u"ABC"_qs + sp(29) + u"3000"_qs + u"0001"_qs + u"0"_qs + u"0"_qs
        + u","_qs + u"1"_qs + u"05"_qs + u"3000"_qs + u"X"_qs + sp(31) + u"9999"_qs + u"3000"_qs + u"3-/."_qs;
    const QString record4 = u"ﾛｯﾄ"_qs + sp(17) + u"A"_qs + u"0"_qs + u"40"_qs + u"01"_qs + u"1"_qs + lotBar
        + u"LOT.DAT"_qs + sp(8) + u"25"_qs + u"25"_qs + u"0"_qs;
    return {para0, para1, record1 + record2 + record3, record4};
}

// No items and saving off: only Para0 and Para1.
inline QStringList bare() {
    const QString bar = u"A"_qs + sp(19) + sp(32) + u"0100"_qs + u"0001"_qs + u"0"_qs + u"0"_qs + u"N"_qs + u"0"_qs
        + u"01"_qs + u"0001"_qs + sp(32) + u"1"_qs
        + u"00010020" u"00010020" u"00010020" u"00010020" u"00010020"_qs + u"0   "_qs;
    const QString noMaster = sp(15) + u"01"_qs + u"0"_qs + u"0"_qs + u"02"_qs + u"0"_qs + u"0101010101"_qs;
    const QString para0 = u"0"_qs + sp(12) + sp(7) + u"R"_qs + u"SRC"_qs + sp(17) + bar + noMaster + u"DST"_qs + sp(17)
        + bar + noMaster + u"*00=0000=0000=0000=0000=00"_qs + sp(20) + u"bp0"_qs;
    const QString para1 = u"30"_qs + sp(15) + u"00010103010"_qs + u"30"_qs + sp(15) + u"00020301010"_qs + sp(4)
        + u"01W"_qs + u"M00010099"_qs.repeated(16) + u"00"_qs + sp(151) + u"0"_qs + u"0"_qs + sp(138);
    return {para0, para1};
}

} // namespace golden
