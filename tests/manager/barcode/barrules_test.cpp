/*
 * Checks the rules behind the barcode dialog of one job item. BarPlace names an item of a TGyData,
 * and GetBar copies its stored settings into an editable TBarForm. checkForm validates that form
 * against an AI code lookup and returns a problem with its text and field, or nothing. SetBar
 * writes the form back into the item. Around these, view decides which parts the dialog shows, and
 * the key and text helpers decide which typed characters and whole values are accepted. Most tests
 * build a job with job(), start from validForm() or GetBar, and change one thing per case.
 */
#include "manager/barcode/barrules.h"

#include <gtest/gtest.h>

using namespace barrules;

namespace {

// A job of mode 0 with groups and data items named G0.. and D0.., each reading barcodes.
TGyData job(int groups, int data, int mode = GyCollect) {
    // Every one of the kMaxKo slots gets a name and KBar "A", not only the counted ones. This lets
    // tests show that slots past GrCount or DaCount are left out.
    TGyData j;
    InitGyData(j, TAddGyDat{});
    j.GyMode = mode;
    j.GrCount = groups;
    j.DaCount = data;
    for (int k = 0; k < kMaxKo; ++k) {
        InitKoData(j.GrKoDa[k], QStringLiteral("G%1").arg(k), 'A');
        InitKoData(j.DaKoDa[k], QStringLiteral("D%1").arg(k), 'A');
        j.GrKoDa[k].KBar = j.DaKoDa[k].KBar = QStringLiteral("A");
    }
    return j;
}

// Joins the code characters of a comparison list so a whole list compares as one string such as
// "0123AB".
QString codesOf(const QList<TComparison> &list) {
    QString out;
    for (const TComparison &c : list)
        out += QLatin1Char(c.code);
    return out;
}

// A lookup that knows only AI code 01, used to tell a listed code from an unlisted one.
AiLookup listsOnly01(const QString &code) {
    return code == u"01" ? AiLookup::Listed : AiLookup::NotListed;
}

// A form that passes every check: JAN, 1-16 digits, data check and split off.
TBarForm validForm() {
    // Data item 0 of a job with no group items and three data items; GetBar on it gives the stored
    // defaults.
    TGyData j = job(0, 3);
    return GetBar(BarPlace(j, false, 0));
}

// Reduces checkForm's result to its message, or nothing when the form passes, so cases compare
// text directly.
std::optional<QString> problemText(const TBarForm &f, const AiTable &table = listsOnly01) {
    const auto p = checkForm(f, table);
    return p ? std::optional<QString>(p->text) : std::nullopt;
}

} // namespace

// Each list starts with four fixed entries coded 0 to 3. Group items follow as upper-case codes
// and data items as lower-case codes, but only those before the edited item. A group item sees
// earlier group items; a data item sees every group item and the earlier data items. Example: data
// item 2 of a job with 3 groups gives 0123, then ABC, then ab.
TEST(BarRules, ComparisonListsHoldTheItemsBeforeTheEditedOne) {
    struct Case {
        int mode, groups, data;
        bool group;
        int index;
        const char *codes;
    };
    const Case cases[] = {
        {GyCollect, 3, 4, true, 0, "0123"},          // group item 0: the fixed entries only
        {GyCollect, 3, 4, true, 2, "0123AB"},
        {GyCollect, 3, 4, false, 0, "0123ABC"},      // a data item: every group item
        {GyCollect, 3, 4, false, 2, "0123ABCab"},
        {GyItemQty, 0, 3, false, 2, "0123ab"},
        {GyBarInfo, 2, 3, false, 0, "0123"},         // mode 6 has no group items, whatever its slots hold
        {GyBarInfo, 2, 3, false, 1, "0123a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codes);
        TGyData j = job(c.groups, c.data, c.mode);
        const QList<TComparison> list = BarPlace(j, c.group, c.index).comparisons();
        EXPECT_EQ(codesOf(list), QString::fromLatin1(c.codes));
        EXPECT_EQ(list[0].caption, QStringLiteral("指定文字列"));
        EXPECT_EQ(list[3].caption, QStringLiteral("ｼｽﾃﾑ日付"));
    }
    TGyData j = job(2, 2);
    // Entry 4 pairs the first group item's name with the code 'A'.
    EXPECT_EQ(BarPlace(j, false, 1).comparisons()[4], (TComparison{QStringLiteral("G0"), 'A'}));
}

// A stored code naming data item 1 itself is not in its list, so the form shows entry 0. Code 'B'
// is group item 1, at position 5 of "0123AB". For that entry the stored check text is not loaded.
TEST(BarRules, AStoredComparisonOutsideTheListShowsTheFirstEntry) {
    TGyData j = job(2, 3);
    j.DaKoDa[1].KBCmpID = 'b';   // data item 1 itself: not before it
    EXPECT_EQ(GetBar(BarPlace(j, false, 1)).comparison, 0);
    j.DaKoDa[1].KBCmpID = 'B';
    j.DaKoDa[1].KBChkStr = QStringLiteral("kept only for 0 and 1");
    const TBarForm f = GetBar(BarPlace(j, false, 1));
    EXPECT_EQ(f.comparison, 5);
    EXPECT_TRUE(f.chkStr.isEmpty());
}

// From item 2 of five data items, the targets are D2 to D4. A fresh form's target array holds
// entry indices into that list: part i starts at entry i, capped at the last entry 2.
TEST(BarRules, SplitOverTheFollowingItems) {
    TGyData j = job(0, 5);
    const BarPlace place(j, false, 2);
    EXPECT_EQ(place.targets(), (QStringList{"D2", "D3", "D4"}));
    TBarForm f = GetBar(place);
    EXPECT_EQ(f.count, 0);
    EXPECT_EQ(f.target, (std::array<int, kMaxKo>{0, 1, 2, 2, 2, 2, 2, 2, 0, 0}));   // past item 9: entry 0
    // count is an entry index, so 2 stores FWCount 3. Each target entry is added to the edited
    // item's index, so entries 0, 2, 1 become items 2, 4, 3.
    changeSplit(f, true);
    f.count = 2;
    f.target = {0, 2, 1};
    f.top = {"3", "5", "7", "77"};
    f.length = {"2", "2", "4"};
    f.format = Fixed;
    ASSERT_FALSE(checkForm(f, listsOnly01));
    SetBar(f, place);
    const TKoData &k = j.DaKoDa[2];
    EXPECT_TRUE(k.FWDatChk);
    EXPECT_EQ(k.FWCount, 3);
    EXPECT_EQ(k.FWDstKo, (std::array<int, kMaxKo>{2, 4, 3, 0, 0, 0, 0, 0, 0, 0}));
    // Rows past the count are stored as 1, so the fourth top "77" is dropped.
    EXPECT_EQ(k.FWTop, (std::array<int, kMaxKo>{3, 5, 7, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(k.FWLength, (std::array<int, kMaxKo>{2, 2, 4, 1, 1, 1, 1, 1, 1, 1}));
    // Unused rows also get data number 1 and an empty AI code.
    EXPECT_EQ(k.FWDatNo[3], 1);
    EXPECT_TRUE(k.FWAiCd[3].isEmpty());
    // Reading back turns items 2, 4, 3 into entries 0, 2, 1; later slots keep the fresh defaults.
    EXPECT_EQ(GetBar(place).target, (std::array<int, kMaxKo>{0, 2, 1, 2, 2, 2, 2, 2, 0, 0}));
}

// A stored split whose count or targets no longer fit the job shows -1 for each unfit entry, and
// checkForm then asks the user to choose. Part 1 must be the item itself, and each part must lie
// among the items from it to the last. Example: item 3 of five items offers only two parts, so a
// count of 4 is left unchosen.
TEST(BarRules, AStaleSplitIsLeftForTheUserToChoose) {
    struct Case {
        const char *what;
        int index, count;
        std::array<int, kMaxKo> dstKo;
        int countEntry;                     // -1: left unchosen
        std::array<int, 3> targets;         // entries of parts 1-3; -1: left unchosen
        const char16_t *message;            // nullptr: passes
    };
    const Case cases[] = {
        {"as written", 1, 3, {1, 3, 2}, 2, {0, 2, 1}, nullptr},
        {"part 2 before the item", 2, 2, {2, 1}, 1, {0, -1, 2}, u"振り分け2の振り分け先項目を選択してください。"},
        {"part 3 past the last item", 1, 3, {1, 2, 7}, 2, {0, 1, -1}, u"振り分け3の振り分け先項目を選択してください。"},
        {"part 1 another item", 0, 2, {2, 3}, 1, {-1, 3, 2}, u"振り分け1の振り分け先項目を選択してください。"},
        {"count past the items", 3, 4, {3, 4, 1, 4}, -1, {0, 1, -1}, u"振り分け数を選択してください。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TGyData j = job(0, 5);
        TKoData &k = j.DaKoDa[c.index];
        k.FWDatChk = true;
        k.FWCount = c.count;
        k.FWDstKo = c.dstKo;
        const TKoData before = k;
        const BarPlace place(j, false, c.index);
        TBarForm f = GetBar(place);
        EXPECT_EQ(f.count, c.countEntry);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.target[i], c.targets[i]) << "part " << i + 1;
        EXPECT_EQ(problemText(f), c.message ? std::optional(QString::fromUtf16(c.message)) : std::nullopt);
        if (!c.message)
            continue;
        // When the count is unchosen the problem points at the count field; otherwise it points at
        // a target.
        EXPECT_EQ(checkForm(f, listsOnly01)->field, f.count < 0 ? BarField::Count : BarField::Target);
        // Once the user has chosen, the choice is what is stored.
        if (f.count < 0)
            f.count = 1;
        // Unchosen targets become entry 0 for every part up to the count, which makes the form
        // pass.
        for (int i = 0; i <= f.count; ++i)
            f.target[i] = std::max(f.target[i], 0);
        ASSERT_FALSE(problemText(f));
        SetBar(f, place);
        EXPECT_EQ(k.FWDstKo[0], c.index);
        // FWCount is one more than the count entry, and FWDstKo is rebuilt starting with the
        // item's own index.
        EXPECT_EQ(k.FWCount, f.count + 1);
        EXPECT_NE(k.FWDstKo, before.FWDstKo);
    }
}

// Each letter in bars names a symbology. With delCD on, one drop flag is set for each listed
// box-bearing symbology in the lower-case rows, and none are set when delCD is off. Upper-case
// codes and the user-defined code u leave every flag false.
TEST(BarRules, DropFlagsFollowTheCheckDigitOption) {
    using namespace symbology;
    struct Case {
        const char16_t *bars;
        bool delCD;
        std::array<bool, 4> flags;
    };
    const Case cases[] = {
        {u"iN", true, {true, false, false, false}},
        {u"ihnm", true, {true, true, true, true}},
        {u"ihnm", false, {false, false, false, false}},
        {u"IN", true, {false, false, false, false}},   // nothing on "あり": the option is disabled
        {u"iu", true, {false, false, false, false}},   // user-defined disables the boxes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.bars).toStdString());
        TBarForm f = validForm();
        f.bars = read(QString::fromUtf16(c.bars));
        f.userDef = QStringLiteral("A");
        f.delCD = c.delCD;
        EXPECT_EQ(dropFlags(f), c.flags);
    }
    // The reverse direction: a stored KBNW7DelCD ticks delCD when KBar is "iN", but not when it is
    // "IN".
    TGyData j = job(0, 1);
    j.DaKoDa[0].KBar = QStringLiteral("iN");
    j.DaKoDa[0].KBNW7DelCD = true;   // a flag of a box without its check digit still ticks the option
    EXPECT_TRUE(GetBar(BarPlace(j, false, 0)).delCD);
    j.DaKoDa[0].KBar = QStringLiteral("IN");
    EXPECT_FALSE(GetBar(BarPlace(j, false, 0)).delCD);
}

// Each case changes one thing in a valid form and expects the first message checkForm gives. Max
// equal to min passes, while 9999 fails. A given number may take at most 10 bytes as written
// plainly, so ".123456789" fails because it becomes "0.123456789", 11 characters. Fixed format
// ignores the field number, split start and length must be 1 to 3500, rows past the count are not
// checked, and with split off its fields are ignored.
TEST(BarRules, ConfirmChecksInOrder) {
    struct Case {
        const char *what;
        std::function<void(TBarForm &)> change;
        const char16_t *message;   // nullptr: passes
    };
    const Case cases[] = {
        {"valid", [](TBarForm &) {}, nullptr},
        {"no symbology", [](TBarForm &f) { f.bars = {}; }, u"読取バーコードを入力してください。"},
        {"user without definition", [](TBarForm &f) { f.bars.user = true; }, u"ユーザー定義を入力してください。"},
        {"max empty", [](TBarForm &f) { f.maxDigits.clear(); }, u"読取最大桁数を入力してください。"},
        {"min empty", [](TBarForm &f) { f.minDigits.clear(); }, u"読取最小桁数を入力してください。"},
        {"max below min", [](TBarForm &f) { f.maxDigits = "10"; f.minDigits = "12"; }, u"読取最大/最小桁数を再入力してください。"},
        {"max equals min", [](TBarForm &f) { f.maxDigits = "12"; f.minDigits = "12"; }, nullptr},
        {"max from a file", [](TBarForm &f) { f.maxDigits = "9999"; }, u"読取最大/最小桁数を再入力してください。"},
        {"field number empty", [](TBarForm &f) { f.datChk = true; f.format = Tab; f.chkDNo.clear(); },
         u"バーコードデータチェックのデータＮｏを入力してください。"},
        {"field number unused for fixed", [](TBarForm &f) { f.datChk = true; f.chkDNo.clear(); f.chkStr = "X"; }, nullptr},
        {"AI empty", [](TBarForm &f) { f.datChk = true; f.format = Ai; f.chkAi.clear(); },
         u"バーコードデータチェックのＡＩコードを入力してください。"},
        {"AI not listed", [](TBarForm &f) { f.datChk = true; f.format = Ai; f.chkAi = "02"; },
         u"バーコードデータチェックのＡＩコード(02)は登録されていません。"},
        {"AI listed", [](TBarForm &f) { f.datChk = true; f.format = Ai; f.chkAi = "01"; f.chkStr = "X"; }, nullptr},
        {"position empty", [](TBarForm &f) { f.datChk = true; f.chkTop.clear(); },
         u"バーコードデータチェックのチェックデータ位置を入力してください。"},
        {"length empty", [](TBarForm &f) { f.datChk = true; f.chkLen.clear(); },
         u"バーコードデータチェックのチェックデータ桁数を入力してください。"},
        {"length from a file", [](TBarForm &f) { f.datChk = true; f.chkLen = "61"; },
         u"バーコードデータチェックのチェックデータ桁数を再入力してください。"},
        {"value empty", [](TBarForm &f) { f.datChk = true; }, u"バーコードデータチェックの比較指定データを入力してください。"},
        {"number value", [](TBarForm &f) { f.datChk = true; f.comparison = GivenNumber; f.chkStr = "-1.5"; }, nullptr},
        {"number past 10 bytes written plainly", [](TBarForm &f) { f.datChk = true; f.comparison = GivenNumber; f.chkStr = ".123456789"; },
         u"バーコードデータチェックの比較指定データを再入力してください。"},
        {"no number", [](TBarForm &f) { f.datChk = true; f.comparison = GivenNumber; f.chkStr = "1-2"; },
         u"バーコードデータチェックの比較指定データを再入力してください。"},
        {"system date needs no value", [](TBarForm &f) { f.datChk = true; f.comparison = SystemDate; }, nullptr},
        {"split start empty", [](TBarForm &f) { f.split = true; f.count = 0; f.top[0].clear(); }, u"振り分けデータ先頭を入力してください。"},
        {"split start 0", [](TBarForm &f) { f.split = true; f.count = 0; f.top[0] = "0"; }, u"振り分けデータ先頭に1～3500を入力してください。"},
        {"split length 0", [](TBarForm &f) { f.split = true; f.count = 0; f.length[0] = "0"; }, u"振り分けデータ桁数に1～3500を入力してください。"},
        {"split length empty", [](TBarForm &f) { f.split = true; f.count = 0; f.length[0].clear(); }, u"振り分けデータ桁数を入力してください。"},
        {"split number 0", [](TBarForm &f) { f.split = true; f.count = 1; f.format = Comma; f.datNo[1] = "0"; }, u"振り分けデータＮｏを再入力してください。"},
        {"split number empty", [](TBarForm &f) { f.split = true; f.count = 0; f.format = CR; f.datNo[0].clear(); }, u"振り分けデータＮｏを入力してください。"},
        {"split AI empty", [](TBarForm &f) { f.split = true; f.count = 0; f.format = Ai; }, u"振り分けＡＩコードを入力してください。"},
        {"split AI not listed", [](TBarForm &f) { f.split = true; f.count = 1; f.format = Ai; f.aiCd = {"01", "17"}; },
         u"振り分けのＡＩコード(17)は登録されていません。"},
        {"split no target", [](TBarForm &f) { f.split = true; f.count = 0; f.target[0] = -1; }, u"振り分け先項目を入力してください。"},
        {"rows past the count", [](TBarForm &f) { f.split = true; f.count = 0; f.top[1].clear(); }, nullptr},
        {"split off", [](TBarForm &f) { f.count = 0; f.top[0].clear(); }, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TBarForm f = validForm();
        c.change(f);
        const auto text = problemText(f);
        if (c.message)
            EXPECT_EQ(text, QString::fromUtf16(c.message));
        else
            EXPECT_FALSE(text) << text->toStdString();
    }
}

// NoTable from the lookup lets any AI code pass, while a table lacking the code reports the ChkAi
// field.
TEST(BarRules, WithoutATableEveryAiCodePasses) {
    TBarForm f = validForm();
    f.datChk = true;
    f.format = Ai;
    f.chkAi = QStringLiteral("99");
    f.chkStr = QStringLiteral("X");
    EXPECT_FALSE(checkForm(f, [](const QString &) { return AiLookup::NoTable; }));
    const auto p = checkForm(f, listsOnly01);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->field, BarField::ChkAi);
}

// The cases pin the rule. With max 16, 20 is refused and 16 accepted. With max 4, a first digit 5
// is refused and 4 accepted. With no max, 3500 is accepted and 3501 refused. Runs of 9s are
// accepted in every case shown, including 9999 with no max, though 9989 is refused.
TEST(BarRules, ThePositionEditsAreBoundByTheMaximumDigits) {
    struct Case {
        const char *text;
        QChar digit;
        const char *max;
        bool allowed;
    };
    const Case cases[] = {
        {"2", u'0', "16", false}, {"1", u'6', "16", true}, {"9", u'9', "16", true}, {"99", u'9', "16", true},
        {"999", u'9', "16", true}, {"", u'5', "4", false}, {"", u'4', "4", true}, {"350", u'0', "", true},
        {"350", u'1', "", false}, {"998", u'9', "", false}, {"999", u'9', "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + "+" + char(c.digit.unicode()) + " max " + c.max);
        EXPECT_EQ(positionDigitAllowed(QString::fromLatin1(c.text), c.digit, QString::fromLatin1(c.max)), c.allowed);
    }
}

// A minus is allowed only at caret 0 and only once, and no digit may go before it. A dot needs a
// digit before it and no earlier dot. A zero may not go before digits already typed, and after a
// lone leading zero only a dot may follow. Letters are refused.
TEST(BarRules, NumberKeys) {
    struct Case {
        const char *text;
        int caret;
        QChar key;
        bool allowed;
    };
    const Case cases[] = {
        {"", 0, u'-', true},    {"1", 0, u'-', true},   {"-1", 2, u'-', false}, {"1", 1, u'-', false},
        {"-1", 0, u'5', false}, {"", 0, u'.', false},   {"-", 1, u'.', false},  {"-1", 2, u'.', true},
        {"1.5", 3, u'.', false}, {"12", 0, u'0', false}, {".5", 0, u'0', true}, {"", 0, u'0', true},
        {"-12", 1, u'0', false}, {"-.5", 1, u'0', true}, {"0", 1, u'5', false}, {"0", 1, u'.', true},
        {"-0", 2, u'3', false}, {"-0", 2, u'.', true},  {"12", 2, u'a', false}, {"12", 1, u'3', true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.caret) + " + " + char(c.key.unicode()));
        EXPECT_EQ(numberKeyAllowed(QString::fromLatin1(c.text), c.caret, c.key), c.allowed);
    }
}

// Leading zeros, trailing fraction zeros and a trailing dot are removed, a bare fraction gains a
// 0, and -0 becomes 0; for example "-007.10" becomes "-7.1". Stray characters, a second dot or
// sign, or no digit at all give nothing.
TEST(BarRules, DecimalNumbersAreRewrittenAsText) {
    struct Case {
        const char *in;
        const char *out;   // nullptr: no number
    };
    const Case cases[] = {
        {"12.50", "12.5"}, {"007", "7"}, {"0", "0"}, {"-0", "0"}, {"-007.10", "-7.1"}, {".5", "0.5"},
        {"12.", "12"}, {"9999999999", "9999999999"}, {"0.000001", "0.000001"},
        {"12.5abc", nullptr}, {"-", nullptr}, {".", nullptr}, {"1-2", nullptr}, {"1.2.3", nullptr}, {"", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        const auto out = decimalText(QString::fromLatin1(c.in));
        if (c.out)
            EXPECT_EQ(out, QString::fromLatin1(c.out));
        else
            EXPECT_FALSE(out);
    }
}

// The text is cut to 10 bytes, then rewritten by decimalText. It is emptied when no number remains
// or the rewritten form would not fit, so "123456789012" becomes "1234567890". Switching to
// another comparison leaves the text alone.
TEST(BarRules, SwitchingToAGivenNumberRewritesTheValue) {
    struct Case {
        const char16_t *before;
        const char16_t *after;
    };
    const Case cases[] = {
        {u"12.50", u"12.5"}, {u"007", u"7"}, {u"12.5abc", u""}, {u"123456789012", u"1234567890"}, {u"", u""},
        {u"ｱ1234567890", u""},   // cut at 10 bytes, then no number
        {u".123456789", u""},    // "0.123456789" would not fit the 10 bytes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.before).toStdString());
        TBarForm f = validForm();
        f.chkStr = QString::fromUtf16(c.before);
        changeComparison(f, GivenNumber);
        EXPECT_EQ(f.comparison, GivenNumber);
        EXPECT_EQ(f.chkStr, QString::fromUtf16(c.after));
    }
    TBarForm f = validForm();
    f.chkStr = QStringLiteral("abc");
    changeComparison(f, CompareDate);
    EXPECT_EQ(f.chkStr, QStringLiteral("abc"));
}

// With GivenNumber selected, SetBar stores code '1' and the decimalText form. So ".5" is kept as
// "0.5", and ".12345678" still fits in 10 bytes once it gains its zero.
TEST(BarRules, AGivenNumberIsStoredAsTheNumberTheCheckAccepted) {
    struct Case {
        const char *typed;
        const char *stored;
    };
    const Case cases[] = {{"12.", "12"}, {".5", "0.5"}, {"007", "7"}, {"-0.50", "-0.5"}, {"-.25", "-0.25"},
                          {"1234567890", "1234567890"}, {".12345678", "0.12345678"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        TGyData j = job(0, 1);
        const BarPlace place(j, false, 0);
        TBarForm f = GetBar(place);
        f.datChk = true;
        f.comparison = GivenNumber;
        f.chkStr = QString::fromLatin1(c.typed);
        ASSERT_FALSE(problemText(f));
        SetBar(f, place);
        EXPECT_EQ(j.DaKoDa[0].KBCmpID, '1');
        EXPECT_EQ(j.DaKoDa[0].KBChkStr, QString::fromLatin1(c.stored));
    }
    // A given text stays as typed.
    TGyData j = job(0, 1);
    const BarPlace place(j, false, 0);
    TBarForm f = GetBar(place);
    f.datChk = true;
    f.chkStr = QStringLiteral("007");
    SetBar(f, place);
    EXPECT_EQ(j.DaKoDa[0].KBChkStr, QStringLiteral("007"));
}

// Given text is measured in CP932 bytes, 60 at most: 30 'あ' take 60 bytes and pass, 31 take 62 and
// fail. A character with no CP932 form fails. Number text is at most 10 characters and plain
// decimal. AI codes are at most four ASCII digits, and zeroEmptied shows a lone 0 as empty.
TEST(BarRules, WholeValuesOfTheTextFields) {
    EXPECT_EQ(chkStrText(QString(30, u'あ'), GivenText), QString(30, u'あ'));
    EXPECT_FALSE(chkStrText(QString(31, u'あ'), GivenText));   // 62 bytes
    EXPECT_FALSE(chkStrText(QStringLiteral("한"), GivenText)); // no CP932 form
    EXPECT_EQ(chkStrText(QStringLiteral("-12.5"), GivenNumber), QStringLiteral("-12.5"));
    EXPECT_FALSE(chkStrText(QStringLiteral("12345678901"), GivenNumber));
    EXPECT_FALSE(chkStrText(QStringLiteral("1e5"), GivenNumber));
    EXPECT_EQ(aiCodeText(QStringLiteral("8020")), QStringLiteral("8020"));
    EXPECT_FALSE(aiCodeText(QStringLiteral("80201")));
    EXPECT_FALSE(aiCodeText(QStringLiteral("0１")));
    EXPECT_TRUE(aiKeyAllowed(QStringLiteral("01"), u'7'));
    EXPECT_FALSE(aiKeyAllowed(QStringLiteral("01"), u'x'));
    EXPECT_FALSE(aiKeyAllowed(QStringLiteral("0123"), u'4'));
    EXPECT_EQ(zeroEmptied(QStringLiteral("0")), QString());
    EXPECT_EQ(zeroEmptied(QStringLiteral("10")), QStringLiteral("10"));
}

// With the check off, none of it shows and there are no split rows. With it on and fixed format,
// the position sits at left and the text limit is 60. A field format shows the number field, with
// a limit of 10 for a given number. AI format shows the AI field, comparison 4 takes no text, and
// count 2 gives three split rows.
TEST(BarRules, WhatTheDialogShows) {
    TBarForm f = validForm();
    EXPECT_FALSE(view(f).checkShown);
    EXPECT_EQ(view(f).chkStrLimit, 0);
    EXPECT_EQ(view(f).splitRows, 0);
    f.datChk = true;
    TBarView v = view(f);
    EXPECT_TRUE(v.checkShown);
    EXPECT_FALSE(v.checkNoShown || v.checkAiShown);
    EXPECT_TRUE(v.positionAtLeft);
    EXPECT_EQ(v.chkStrLimit, 60);
    f.format = Space;
    f.comparison = GivenNumber;
    v = view(f);
    EXPECT_TRUE(v.checkNoShown);
    EXPECT_EQ(v.checkNoLabel, QStringLiteral("データＮｏ"));
    EXPECT_EQ(v.chkStrLimit, 10);
    EXPECT_EQ(v.splitRow, SplitRow::FieldNo);
    f.format = Ai;
    f.comparison = 4;
    f.split = true;
    f.count = 2;
    v = view(f);
    EXPECT_TRUE(v.checkAiShown);
    EXPECT_EQ(v.checkNoLabel, QStringLiteral("ＡＩコード"));
    EXPECT_EQ(v.chkStrLimit, 0);
    EXPECT_EQ(v.splitRow, SplitRow::AiCode);
    EXPECT_EQ(v.splitRows, 3);
}

// GetBar followed by SetBar must leave a fully filled item unchanged, split rows and AI codes
// included, so opening and confirming the dialog alters nothing.
TEST(BarRules, AnItemComesBackAsItWasWritten) {
    TGyData j = job(2, 4);
    TKoData &k = j.DaKoDa[1];
    k.KBar = QStringLiteral("AiMQ");
    k.KBarUser = QStringLiteral("A,B");
    k.KBMax = 20;
    k.KBMin = 8;
    k.KBGTIN = true;
    k.KBItfDelCD = true;
    k.KBFmt = Ai;
    k.KBDatChk = true;
    k.KBChkDNo = 3;
    k.KBChkAi = QStringLiteral("10");
    k.KBChkTop = 2;
    k.KBChkLen = 6;
    k.KBCmpID = 'B';
    k.KBChkNgMd = 4;
    k.FWDatChk = true;
    k.FWCount = 2;
    k.FWDstKo = {1, 3};
    k.FWAiCd = {QStringLiteral("01"), QStringLiteral("17")};
    // Unused rows are set to 1 beforehand, the value SetBar writes past the count, so the arrays
    // can compare equal.
    for (int i = 2; i < kMaxKo; ++i)
        k.FWTop[i] = k.FWLength[i] = k.FWDatNo[i] = 1;
    k.FWTop[0] = k.FWTop[1] = k.FWLength[0] = k.FWLength[1] = 1;
    k.FWDatNo[0] = k.FWDatNo[1] = 1;
    const TKoData before = k;
    const BarPlace place(j, false, 1);
    SetBar(GetBar(place), place);
    EXPECT_EQ(k.KBar, before.KBar);
    EXPECT_EQ(k.KBarUser, before.KBarUser);
    EXPECT_EQ(std::tie(k.KBMax, k.KBMin, k.KBGTIN, k.KBItfDelCD, k.KBFmt, k.KBDatChk, k.KBChkNgMd),
              std::tie(before.KBMax, before.KBMin, before.KBGTIN, before.KBItfDelCD, before.KBFmt, before.KBDatChk,
                       before.KBChkNgMd));
    EXPECT_EQ(std::tie(k.KBChkDNo, k.KBChkAi, k.KBChkTop, k.KBChkLen, k.KBCmpID),
              std::tie(before.KBChkDNo, before.KBChkAi, before.KBChkTop, before.KBChkLen, before.KBCmpID));
    EXPECT_EQ(k.FWCount, 2);
    EXPECT_EQ(k.FWDstKo, before.FWDstKo);
    EXPECT_EQ(k.FWAiCd, before.FWAiCd);
    EXPECT_EQ(k.FWTop, before.FWTop);
}
