/*
 * Tests the barcode settings shared by five programs, each described by a BarVariant.
 * BarTarget::of decides from a target code which rows and panels the dialog offers. A TBarDat
 * record is opened as a TBarForm with GetBar, its format letter being mapped through SetBFmt.
 * checkBarForm returns the first problem on confirming, or none, and SetBar and GetBFmt write the
 * form back into the record. The tests chain these steps as the dialog does and compare the result
 * with the record they started from.
 */
#include "addins/common/barform.h"

#include <gtest/gtest.h>

namespace {

using namespace barform;
using Rows = BarTarget::Rows;

// One shorthand for each program's variant, used by every case table below.
const BarVariant &DM = BarVariant::dataMatch();
const BarVariant &SIO = BarVariant::stockIO();
const BarVariant &KC = BarVariant::kanbanCheck();
const BarVariant &DC = BarVariant::dateCheck();
const BarVariant &PC = BarVariant::pickCheck();

// A record with only its barcode letters set; every other field keeps TBarDat's defaults.
TBarDat bar(const QString &letters) {
    TBarDat b;
    b.BarType = letters;
    return b;
}

TEST(BarTarget, TheProgramsTargetCodesChooseRowsAndPanels) {
    struct Case { const BarVariant *variant; char16_t code; Rows rows; bool doubleRead, formatFixed; };
    const Case cases[] = {
        {&DM, u'1', Rows::DataClass, false, false}, {&DM, u'M', Rows::Counted, false, false},
        {&DM, u'C', Rows::Counted, false, false},   {&DM, u'b', Rows::Single, false, false},
        {&DC, u'D', Rows::DataClass, false, false}, {&SIO, u'L', Rows::Input, false, false},
        {&PC, u'N', Rows::Input, false, false},     {&KC, u'K', Rows::Input, true, false},
        {&KC, u'D', Rows::Input, false, true},
    };
    for (const Case &c : cases) {
        // rows decides which selection rows the dialog shows; in these cases only
        // KanbanCheck1300's K and D set a flag.
        const BarTarget t = BarTarget::of(*c.variant, c.code);
        EXPECT_EQ(t.rows, c.rows) << c.variant->program.toStdString() << char(c.code);
        EXPECT_EQ(t.doubleRead, c.doubleRead) << char(c.code);
        EXPECT_EQ(t.formatFixed, c.formatFixed) << char(c.code);
    }
}

TEST(BarFormat, LettersAndSeparatorsAsTheListShowsThem) {
    struct Case { const BarVariant *variant; char16_t fmt, sp; int index; char16_t separator; };
    const Case cases[] = {
        {&DM, u'N', 0, 0, 0}, {&DM, u'C', 0, 4, 0},
        {&DM, u'|', 0, 5, u'|'},   // one of the 28 separators
        {&SIO, u'･', 0, 5, u'･'},
        {&DM, u'=', 0, 0, 0},      // no separator: fixed length
        {&PC, u'X', u'@', 5, u'@'}, {&PC, u'K', u'@', 1, 0}, {&PC, u'|', 0, 0, 0},
    };
    for (const Case &c : cases) {
        TBarDat b;
        b.BFmt = QChar(c.fmt);
        b.BSpChar = QChar(c.sp);
        // Maps the stored letter, and for PickCheck1300 also the stored separator, to a list index
        // and separator; index 5 is the format with a chosen separator.
        const Format f = SetBFmt(*c.variant, b);
        EXPECT_EQ(f.index, c.index) << char(c.fmt);
        EXPECT_EQ(f.separator, QChar(c.separator)) << char(c.fmt);
        TBarDat back = b;
        GetBFmt(*c.variant, f, back);
        // DataMatch1300's '=' and PickCheck1300's '|' both open as index 0, so they are not
        // expected to come back as the same letter.
        if (c.index == 5 || c.fmt == u'N' || c.fmt == u'C' || c.fmt == u'K') {
            EXPECT_EQ(back.BFmt, b.BFmt) << char(c.fmt);
        }
    }
}

// A record the dialog opens on and confirms untouched comes back as it was.
TEST(BarForm, ARecordWithinItsLimitsSurvivesOpeningAndConfirming) {
    // Each record lies inside its program's limits, so opening it and confirming it untouched must
    // pass the checks and rewrite every field unchanged.
    TBarDat dm = bar(u"AiK"_qs);
    dm.BMax = 40;
    dm.BFmt = u'|';
    dm.BChkMode = 2;
    dm.BChkDNo = 3;
    dm.BChkTop = 9999;
    dm.BChkStr = u"49"_qs;
    dm.DCN = 3;
    dm.DTop = {1, 2, 3, 1, 1};
    dm.DLen = {1, 1, 1, 20, 20};
    dm.DelChrFl = false;
    dm.DelChar = u"-"_qs;   // kept while unticked

    TBarDat sio = bar(u"u"_qs);
    sio.BarUser = u"K,Q"_qs;
    sio.BMax = 3500;
    sio.DTop[0] = 9999;
    sio.DLen[0] = 99;
    sio.DelChar = u"-/"_qs;

    TBarDat kc = bar(u"K"_qs);
    kc.BMax = 999;
    kc.BDblChk = true;
    kc.BDblTop = 3;
    kc.BDblLen = 10;
    kc.DTop[0] = 5;
    kc.DLen[0] = 999;

    TBarDat pc = bar(u"AaQ"_qs);
    pc.BFmt = u'X';
    pc.BSpChar = u'@';
    pc.BChkMode = 1;
    pc.BChkDNo = 2;
    pc.BChkStr = u"A1"_qs;
    pc.DTop[0] = 4;
    pc.DLen[0] = 1;

    TBarDat dc = bar(u"RK"_qs);
    dc.DTop[0] = 3;
    dc.DLen[0] = 99;
    dc.DelChrFl = true;
    dc.DelChar = u"/"_qs;

    struct Case { const BarVariant *variant; char16_t code; TBarDat record; };
    const Case cases[] = {{&DM, u'M', dm}, {&SIO, u'S', sio}, {&KC, u'K', kc}, {&PC, u'P', pc}, {&DC, u'D', dc}};
    for (const Case &c : cases) {
        const BarTarget t = BarTarget::of(*c.variant, c.code);
        const TBarForm f = GetBar(*c.variant, t, c.record);
        // The opened form must pass the checks before it is written back.
        EXPECT_FALSE(checkBarForm(*c.variant, t, f).has_value()) << c.variant->program.toStdString();
        TBarDat back = c.record;
        SetBar(*c.variant, t, f, back);
        // Whole records are compared, so any field the dialog alters makes this fail.
        EXPECT_EQ(back, c.record) << c.variant->program.toStdString();
    }
}

TEST(BarForm, WhatOpensDiffersFromTheRecordOnlyWhereTheProgramSaysSo) {
    TBarDat b = bar(u"aAQ"_qs);   // "a": the book code, hidden in DataMatch1300
    b.BChkMode = 2;
    b.BDblChk = true;
    b.BFmt = u'S';
    b.DLen[0] = 9999;             // beyond KanbanCheck1300's three digits
    const TBarForm dm = GetBar(DM, BarTarget::of(DM, u'1'), b);
    // A stored check mode opens with the data check ticked.
    EXPECT_TRUE(dm.datChk);
    EXPECT_EQ(dm.chkMode, 1);     // "一致したら入力エラー"
    TBarDat back = b;
    SetBar(DM, BarTarget::of(DM, u'1'), dm, back);
    // The hidden "a" is dropped from the letters on writing back, while the check mode keeps the
    // stored 2 rather than the 1 shown.
    EXPECT_EQ(back.BarType, u"AQ"_qs);
    EXPECT_EQ(back.BChkMode, 2);

    // KanbanCheck1300's data class: fixed length and no double-read check, whatever was stored.
    const BarTarget d = BarTarget::of(KC, u'D');
    const TBarForm kc = GetBar(KC, d, b);
    // The format opens as index 0 and the length as 999, whatever BFmt and DLen held.
    EXPECT_EQ(kc.format, 0);
    EXPECT_EQ(kc.len[0], u"999"_qs);
    back = b;
    SetBar(KC, d, kc, back);
    // Writing back stores N for the fixed format, clears the double read and keeps the lowered
    // 999.
    EXPECT_EQ(back.BFmt, QChar(u'N'));
    EXPECT_FALSE(back.BDblChk);
    EXPECT_EQ(back.DLen[0], 999);
}

// The first failing check of "確定", by variant and target.
TEST(BarForm, ConfirmChecksInOrder) {
    // Every case starts from a form that passes: the letters "A" and a maximum of 20, opened for
    // the case's variant and code.
    const auto base = [](const BarVariant &v, QChar code) {
        TBarDat b = bar(u"A"_qs);
        b.BMax = 20;
        return GetBar(v, BarTarget::of(v, code), b);
    };
    struct Case {
        const BarVariant *variant;
        char16_t code;
        std::function<void(TBarForm &)> edit;
        BarField field;
        int row;
        const char16_t *text;
    };
    // Each case breaks one value of the base. For example, StockIO1300's fewest digits of 21
    // against the base's maximum of 20 is reported on MaxDigits, and the same check carries a
    // different text in each program, as the three separator cases show.
    const Case cases[] = {
        {&DM, u'M', [](TBarForm &f) { f.bars = {}; }, BarField::Symbologies, 0, u"読取バーコードを入力してください。"},
        {&SIO, u'S', [](TBarForm &f) { f.bars = {}; f.bars.user = true; }, BarField::Symbologies, 0,
         u"読取バーコードを入力してください。"},
        {&DM, u'M', [](TBarForm &f) { f.maxDigits.clear(); f.minDigits.clear(); }, BarField::MaxDigits, 0,
         u"読取最大桁数を入力してください。"},
        {&KC, u'K', [](TBarForm &f) { f.minDigits.clear(); }, BarField::MinDigits, 0, u"読取最小桁数を入力してください。"},
        {&SIO, u'S', [](TBarForm &f) { f.minDigits = u"21"_qs; }, BarField::MaxDigits, 0,
         u"読取最大/最小桁数を再入力してください。"},
        {&DM, u'1', [](TBarForm &f) { f.format = 5; f.separator.clear(); }, BarField::Separator, 0,
         u"指定区切り記号を入力してください。"},
        {&SIO, u'S', [](TBarForm &f) { f.format = 5; f.separator.clear(); }, BarField::Separator, 0,
         u"指定区切り記号入力してください。"},
        {&PC, u'P', [](TBarForm &f) { f.format = 5; f.separator.clear(); }, BarField::Separator, 0,
         u"区切り記号入力してください。"},
        {&KC, u'K', [](TBarForm &f) { f.dblChk = true; f.dblTop.clear(); f.dblLen.clear(); }, BarField::DblTop, 0,
         u"重複読取検査データの先頭を入力してください。"},
        {&KC, u'K', [](TBarForm &f) { f.dblChk = true; f.dblLen.clear(); }, BarField::DblLen, 0,
         u"重複読取検査データの桁数を入力してください。"},
        {&KC, u'D', [](TBarForm &f) { f.dblChk = true; f.dblTop.clear(); }, BarField::RowTop, 0, nullptr},
        {&DC, u'D', [](TBarForm &f) { f.datChk = true; f.format = 1; f.chkDNo.clear(); f.chkTop.clear(); },
         BarField::ChkDNo, 0, u"データチェックのデータＮｏを入力してください。"},
        {&PC, u'P', [](TBarForm &f) { f.datChk = true; f.chkDNo.clear(); f.chkTop.clear(); }, BarField::ChkTop, 0,
         u"データチェックのチェックデータ位置を入力してください。"},
        {&DM, u'M', [](TBarForm &f) { f.datChk = true; f.chkTop = u"3001"_qs; }, BarField::ChkTop, 0,
         u"データチェックのチェックデータ位置を再入力してください。"},
        {&SIO, u'S', [](TBarForm &f) { f.datChk = true; }, BarField::ChkStr, 0, u"チェックデータを入力してください。"},
        {&DM, u'C', [](TBarForm &f) { f.count = 2; f.len[2].clear(); f.len[3].clear(); }, BarField::RowLen, 2,
         u"データ選択桁数を入力してください。"},
        {&DM, u'C', [](TBarForm &f) { f.count = 1; f.top[1] = u"3001"_qs; }, BarField::RowTop, 1,
         u"データ選択位置を再入力してください。"},
        {&DM, u'M', [](TBarForm &f) { f.format = 2; f.count = 4; f.no[4] = u"100"_qs; }, BarField::RowNo, 4,
         u"データ選択NMoを再入力してください。"},
        {&DC, u'D', [](TBarForm &f) { f.format = 3; f.no[0].clear(); }, BarField::RowNo, 0, u"データ選択Noを入力してください。"},
        {&SIO, u'S', [](TBarForm &f) { f.top[0].clear(); f.len[0].clear(); }, BarField::RowTop, 0,
         u"入力データ選択位置を入力してください。"},
        {&KC, u'K', [](TBarForm &f) { f.len[0].clear(); }, BarField::RowLen, 0, u"入力データ選択の桁数を入力してください。"},
        {&PC, u'P', [](TBarForm &f) { f.top[0] = u"0"_qs; }, BarField::RowTop, 0,
         u"読取ﾊﾞｰｺｰﾄﾞの入力ﾃﾞｰﾀ選択を再設定してください。"},
        {&PC, u'P', [](TBarForm &f) { f.format = 4; f.top[0].clear(); f.no[0].clear(); }, BarField::RowNo, 0,
         u"入力データ選択のデータＮｏを入力してください。"},
        {&DM, u'a', [](TBarForm &f) { f.delChk = true; f.delChar.clear(); }, BarField::DelChar, 0,
         u"照合データから削除する文字を入力してください。"},
        {&KC, u'K', [](TBarForm &f) { f.delChk = true; f.delChar.clear(); }, BarField::DelChar, 0,
         u"削除文字を入力してください。"},
    };
    for (const Case &c : cases) {
        TBarForm f = base(*c.variant, QChar(c.code));
        // The base must pass, so the problem found comes from the case's edit alone.
        ASSERT_FALSE(checkBarForm(*c.variant, BarTarget::of(*c.variant, QChar(c.code)), f).has_value());
        c.edit(f);
        const auto problem = checkBarForm(*c.variant, BarTarget::of(*c.variant, QChar(c.code)), f);
        if (!c.text) {   // a panel the target does not offer is not checked
            EXPECT_FALSE(problem.has_value()) << c.variant->program.toStdString();
            continue;
        }
        ASSERT_TRUE(problem.has_value()) << QString::fromUtf16(c.text).toStdString();
        // The field and row name the place of the problem; the row is 0 unless a selection row is
        // at fault.
        EXPECT_EQ(*problem, (BarProblem{c.field, c.row, QString::fromUtf16(c.text)}));
    }
}

TEST(BarForm, SeparatedFormatsStoreDataNumbersWithLengthOne) {
    TBarDat b = bar(u"A"_qs);
    TBarForm f = GetBar(DC, BarTarget::of(DC, u'D'), b);
    // Format 1 is a separated format, so the data number 7 is stored as DTop with DLen 1 and BFmt
    // K.
    f.format = 1;
    f.no[0] = u"7"_qs;
    SetBar(DC, BarTarget::of(DC, u'D'), f, b);
    EXPECT_EQ(b.BFmt, QChar(u'K'));
    EXPECT_EQ(b.DTop[0], 7);
    EXPECT_EQ(b.DLen[0], 1);
    // One data row is taken, so DCN is 1.
    EXPECT_EQ(b.DCN, 1);
}

TEST(BarForm, APositionDigitPastTheProgramsSlotIsRefused) {
    struct Case { const BarVariant *variant; const char16_t *proposed; bool allowed; };
    const Case cases[] = {
        {&DM, u"3000", true}, {&DM, u"3001", false}, {&DM, u"9999", true}, {&SIO, u"3500", true},
        {&SIO, u"3501", false}, {&PC, u"9999", true}, {&KC, u"999", true}, {&DC, u"99", true},
    };
    // DataMatch1300 stops at 3000 and StockIO1300 at 3500, while 9999 is accepted for both
    // DataMatch1300 and PickCheck1300.
    for (const Case &c : cases)
        EXPECT_EQ(positionAllowed(*c.variant, QString::fromUtf16(c.proposed)), c.allowed)
            << c.variant->program.toStdString() << QString::fromUtf16(c.proposed).toStdString();
}

} // namespace
