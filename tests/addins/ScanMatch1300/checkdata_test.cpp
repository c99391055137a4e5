/*
 * Tests CheckData against the hand-built golden set. The unchanged set passes. A single edit
 * yields the first failing check as a CheckProblem that names the field, the index and the
 * message. With saving off, the save page is skipped. A damaged stored set either fails a check or
 * is written by GetPara in the layout's string lengths. Each case reloads the golden strings
 * through SetPara, so edits never carry over from one case to the next.
 */
#include "goldenpara.h"

#include "tests/addins/common/damagedpara.h"

#include "addins/ScanMatch1300/checkdata.h"

#include <functional>

#include <gtest/gtest.h>

using namespace scanmatch;

namespace {

TEST(ScanMatchCheckData, TheHandBuiltSetPasses) {
    EXPECT_EQ(CheckData(SetPara(golden::strings())), std::nullopt);
}

// Only the first problem CheckData meets is returned. This case clears both the name of item 2 and
// the key's name, yet ItemName at index 2 comes back, so the items' names are checked before the
// key's.
TEST(ScanMatchCheckData, TheFirstFailingCheckNamesItsControl) {
    struct Case {
        const char *what;
        std::function<void(ScanMatchPara &)> set;
        CheckProblem expected;
    };
    // The index in each expected problem is the item, save field or zero that the window uses to
    // pick the control it focuses.
    const Case cases[] = {
        {"item name", [](ScanMatchPara &p) { p.items[2].name.clear(); p.key.name.clear(); },
         {CheckField::ItemName, 2, u"項目名を入力してください。"_qs}},
        {"item most empty", [](ScanMatchPara &p) { p.items[0].digits.most.clear(); },
         {CheckField::ItemMost, 0, u"入力最大桁数を入力してください。"_qs}},
        {"wide item typed to 30", [](ScanMatchPara &p) { p.items[2].digits.most = u"30"_qs; },
         {CheckField::ItemMost, 2, u"入力最大桁数を再入力してください。"_qs}},
        {"most below fewest", [](ScanMatchPara &p) { p.items[0].digits = {u"2"_qs, u"3"_qs}; },
         {CheckField::ItemFewest, 0, u"入力最大/最小桁数を再入力してください。"_qs}},
        {"item barcode B", [](ScanMatchPara &p) { p.items[0].bars.alt[1].Dlen = 3501; },
         {CheckField::ItemBarcode, 0, u"読取ﾊﾞｰｺｰﾄﾞのﾃﾞｰﾀ選択を再設定してください。"_qs}},
        {"unticked item barcode is not checked", [](ScanMatchPara &p) {
             // With the barcode tick off, the zero length in alternative A is never looked at, so
             // the cleared master file of the key is the first failure.
             p.items[0].barcode = false; p.items[0].bars.alt[0].Dlen = 0; p.key.masterFile.clear(); },
         {CheckField::KeyMasterFile, 0, u"マスターファイル名を入力してください。"_qs}},
        {"item master field 37", [](ScanMatchPara &p) { p.items[0].master.DspFld = 37; },
         {CheckField::ItemMaster, 0, u"検索キーをs再設定してください。"_qs}},
        {"key data check without a string", [](ScanMatchPara &p) { p.key.bars.alt[1].BChkStr.clear(); },
         {CheckField::KeyBarcode, 0, u"読取ﾊﾞｰｺｰﾄﾞのﾃﾞｰﾀﾁｪｯｸを再設定してください。"_qs}},
        {"key alternative C beyond the mode is not checked", [](ScanMatchPara &p) {
             // The golden key is read by two barcodes (mode 2), so the bad type in the third
             // alternative is ignored and only the key's most of 100 fails.
             p.key.bars.alt[2].BarType = u'b'; p.key.digits.most = u"100"_qs; },
         {CheckField::KeyMost, 0, u"入力最大桁数を再入力してください。"_qs}},
        {"matching data separated beyond 99", [](ScanMatchPara &p) { p.matching.bars.alt[1].DTop = 100; },
         {CheckField::MatchBarcode, 0, u"データNoを再設定してください。"_qs}},
        {"no matching count", [](ScanMatchPara &p) { p.key.maxCmpCnt.clear(); },
         {CheckField::MaxCmpCnt, 0, u"最大照合数を入力してください。"_qs}},
        {"NG time", [](ScanMatchPara &p) { p.ngTime.clear(); },
         {CheckField::NgTime, 0, u"NG表示時間を入力してください。"_qs}},
        {"save count", [](ScanMatchPara &p) { p.save.count.clear(); },
         {CheckField::SaveCount, 0, u"保存フィールド数を入力してください。"_qs}},
        {"a matching datum beyond the count", [](ScanMatchPara &p) { p.key.maxCmpCnt = u"2"_qs; },
         {CheckField::SaveType, 3, u"フィールド情報を入力してください。"_qs}},
        {"a zero length", [](ScanMatchPara &p) { p.save.fields[1].SDLen = 0; },
         {CheckField::SaveLen, 1, u"フィールド情報を再設定してください。"_qs}},
        {"lengths beyond 65535", [](ScanMatchPara &p) {
             // Twenty fields of 3500 already sum to 70000, beyond 65535, so the total check fails;
             // it is reported at field 0, not at any one field.
             p.save.count = u"25"_qs;
             for (int i = 5; i < 25; ++i) p.save.fields[i] = {"KK", 9999, 3500}; },
         {CheckField::SaveLen, 0, u"フィールド合計桁数を小さくしてください。"_qs}},
    };
    for (const Case &c : cases) {
        ScanMatchPara p = SetPara(golden::strings());
        c.set(p);
        // The case name streamed into the failure message tells which entry of the table broke.
        EXPECT_EQ(CheckData(p), c.expected) << c.what;
    }
}

// Turning saving off with an empty file name must pass. pageOf puts the item controls on page 0,
// the signals on page 1 and the save controls on page 2.
TEST(ScanMatchCheckData, SavingOffSkipsTheSavePage) {
    ScanMatchPara p = SetPara(golden::strings());
    p.save.on = false;
    p.save.file.clear();
    EXPECT_EQ(CheckData(p), std::nullopt);
    EXPECT_EQ(pageOf(CheckField::SaveFile), 2);
    EXPECT_EQ(pageOf(CheckField::NgTime), 1);
    EXPECT_EQ(pageOf(CheckField::ItemMaster), 0);
}

// Whatever a stored string holds, loading pulls it into shape: a set that passes the checks can
// always be written, in the layout's lengths.
TEST(ScanMatchCheckData, AnyStoredByteLeavesASetThatIsRefusedOrWritten) {
    // Sets that CheckData refuses are skipped; every set it accepts must encode without failure.
    for (const DamagedPara &set : damagedPara(golden::strings())) {
        const ScanMatchPara p = SetPara(set.para);
        if (CheckData(p))
            continue;
        const auto out = GetPara(p);
        EXPECT_TRUE(out) << set.what.toStdString();
        if (!out)
            continue;
        // Para0 is 468 bytes and every other string up to setCount is 500, matching the golden
        // layout.
        ASSERT_EQ(out->para.size(), 6);
        EXPECT_EQ(out->para[0].size(), 468);
        EXPECT_EQ(out->para[1].size(), 500);
        for (int i = 2; i < out->setCount; ++i)
            EXPECT_EQ(out->para[i].size(), 500);
    }
}

} // namespace
