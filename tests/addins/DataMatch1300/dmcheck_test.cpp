/*
 * Tests the data-matching settings checks. `valid()` loads the hand-written golden strings, and
 * each test changes a copy. The tests then look at what `CheckData` reports first, how save fields
 * are pulled into line with the settings, and what the matching-master dialog asks for. A last
 * test checks that any damaged stored string loads into a set that is either refused or packs and
 * reloads unchanged.
 */
#include "golden.h"

#include "tests/addins/common/damagedpara.h"

#include "addins/DataMatch1300/dmcheck.h"
#include "common/sjis.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace datamatch;

// The golden strings with identifier "bp0", encoded to Shift JIS and loaded as three strings'
// worth of settings.
Settings valid() {
    QList<QByteArray> para;
    for (const QString &s : golden::full(u"bp0"_qs))
        para << *sjis::encode(s);
    return load(3, para);
}

TEST(DataMatchCheck, TheHandWrittenSettingsPass) {
    EXPECT_EQ(CheckData(valid()), std::nullopt);
}

// Each change breaks one check; the first failing check in the save node's order is reported.
TEST(DataMatchCheck, ChecksRunInTheirOrderAndNameTheirControl) {
    // The expected `Problem` gives the control, a flag that is true in these cases only for the
    // additional-data items (`SK`), the item index, and the message.
    struct Case {
        std::function<void(Settings &)> change;
        Problem expected;
    };
    const QString name = u"項目名を入力してください。"_qs;
    const QString again = u"保存データを再設定してください。"_qs;
    // Some cases break two checks to show their order. An empty `DK[1]` name is reported before
    // the empty source name, and the source name before the OK time. `SaveDat[1]`'s length is
    // reported before `SaveDat[2]`'s top.
    const Case cases[] = {
        {[](Settings &s) { s.DK[1].name.clear(); s.MK.name.clear(); }, {Spot::Name, false, 1, name}},
        {[](Settings &s) { s.DK[0].most.clear(); }, {Spot::Most, false, 0, u"入力最大桁数を入力してください。"_qs}},
        {[](Settings &s) { s.DK[0].fewest.clear(); }, {Spot::Fewest, false, 0, u"入力最小桁数を入力してください。"_qs}},
        {[](Settings &s) { s.DK[0].wide = true; s.DK[0].most = u"30"_qs; },
         {Spot::Most, false, 0, u"入力最大桁数を再入力してください。"_qs}},
        {[](Settings &s) { s.DK[0].most = u"40"_qs; s.DK[0].fewest = u"41"_qs; },
         {Spot::Fewest, false, 0, u"入力最小桁数を再入力してください。"_qs}},
        {[](Settings &s) { s.DK[0].most = u"3"_qs; s.DK[0].fewest = u"5"_qs; },
         {Spot::Fewest, false, 0, u"入力最大/最小桁数を再入力してください。"_qs}},
        {[](Settings &s) { s.DK[0].bar.BarType.clear(); },
         {Spot::BarcodeBox, false, 0, u"読取バーコードを設定してください。"_qs}},
        {[](Settings &s) { s.MK.name.clear(); s.OkDspTime.clear(); }, {Spot::SourceName, false, 0, name}},
        {[](Settings &s) { s.MK.bar.BFmt = QChar(); },
         {Spot::SourceBarcode, false, 0, u"読取ﾊﾞｰｺｰﾄﾞﾃﾞｰﾀﾌｫｰﾏｯﾄを設定してください。"_qs}},
        {[](Settings &s) { s.MK.bar.BChkStr.clear(); },
         {Spot::SourceBarcode, false, 0, u"読取ﾊﾞｰｺｰﾄﾞのﾃﾞｰﾀﾁｪｯｸを再設定してください。"_qs}},
        {[](Settings &s) { s.CK.name.clear(); }, {Spot::DestinationName, false, 0, name}},
        {[](Settings &s) { s.CK.bar.DTop[1] = 3001; },
         {Spot::DestinationBarcode, false, 0, u"読取ﾊﾞｰｺｰﾄﾞの照合元ﾃﾞｰﾀを再設定してください。"_qs}},
        {[](Settings &s) { s.CK.bar.DLen[1] = 0; },
         {Spot::DestinationBarcode, false, 0, u"読取ﾊﾞｰｺｰﾄﾞの照合ﾃﾞｰﾀを再設定してください。"_qs}},
        // Condition B names the source master's datum A, which is gone with the master.
        {[](Settings &s) { s.MK.mst.FName.clear(); }, {Spot::Conditions, false, 0, u"照合条件を設定してください。"_qs}},
        {[](Settings &s) { s.SK[1].name.clear(); }, {Spot::Name, true, 1, name}},
        {[](Settings &s) { s.SK[1].bar.BarType.clear(); s.SK[1].bar.BarUser.clear(); },
         {Spot::BarcodeBox, true, 1, u"読取バーコードを設定してください。"_qs}},
        {[](Settings &s) { s.OkDspTime.clear(); }, {Spot::OkTime, false, 0, u"OK表示時間を入力してください。"_qs}},
        {[](Settings &s) { s.NgDspTime.clear(); }, {Spot::NgTime, false, 0, u"NG表示時間を入力してください。"_qs}},
        {[](Settings &s) { s.save.file.clear(); }, {Spot::SaveFile, false, 0, u"保存ファイル名を入力してください。"_qs}},
        {[](Settings &s) { s.save.SaveDat[2].top = 0; s.save.SaveDat[1].len = 0; }, {Spot::SaveLen, false, 1, again}},
        {[](Settings &s) { s.save.SaveDat[2].top = 0; }, {Spot::SaveTop, false, 2, again}},
        {[](Settings &s) { s.save.SaveDat[0].type = 'T'; s.save.SaveDat[4].type = 'T'; },
         {Spot::SaveType, false, 4, u"照合数の設定は１つにしてください。"_qs}},
        {[](Settings &s) { s.save.DSaveNG = 3; }, {Spot::DSaveNG, false, 0, u"重複保存拒否設定が違います。"_qs}},
        {[](Settings &s) { s.save.DSaveNG = 6; }, {Spot::DSaveNG, false, 0, u"重複保存拒否設定が違います。"_qs}},
    };
    // Each case starts from a fresh valid set, so only its own change is seen; the assert stops a
    // case before a missing problem is dereferenced.
    for (const Case &c : cases) {
        Settings s = valid();
        c.change(s);
        const auto problem = CheckData(s);
        ASSERT_TRUE(problem) << c.expected.text.toStdString();
        EXPECT_EQ(*problem, c.expected) << c.expected.text.toStdString();
    }
}

// Saving off leaves the save fields unchecked; a date item reads no barcode, whatever its box says.
TEST(DataMatchCheck, WhatIsNotUsedIsNotChecked) {
    Settings s = valid();
    s.save.on = false;
    s.save.file.clear();
    s.save.SaveDat[0].top = 0;
    // The barcode box is ticked with no barcode type; no problem is expected.
    s.DK[1].barcode = true;
    s.DK[1].bar.BarType.clear();
    EXPECT_EQ(CheckData(s), std::nullopt);
}

TEST(DataMatchCheck, SourceCodesSkipTenToFourteen) {
    const Settings s = valid();
    TSide destination = s.CK;
    // A destination master is given so its entries join the choices as codes 15 to 17.
    destination.mst = {u"D.DAT"_qs, 1, 0, '0', 0, 3, {1, 1, 1, 1, 1}};
    const CmpChoices c = cmpChoices(s.MK, destination);
    EXPECT_EQ(c.left, QStringList({u"照合先ﾃﾞｰﾀA"_qs, u"照合先ﾃﾞｰﾀB"_qs}));
    // Codes 10 to 14 are absent, so `right[3]` is code 5 (source master A) and `right[7]` is code
    // 17 (destination master C).
    EXPECT_EQ(c.codes, QList<int>({0, 1, 2, 5, 6, 15, 16, 17}));
    EXPECT_EQ(c.right[3], u"照合元ﾏｽﾀｰA"_qs);
    EXPECT_EQ(c.right[7], u"照合先ﾏｽﾀｰC"_qs);

    TCmpDat cmp = s.CmpDat;
    cmp.Cmp2[1] = 15;
    EXPECT_TRUE(ChkCmpDat(cmp, s.MK, destination));
    // 10 is not among the choices, so the condition is refused.
    cmp.Cmp2[1] = 10;
    EXPECT_FALSE(ChkCmpDat(cmp, s.MK, destination));
    cmp = s.CmpDat;
    // Mode 'E' is refused with these two sides.
    cmp.CmpMode = 'E';
    EXPECT_FALSE(ChkCmpDat(cmp, s.MK, destination));
    cmp.CmpMode = 'B';   // three conditions: the third compares destination A with source A
    EXPECT_TRUE(ChkCmpDat(cmp, s.MK, destination));
}

TEST(DataMatchCheck, SaveFieldsFollowTheSettings) {
    Settings s = valid();
    // The copy is taken while the result is 'O', then the settings change to 'N', so
    // `CheckSaveDat` must rewrite a saved copy that no longer matches its definition.
    s.save.result = 'O';
    TSaveSet save = s.save;
    save.SaveDat[3] = {'O', 7, 7};
    save.SaveDat[8] = {'3', 5, 5};      // a third data class item that does not exist
    save.SaveDat[9] = {'M', 0, 4000};
    save.SaveDat[10] = {'M', 9999, 0};
    save.SaveDat[11] = {'}', 9, 9};
    s.save.result = 'N';
    CheckSaveDat(save, GetSaveDef(s));
    // The 'O' field becomes 'N' with top 1 and length 2. The unknown '3' becomes 'M' with its
    // numbers kept. Length 4000 is cut to 3000 and top 0 raised to 1, length 0 becomes 1, and '}'
    // is cut to length 4 from top 1.
    EXPECT_EQ(save.SaveDat[3], (TSaveDat{'N', 1, 2}));
    EXPECT_EQ(save.SaveDat[8], (TSaveDat{'M', 5, 5}));
    EXPECT_EQ(save.SaveDat[9], (TSaveDat{'M', 1, 3000}));
    EXPECT_EQ(save.SaveDat[10], (TSaveDat{'M', 9999, 1}));
    EXPECT_EQ(save.SaveDat[11], (TSaveDat{'}', 1, 4}));
    EXPECT_EQ(save.SaveDat[0], (TSaveDat{'H', 9999, 4}));   // "HtNo" keeps its length

    s.additionalData = 0;
    // With no additional data, the save definition offers exactly these codes.
    EXPECT_EQ(GetSaveDef(s).codes(), "H12MCNT<>()[]{}");
    // From top 2990 only 11 bytes fit below 3000 (2990 to 3000); top 9999 keeps the asked 99.
    EXPECT_EQ(lengthWithin(2990, 99), 11);
    EXPECT_EQ(lengthWithin(9999, 99), 99);
}

TEST(DataMatchCheck, TheMatchingMasterDialogAsksForWhatItsFileNeeds) {
    MasterInput in;
    in.FName = u"M.DAT"_qs;
    in.KeyFld = u"1"_qs;
    in.display = true;
    in.SdCn = 2;
    in.SdFld = {u"3"_qs, QString(), QString(), QString(), QString()};
    // With display on, the empty display field is the first problem. With two matching data but
    // only the first field filled, index 1 is named next.
    EXPECT_EQ(checkMasterInput(in)->field, MasterField::DspFld);
    in.DspFld = u"4"_qs;
    EXPECT_EQ(checkMasterInput(in), (MasterProblem{MasterField::SdFld, 1, u"照合データフィールドを入力してください。"_qs}));
    in.SdCn = 1;
    EXPECT_EQ(checkMasterInput(in), std::nullopt);
    in.KeyFld.clear();
    EXPECT_EQ(checkMasterInput(in)->text, u"検索キーフィールドを入力してください。"_qs);
    // With no file name nothing is checked, not even the empty key field.
    in.FName.clear();
    EXPECT_EQ(checkMasterInput(in), std::nullopt);

    in.FName = u"M.DAT"_qs;
    in.display = false;
    const TMstDat mst = masterFromInput(in);
    EXPECT_EQ(mst.KeyFld, 1);
    EXPECT_EQ(mst.DspFld, 0);
    // Display off gives display field 0; the unfilled matching fields come back as 2.
    EXPECT_EQ(mst.SdFld, (std::array<int, kMasterData>{3, 2, 2, 2, 2}));
}

// Whatever a stored string holds, loading pulls it into shape: a set that passes the checks can
// always be written, in the layout's lengths, and reading it back gives the same strings.
TEST(DataMatchCheck, AnyStoredByteLeavesASetThatIsRefusedOrWritten) {
    QList<QByteArray> good;
    for (const QString &s : golden::full(u"bp0"_qs))
        good << *sjis::encode(s);
    // Damaged sets that fail the checks are skipped. The rest must pack: Para0 is 465 bytes (468
    // less the 3-byte identifier), Para1 is 500, and later strings are whole records.
    for (const DamagedPara &set : damagedPara(good)) {
        const Settings s = load(3, set.para);
        if (CheckData(s))
            continue;
        const auto packed = pack(s);
        EXPECT_TRUE(packed) << set.what.toStdString();
        if (!packed)
            continue;
        EXPECT_EQ(packed->para[0].size(), 465);
        EXPECT_EQ(packed->para[1].size(), 500);
        for (int i = 2; i < packed->para.size(); ++i)
            EXPECT_EQ(packed->para[i].size() % kRecordLength, 0);
        // What was written loads as it was written: blanks before a dropped byte are no master's
        // file name.
        const auto again = pack(load(packed->setCount, packed->para));
        ASSERT_TRUE(again) << set.what.toStdString();
        EXPECT_EQ(again->para, packed->para) << set.what.toStdString();
    }
}

} // namespace
