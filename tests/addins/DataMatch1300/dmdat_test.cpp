/*
 * Tests loading and packing of the data-matching settings strings. The golden strings are encoded
 * to Shift JIS, loaded into `Settings` with a set count, and packed again. Packed output is
 * compared byte for byte with the input less the 3-byte data identifier, which `pack` does not
 * write.
 */
#include "golden.h"

#include "addins/DataMatch1300/dmdat.h"
#include "common/sjis.h"

#include <gtest/gtest.h>

namespace {

using namespace datamatch;

// Every golden string is assumed to encode; the optional is dereferenced unchecked.
QList<QByteArray> bytes(const QStringList &strings) {
    QList<QByteArray> out;
    for (const QString &s : strings)
        out << *sjis::encode(s);
    return out;
}

// Para0's fields as the program packs them: everything before the data identifier.
QList<QByteArray> withoutId(QList<QByteArray> para) {
    // Drops the trailing 3-byte identifier ("bp0" in the golden strings).
    para[0].chop(3);
    return para;
}

TEST(DataMatchPara, TheHandWrittenStringsHaveTheLayoutsLengths) {
    const QList<QByteArray> full = bytes(golden::full(u"bp0"_qs));
    EXPECT_EQ(full[0].size(), 468);
    EXPECT_EQ(full[1].size(), 500);
    // Para2 holds three records and Para3 one, the four items of the full set.
    EXPECT_EQ(full[2].size(), 3 * kRecordLength);
    EXPECT_EQ(full[3].size(), kRecordLength);
    const QList<QByteArray> bare = bytes(golden::bare());
    EXPECT_EQ(bare[0].size(), 468);
    EXPECT_EQ(bare[1].size(), 500);
}

// Two data-class items and two additional-data items make four records: the third ends Para2 and
// the fourth starts Para3.
TEST(DataMatchPara, FourRecordsSpillIntoPara3AndComeBackByteForByte) {
    const QList<QByteArray> para = bytes(golden::full(u"bp0"_qs));
    const Settings s = load(3, para);
    EXPECT_EQ(s.dataClassItems, 2);
    EXPECT_EQ(s.additionalData, 2);
    EXPECT_EQ(s.DK[1].name, u"入荷日"_qs);
    EXPECT_EQ(s.SK[0].name, u"数量"_qs);   // record 3, the end of Para2
    EXPECT_EQ(s.SK[1].name, u"ﾛｯﾄ"_qs);    // record 4, the start of Para3
    EXPECT_EQ(s.SK[1].bar.DelChar, u"-/."_qs);
    EXPECT_EQ(s.MK.bar.DTop[2], 9999);
    EXPECT_TRUE(s.ngBackToSource);
    EXPECT_EQ(s.save.SaveDat[5], (TSaveDat{'b', 3000, 1}));

    const auto packed = pack(s);
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->setCount, 3);
    EXPECT_EQ(packed->para, withoutId(para));
}

// With set count 1 there is no record string, and saving is off.
TEST(DataMatchPara, NoItemsAndSavingOffWriteOnlyPara0AndPara1) {
    const QList<QByteArray> para = bytes(golden::bare());
    const Settings s = load(1, para);
    EXPECT_FALSE(s.save.on);
    const auto packed = pack(s);
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->setCount, 1);
    EXPECT_EQ(packed->para, withoutId(para));
}

TEST(DataMatchPara, SavingOffWritesTheFixedBlockWhateverTheFieldsHold) {
    Settings s = load(3, bytes(golden::full(u"bp0"_qs)));
    s.save.on = false;
    const auto packed = pack(s);
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->para[0].mid(0, 13), "0" + QByteArray(12, ' '));
    // With saving off, Para1 bytes 60 to 208 are a fixed block: "01W" (3) + 16 × "M00010099" (144)
    // + "00" (2) = 149 bytes.
    EXPECT_EQ(packed->para[1].mid(60, 149), "01W" + QByteArray("M00010099").repeated(16) + "00");
}

TEST(DataMatchPara, TooFewStringsForTheItemsKeepOnlyTheCountsAndTheFileName) {
    const QStringList full = golden::full(u"bp0"_qs);
    // Set count 2 with only Para0 to Para2: the records for four items cannot all be read, so
    // everything but the counts and file name stays at its default.
    const Settings s = load(2, bytes(full.mid(0, 3)));
    Settings expected = defaults();
    expected.dataClassItems = 2;
    expected.additionalData = 2;
    expected.save.file = u"MATCH.DAT"_qs;
    EXPECT_EQ(s, expected);
}

// Every value at an edge of its slot survives a save and a load.
TEST(DataMatchPara, BoundaryValuesSurviveEncodeDecodeEncode) {
    // Builds an item with the default barcode and lets `applyTypeMode` settle its type-dependent
    // fields, so the expected set matches what loading produces.
    const auto item = [](const QString &name, int type, bool wide, const QString &most) {
        TItem i;
        i.name = name;
        i.type = type;
        i.wide = wide;
        i.most = most;
        i.bar = defaultBar();
        applyTypeMode(i);
        return i;
    };
    struct Case {
        const char *what;
        std::function<void(Settings &)> change;
        int setCount;
    };
    // The expected set count follows the items: 1 with none, 2 when they fit in Para2, 3 for six
    // items spilling into Para3.
    const Case cases[] = {
        {"defaults", [](Settings &) {}, 1},
        {"widest names", [&](Settings &s) {
             s.MK.name = u"照合元照合元照合元照"_qs;   // 20 bytes
             s.dataClassItems = 1;
             s.DK[0] = item(u"ABCDEFGHIJKLMNOPQRST"_qs, 0, false, u"40"_qs);
         }, 2},
        {"largest barcode numbers", [](Settings &s) {
             TBarDat &b = s.CK.bar;
             b.BMax = 3000;
             b.BMin = 3000;
             b.BChkMode = 2;
             b.BChkDNo = 99;
             b.BChkTop = 9999;
             b.BChkStr = QString(32, u'9');
             b.DCN = 5;
             b.DTop = {9999, 3000, 1, 2, 3};
             b.DLen = {3000, 1, 2, 3, 4};
             b.DelChrFl = true;
             b.DelChar = u"ABC"_qs;
         }, 1},
        {"half-width separators", [&](Settings &s) {
             // These separators are single half-width characters, one byte each in Shift JIS.
             s.MK.bar.BFmt = u'･';
             s.CK.bar.BFmt = u'@';
             s.dataClassItems = 1;
             s.DK[0] = item(u"A"_qs, 0, false, u"20"_qs);
             s.DK[0].barcode = true;
             s.DK[0].bar.BFmt = u'･';
         }, 2},
        {"fullest master and conditions", [](Settings &s) {
             s.MK.bar.DCN = 5;
             s.MK.mst = {u"C:\\MST\\A.DAT"_qs, 30, 4, '1', 30, 5, {30, 29, 28, 27, 26}};
             s.CK.mst = {u"B.DAT"_qs, 1, 0, '0', 0, 5, {1, 1, 1, 1, 1}};
             s.CmpDat = SetCmpDat("D00=0401=0902=1903=1504=00");
         }, 1},
        {"six items, the last ones dates", [&](Settings &s) {
             s.dataClassItems = 3;
             s.additionalData = 3;
             for (int i = 0; i < kItems; ++i) {
                 s.DK[i] = item(u"D"_qs + QString::number(i), 3 + i, false, u"1"_qs);
                 s.SK[i] = item(u"S"_qs + QString::number(i), i, true, u"20"_qs);
             }
             s.SK[2].barcode = true;
             s.SK[2].mst = {u"X.DAT"_qs, 25, 25, '1'};
         }, 3},
        {"sixteen save fields", [](Settings &s) {
             s.save = {true, u"ABCDEFGH.TXT"_qs, 16, 'N', 16, {}};
             for (int i = 0; i < kSaveFields; ++i)
                 s.save.SaveDat[i] = {'M', i % 2 ? 9999 : 3000, i % 2 ? 3000 : 1};
             s.OkDspTime = u"0"_qs;
             s.NgDspTime = u"99"_qs;
             s.OkBz = {u"ABCDEFGH.WAV"_qs, 5000, 99, 99, 99, 2};
         }, 1},
    };
    // Each case packs, adds the identifier a stored Para0 carries, and loads; the loaded set must
    // equal the one packed, and packing it again must give the same bytes.
    for (const Case &c : cases) {
        Settings s = defaults();
        c.change(s);
        const auto first = pack(s);
        ASSERT_TRUE(first) << c.what;
        EXPECT_EQ(first->setCount, c.setCount) << c.what;
        QList<QByteArray> para = first->para;
        para[0] += "bp0";
        const Settings back = load(first->setCount, para);
        EXPECT_EQ(back, s) << c.what;
        const auto second = pack(back);
        ASSERT_TRUE(second) << c.what;
        EXPECT_EQ(second->para, first->para) << c.what;
    }
}

// Values that have no place in a slot are pulled into range on loading, never written back.
TEST(DataMatchPara, OutOfRangeValuesAreBroughtIntoRange) {
    // The barcode string's first 52 bytes are a 20-byte field of 'A' and 32 spaces, so only the
    // given tail varies.
    const auto bar = [](const QByteArray &bytes53to64) {
        return SetBarDat(QByteArray(20, 'A') + QByteArray(32, ' ') + bytes53to64, false);
    };
    // A most of zero reads as 3000, and a fewest of zero as 1.
    EXPECT_EQ(bar("00000000").BMax, 3000);
    EXPECT_EQ(bar("00000000").BMin, 1);
    EXPECT_EQ(bar("00205000").BMin, 20);   // fewest 3000, then lowered to the most
    const TBarDat check = bar("0100000100N1-14000");
    EXPECT_EQ(check.BChkDNo, 1);
    EXPECT_EQ(check.BChkTop, 3000);

    const TMstDat mst = SetMstDat(QByteArray("M.DAT").leftJustified(15, ' ') + "0071007");
    EXPECT_EQ(mst.KeyFld, 1);
    EXPECT_EQ(mst.KeyDat, 0);
    EXPECT_EQ(mst.DspFld, 0);
    EXPECT_EQ(mst.SdCn, 0);

    // Both sides of the condition come back as 1 and 2.
    const TCmpDat cmp = SetCmpDat("*-1=-2");
    EXPECT_EQ(cmp.Cmp1[0], 1);
    EXPECT_EQ(cmp.Cmp2[0], 2);

    // An unknown type letter and widths with no place in their slots: the type reads as 0, and
    // most and fewest as 1.
    QByteArray rec = QByteArray("NAME").leftJustified(20, ' ') + "Q1-5-5";
    const TItem item = SetItem(rec);
    EXPECT_EQ(item.type, 0);   // an unknown letter reads as "文字列"
    EXPECT_EQ(item.most, u"1"_qs);
    EXPECT_EQ(item.fewest, u"1"_qs);
}

// A barcode with fewer matching data keeps its master's key among them.
TEST(DataMatchPara, TheMasterKeyFollowsTheBarcodesDataCount) {
    TSide side;
    side.bar.DCN = 2;
    side.mst.FName = u"M.DAT"_qs;
    side.mst.KeyDat = 4;
    lowerKeyDat(side);
    // With two matching data, a key datum of 4 is lowered to 1.
    EXPECT_EQ(side.mst.KeyDat, 1);
}

} // namespace
