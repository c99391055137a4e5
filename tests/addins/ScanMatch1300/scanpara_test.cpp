/*
 * Tests SetPara and GetPara. SetPara decodes the stored byte strings into a ScanMatchPara, pulling
 * counts, types and digits into range and dropping bytes with no CP932 form. GetPara encodes the
 * result back to six strings and a set count. The golden set must load and save byte for byte, and
 * an edited set must survive encode, decode and encode unchanged. The offsets passed to replace
 * are byte positions in the layout that goldenpara.h builds.
 */
#include "goldenpara.h"

#include "addins/ScanMatch1300/scanpara.h"

#include <functional>

#include <gtest/gtest.h>

using namespace scanmatch;

namespace {

ScanMatchPara loadedGolden() {
    return SetPara(golden::strings());
}

TEST(ScanMatchPara, TheHandBuiltSetLoadsAndSavesByteForByte) {
    const ScanMatchPara p = loadedGolden();
    EXPECT_EQ(p.itemCount, 3);
    EXPECT_EQ(p.key.bars.mode, 2);
    EXPECT_EQ(p.key.bars.alt[1].BChkTop, 9999);
    EXPECT_EQ(p.items[1].digits, (DigitLimits::Digits{u"10"_qs, u"10"_qs}));
    EXPECT_EQ(p.items[2].bars.alt[0].BFmt, u',');
    EXPECT_EQ(fieldCount(p.save), 5);
    const auto out = GetPara(p);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->setCount, golden::kSetCount);
    ASSERT_EQ(out->para.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out->para[i], golden::strings()[i]) << "Para" << i;
}

// Comparing back with p checks that decoding restores every edited value; comparing the second
// strings with the first checks that encoding is stable.
TEST(ScanMatchPara, BoundaryValuesSurviveEncodeDecodeEncode) {
    struct Case {
        const char *what;
        std::function<void(ScanMatchPara &)> set;
    };
    const Case cases[] = {
        {"digits at their limits", [](ScanMatchPara &p) {
             p.key.bars.alt[0].BMax = 3500; p.key.bars.alt[0].BMin = 3500;
             // Key most and fewest of 99 are only allowed with wide off.
             p.key.wide = false; p.key.digits = {u"99"_qs, u"99"_qs}; p.items[0].digits = {u"40"_qs, u"1"_qs}; }},
        {"positions 9999 and the separator ･", [](ScanMatchPara &p) {
             TBarDat &b = p.matching.bars.alt[0];
             b.BFmt = u'･'; b.DTop = 99; b.Dlen = 1; b.BChkMode = 1; b.BChkTop = 9999; b.BChkStr = u"ｱｲｳ123456789"_qs; }},
        {"three alternatives everywhere", [](ScanMatchPara &p) {
             p.key.bars.mode = 3; p.matching.bars.mode = 3; p.items[0].bars.mode = 3;
             p.key.bars.alt[2].BarType = u'V'; p.items[0].bars.alt[2].DelChrFl = true; p.items[0].bars.alt[2].DelChar = u'@'; }},
        {"36 save fields and 30 matching data", [](ScanMatchPara &p) {
             p.key.maxCmpCnt = u"30"_qs; p.save.count = u"36"_qs;
             p.save.fields[35] = {"30", 9999, 3500}; p.save.fields[34] = {"< ", 1, 10}; }},
        {"display times and tones at their ends", [](ScanMatchPara &p) {
             p.okTime = u"0"_qs; p.ngTime = u"99"_qs; p.okBz.BzHz = 5000; p.ngBz.BzHz = 0; p.ngBz.Count = 99; }},
        {"names filling their slots", [](ScanMatchPara &p) {
             p.key.name = u"検索キー検索キー検索"_qs; p.items[2].name = u"１２３４５６７８"_qs; }},
    };
    for (const Case &c : cases) {
        ScanMatchPara p = loadedGolden();
        c.set(p);
        const auto first = GetPara(p);
        ASSERT_TRUE(first) << c.what;
        const ScanMatchPara back = SetPara(first->para);
        EXPECT_EQ(back, p) << c.what;
        const auto second = GetPara(back);
        ASSERT_TRUE(second) << c.what;
        EXPECT_EQ(second->para, first->para) << c.what;
        EXPECT_EQ(second->setCount, first->setCount) << c.what;
    }
}

// Setting a file name alone does not switch saving on: Para0 starts with the off flag and a blank
// file slot, and only Para0 and Para1 are written (setCount 1).
TEST(ScanMatchPara, SavingOffWritesNoSaveString) {
    ScanMatchPara p = defaults();
    p.save.file = u"DATA.TXT"_qs;
    const auto out = GetPara(p);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->setCount, 1);
    EXPECT_EQ(out->para[0].left(13), "0" + QByteArray(12, ' '));
    EXPECT_EQ(out->para[0].size(), 468);
    EXPECT_EQ(out->para[1].size(), 500);
    for (int i = 2; i < 6; ++i)
        EXPECT_TRUE(out->para[i].isEmpty()) << i;
}

TEST(ScanMatchPara, TheSaveStringFollowsTheLastDataClassString) {
    ScanMatchPara p = defaults();
    p.save.on = true;
    p.save.file = u"R.DAT"_qs;
    // Two item records share one 500-byte string: no items put the save string in Para2, one or
    // two items in Para3, three in Para4.
    const int expected[] = {2, 3, 3, 4};   // by number of items
    for (int items = 0; items <= 3; ++items) {
        p.itemCount = items;
        const auto out = GetPara(p);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->setCount, expected[items]) << items;
        // The default save string announces one field with the KK code.
        EXPECT_TRUE(out->para[expected[items]].startsWith("01O       KK")) << items;
        EXPECT_EQ(SetPara(out->para).save, p.save) << items;
    }
}

TEST(ScanMatchPara, ANewJobTakesTheDefaultsOfTheReadingRules) {
    // An empty list of strings loads the defaults: one barcode, digits 1 and 1, no items, saving
    // off.
    const ScanMatchPara p = SetPara({});
    EXPECT_EQ(p.key.digits, (DigitLimits::Digits{u"1"_qs, u"1"_qs}));
    EXPECT_EQ(p.key.maxCmpCnt, u"1"_qs);
    EXPECT_EQ(p.key.bars.mode, 1);
    EXPECT_EQ(p.itemCount, 0);
    EXPECT_FALSE(p.save.on);
    EXPECT_EQ(p.okBz, (TBzDat{QString(), 1, 1, 1, 1, 0}));
    EXPECT_EQ(p.okTime, u"30"_qs);
}

// Counts read from a string choose strings and alternatives only once they are in range.
TEST(ScanMatchPara, CountsOutOfRangeAreClampedBeforeTheyIndex) {
    struct Case { QByteArray mode; int expected; };
    // Count digits outside 1 to 3, such as "9", "0" or "-", load as 1 for both the key and the
    // matching data; "3" stays 3.
    for (const Case &c : {Case{"9", 1}, Case{"0", 1}, Case{"-", 1}, Case{"3", 3}}) {
        QList<QByteArray> strings = golden::strings();
        strings[0].replace(63, 1, c.mode);
        strings[1].replace(42, 1, c.mode);
        const ScanMatchPara p = SetPara(strings);
        EXPECT_EQ(p.key.bars.mode, c.expected) << c.mode.constData();
        EXPECT_EQ(p.matching.bars.mode, c.expected) << c.mode.constData();
    }
    QList<QByteArray> strings = golden::strings();
    strings[2].replace(46, 1, "7");            // item 1's barcode count
    strings[1].replace(260, 1, "8");           // the item count
    const ScanMatchPara p = SetPara(strings);
    // An item count of 8 is out of range, so no items are loaded at all.
    EXPECT_EQ(p.itemCount, 0);
    strings[1].replace(260, 1, "1");
    const ScanMatchPara one = SetPara(strings);
    // With the count back at 1, item 1's barcode count of 7 turns its barcode off and sets mode 1,
    // but its type K is still read.
    EXPECT_FALSE(one.items[0].barcode);
    EXPECT_EQ(one.items[0].bars.mode, 1);
    EXPECT_EQ(one.items[0].bars.alt[0].BarType, u'K');
}

TEST(ScanMatchPara, ASaveStringClaimsNoMoreFieldsThanItHolds) {
    const auto saveWith = [](int announced, int groups) {
        QList<QByteArray> strings = golden::strings();
        QByteArray s = QByteArray::number(announced).rightJustified(2, '0') + "O       ";
        for (int i = 0; i < groups; ++i)
            s += "KK00010001";
        strings[4] = s.left(500);
        return SetPara(strings).save;
    };
    // The field count is the smaller of the announced number, the groups present and 36: 40
    // announced with 12 groups gives 12, and 49 groups give 36.
    EXPECT_EQ(fieldCount(saveWith(40, 12)), 12);
    EXPECT_EQ(fieldCount(saveWith(50, 49)), 36);
    const SaveSettings none = saveWith(5, 0);
    // A string with no groups still yields one field, which is KK with position 1 and length 20.
    EXPECT_EQ(fieldCount(none), 1);
    EXPECT_EQ(none.fields[0], (TSaveDat{"KK", 1, 20}));
}

TEST(ScanMatchPara, StoredValuesArePulledIntoRange) {
    QList<QByteArray> strings = golden::strings();
    strings[0].replace(70, 1, "b");            // key barcode A's type
    strings[0].replace(71, 8, "99990000");     // its most and fewest digits
    strings[0].replace(41, 2, "80");           // key most digits, shown wide
    strings[2].replace(21, 3, "130");          // item 1: wide, most 30
    const ScanMatchPara p = SetPara(strings);
    // An unknown type 'b' loads as A, most 9999 as 3500 and fewest 0 as 1. A wide key's most of 80
    // is cut to 50, and a wide item's 30 to 20, with its fewest of 3 kept.
    EXPECT_EQ(p.key.bars.alt[0].BarType, u'A');
    EXPECT_EQ(p.key.bars.alt[0].BMax, 3500);
    EXPECT_EQ(p.key.bars.alt[0].BMin, 1);
    EXPECT_EQ(p.key.digits.most, u"50"_qs);
    EXPECT_EQ(p.items[0].digits, (DigitLimits::Digits{u"20"_qs, u"3"_qs}));
}

// A slot cut inside a double-byte character, or a lead byte where one character stands, leaves a
// byte with no CP932 form: loading drops it, so that the set can be saved again.
TEST(ScanMatchPara, AStrayHalfOfADoubleByteCharacterIsDropped) {
    QList<QByteArray> strings = golden::strings();
    // Cutting the 20-byte name after 19 bytes splits its last character; loading drops the lone
    // half, leaving nine characters.
    strings[0].replace(20, 20, golden::sj(u"検索キー検索キー検索") .left(19) + " ");   // key name, cut
    strings[0].replace(70 + 44, 1, "\x82");                                           // key barcode A's deletion
    const ScanMatchPara p = SetPara(strings);
    EXPECT_EQ(p.key.name, u"検索キー検索キー検"_qs);
    // A lone lead byte in the deletion slot loads as a space, so GetPara can encode the set again.
    EXPECT_EQ(p.key.bars.alt[0].DelChar, u' ');
    EXPECT_TRUE(GetPara(p));
}

// The master set before the type became a date is kept, so that it is there again for another type.
TEST(ScanMatchPara, ADateItemStoresItsDigitsAndMasterButNoBarcode) {
    ScanMatchPara p = loadedGolden();
    p.items[0].type = 3;   // 日付(YYYY/MM/DD)
    p.items[0].digits = typeMode(p.items[0]);
    const auto out = GetPara(p);
    ASSERT_TRUE(out);
    const QByteArray record = out->para[2].left(200);
    // The date type's fixed digits are written, the master slot keeps DK1.MST with the barcode
    // flag 0, and everything after byte 47 of the record is blank.
    EXPECT_EQ(record.mid(20, 6), "W01010");
    EXPECT_EQ(record.mid(26, 21), golden::pad("DK1.MST", 15) + "01" "02" "1" "0");
    EXPECT_EQ(record.mid(47), QByteArray(153, ' '));
    EXPECT_EQ(SetPara(out->para).items[0].master, p.items[0].master);
}

TEST(ScanMatchPara, ACheckStringOfThirteenCharactersIsCutToTwelve) {
    ScanMatchPara p = loadedGolden();
    p.key.bars.alt[0].BChkStr = u"1234567890123"_qs;
    const auto out = GetPara(p);
    ASSERT_TRUE(out);
    // Key barcode A starts at byte 70 of Para0, and its 12-byte check string starts 23 bytes into
    // it; the thirteenth character is dropped.
    EXPECT_EQ(out->para[0].mid(70 + 23, 12), "123456789012");
}

} // namespace
