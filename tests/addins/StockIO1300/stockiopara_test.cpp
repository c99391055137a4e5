/*
 * Tests the StockIO1300 string layer. readPara turns the two stored strings into a
 * TStockIOSetting, and buildPara turns a setting back into three strings or refuses it. Positions
 * are 1-based as bytesAt reads them, and ParaImage writes text at such positions into blank
 * strings of a given size. The cases cover the byte layout of a new job, a hand-drawn job written
 * back unchanged, values corrected while loading, and damaged strings that must still load and
 * save at full length.
 */
#include "addins/StockIO1300/stockiopara.h"
#include "golden.h"
#include "tests/addins/common/damagedpara.h"

#include "common/para.h"

#include <gtest/gtest.h>

namespace {

using namespace stockio;

QByteArray bytesAt(const QByteArray &s, int pos, int len) {
    // Turns a 1-based position into mid's 0-based one; for example, bytesAt(s, 21, 4) reads s[20]
    // to s[23].
    return s.mid(pos - 1, len);
}

// The strings as text, so that a difference shows where it is.
std::string shown(const QByteArray &para) {
    // decodeLenient keeps undecodable bytes from stopping the conversion, so a failing comparison
    // prints readable text.
    return sjis::decodeLenient(para).toStdString();
}

QList<QByteArray> built(const TStockIOSetting &s) {
    const auto para = buildPara(s);
    EXPECT_TRUE(para.has_value());
    // A refused build still yields three empty strings, so the callers' indexes [0] to [2] stay in
    // range.
    return para.value_or(QList<QByteArray>{QByteArray(), QByteArray(), QByteArray()});
}

TEST(StockIOPara, TheHandDrawnJobReadsAndWritesBackByteForByte) {
    // Reads the golden pair, then checks fields taken from different parts of both strings before
    // writing it back.
    const TStockIOSetting s = readPara(stockiogolden::para0(), stockiogolden::para1());
    EXPECT_TRUE(s.shipping);
    EXPECT_EQ(s.dataClass.name, u"得意先"_qs);
    EXPECT_EQ(s.DKBarDat.BMax, 40);   // joined from bytes 351-358
    EXPECT_EQ(s.DKBarDat.DelChar, u"-"_qs);
    EXPECT_EQ(s.DpBarDat.BFmt, QChar(u'|'));
    EXPECT_EQ(s.LocBarDat.DelChar, u"#$"_qs);
    EXPECT_EQ(s.ng.bz.BpVib, 2);
    EXPECT_EQ(s.rows.mid(0, 3), (QList<QByteArray>{"H", "S", "i"}));
    const QList<QByteArray> para = built(s);
    EXPECT_EQ(shown(para[0]), shown(stockiogolden::para0()));
    EXPECT_EQ(shown(para[1]), shown(stockiogolden::para1()));
    // Only this byte comparison catches differences that lenient decoding hides in the two text
    // comparisons above.
    EXPECT_EQ(para[0] + para[1], stockiogolden::para0() + stockiogolden::para1());
    EXPECT_EQ(para[2], QByteArray());
}

TEST(StockIOPara, ANewJobWritesFullStringsAndItsDefaults) {
    const QList<QByteArray> para = built(defaults());
    ASSERT_EQ(para.size(), 3);
    // Full-length strings of 468 and 500 bytes, the sizes the damaged-string test also requires.
    EXPECT_EQ(para[0].size(), 468);
    EXPECT_EQ(para[1].size(), 500);
    EXPECT_TRUE(para[0].endsWith("Ns0"));
    EXPECT_EQ(bytesAt(para[0], 21, 4), "i000");
    // Positions 31 to 180 hold the data class; here it is a single 0 followed by blanks.
    EXPECT_EQ(bytesAt(para[0], 31, 150), "0" + QByteArray(149, ' '));
    // The unused data class still has its digit range written; the loader takes it only with byte 58.
    EXPECT_EQ(bytesAt(para[0], 336, 13), "0806130400606");
    EXPECT_EQ(bytesAt(para[0], 351, 16), "3500000135000001");
    EXPECT_EQ(bytesAt(para[1], 361, 50), "30            0001010501030            00020301010");
    // Saving off: "01" and ten "C01".
    EXPECT_EQ(bytesAt(para[1], 421, 32), "01" + QByteArray("C01").repeated(10));
}

TEST(StockIOPara, TheLocationLengthIsWrittenOnlyWhenTheLocationIsTaken) {
    struct Case { bool location; bool shipping; QByteArray bytes; };
    // Only the location flag decides: shipping changes nothing, and without a location the default
    // 06 is written instead of the 12 that was set.
    const Case cases[] = {{false, false, "06"}, {false, true, "06"}, {true, false, "12"}, {true, true, "12"}};
    for (const Case &c : cases) {
        TStockIOSetting s = defaults();
        s.location = c.location;
        s.shipping = c.shipping;
        s.locationLen = u"12"_qs;
        EXPECT_EQ(bytesAt(built(s)[0], 338, 2), c.bytes) << c.location << c.shipping;
    }
}

TEST(StockIOPara, SavedRowsBeyondTheCountAreFillers) {
    TStockIOSetting s = defaults();
    s.saving = true;
    s.resultFile = u"OUT.DAT"_qs;
    // countIndex 2 writes 03, then the first three rows, each a letter and two digits. The seven
    // rows after them become S01 fillers, whatever they held.
    s.countIndex = 2;
    s.rows = {"H", "S", "Z", "H", "H", "H", "H", "H", "H", "H"};
    const QByteArray para1 = built(s)[1];
    EXPECT_EQ(bytesAt(para1, 421, 32), "03H04S13Z06" + QByteArray("S01").repeated(7));
    // Saving also puts its flag and the result file name, padded with blanks, at the start of
    // Para0.
    EXPECT_EQ(bytesAt(built(s)[0], 1, 13), "1OUT.DAT     ");
}

TEST(StockIOPara, ARowWhoseFieldIsNoLongerAllowedComesBackAsHtNo) {
    ParaImage p0(468);
    // Only the bytes the loader needs are set; everything else stays blank.
    p0.at(1, u"1R.DAT"_qs).at(21, u"i000"_qs).at(466, u"Ns0"_qs);
    ParaImage p1(500);
    p1.at(421, u"02P08S13"_qs);   // "P": a voucher class that is not used any more
    const TStockIOSetting s = readPara(p0.bytes(), p1.bytes());
    // The stored 02 reads back as countIndex 1, and the P row keeps its place but reads back as H.
    EXPECT_EQ(s.countIndex, 1);
    EXPECT_EQ(s.rows.mid(0, 2), (QList<QByteArray>{"H", "S"}));
}

TEST(StockIOPara, DigitsBeyondTheDisplayAreLoweredOnLoading) {
    ParaImage p0(468);
    p0.at(31, u"1項目"_qs).at(52, u"A18590"_qs).at(466, u"Ns0"_qs);   // 横倍, most 85, fewest 90
    const TStockIOSetting s = readPara(p0.bytes(), ParaImage(500).bytes());
    // Both 85 and 90 exceed the display and come back as 40, so the fewest no longer exceeds the
    // most.
    EXPECT_EQ(s.dataClass.most, u"40"_qs);
    EXPECT_EQ(s.dataClass.fewest, u"40"_qs);
}

TEST(StockIOPara, AProductInformationLongerThanARowIsNotOfferedAsAField) {
    TStockIOSetting s = defaults();
    s.productInfo = true;
    s.infoLen = u"99"_qs;
    // An information length of 99 still fits a row and 120 does not, so the field list offers "i"
    // only in the first case.
    EXPECT_TRUE(GetSaveFDef(s).allows("i"));
    s.infoLen = u"120"_qs;
    EXPECT_FALSE(GetSaveFDef(s).allows("i"));
    s.saving = true;
    s.resultFile = u"OUT.DAT"_qs;
    s.rows[0] = "i";
    // A row already set to "i" is refused when the strings are built, rather than being written.
    EXPECT_FALSE(buildPara(s).has_value());
}

// Strings from the key are untrusted: whatever they hold, the job loads and saves back in full.
TEST(StockIOPara, AnyStoredStringLoadsIntoAJobThatSavesInFull) {
    for (const DamagedPara &set : damagedPara({stockiogolden::para0(), stockiogolden::para1()})) {
        // value() yields an empty string for a missing index, so sets with fewer than two strings
        // still reach readPara.
        const auto para = buildPara(readPara(set.para.value(0), set.para.value(1)));
        // ASSERT ends the loop at the first set that fails and names it through set.what.
        ASSERT_TRUE(para.has_value()) << set.what.toStdString();
        ASSERT_EQ((*para)[0].size(), 468) << set.what.toStdString();
        ASSERT_EQ((*para)[1].size(), 500) << set.what.toStdString();
    }
}

} // namespace
