/*
 * Exercises the rule layer of the job-set editor with Google Test. It covers key filtering and
 * whole-value checks for file names, byte-limited names, base-setting fields, per-item edits
 * through ItemRules, the single-item check ChkKoDa and the whole-set check CheckBnfDat. Most tests
 * are tables of cases walked with SCOPED_TRACE so a failing row names itself. Each case builds
 * fresh state from InitKoData, InitGyData or newJobSet, changes only what it tests, calls one rule
 * and compares the verdict (outcome, shown value, message, focus) and the model fields the rule
 * may have touched. Refusals are checked to leave the earlier model value in place.
 */
#include "manager/model/checkbnf.h"
#include "manager/model/itemrules.h"

#include <gtest/gtest.h>

#include <functional>

using namespace rules;

namespace {

// One-character string holding code 8, the backspace control character.
const QString kBs = QString(QChar(8));

// n master definitions of a key and two reference data each.
TBaseSetDat masters(int n) {
    // Only MstCount and QDNum of slots 0 to n-1 are set; every other field keeps TBaseSetDat's
    // defaults, and n must not exceed the size of MstDat. ChkKoDa cases pass masters(2), so master
    // numbers 1 and 2 are in range and 3 is beyond.
    TBaseSetDat base;
    base.MstCount = n;
    for (int i = 0; i < n; ++i)
        base.MstDat[i].QDNum = 3;
    return base;
}

// InitKoData fills the item from the label and the type letter; the tests lean on its defaults,
// such as width 20, input method 1 and KDType KdString for 'A'.
TKoData newItem(char letter) {
    TKoData it;
    InitKoData(it, QStringLiteral("品番"), letter);
    return it;
}

// ---- File names ----

struct KeyCase {
    FileNameKind kind;
    const char *text;
    // Position in text where the key is pressed; checks for the first character use 0 and checks
    // on length use the end of the text.
    int caret;
    // UTF-16 code of the key; 8 and 13 are the backspace and carriage-return controls.
    char16_t key;
    KeyOutcome outcome;
    // Character that should reach the field; compared only when outcome is Type.
    char16_t typed;
};

// Traced rules: lower case comes out upper case ('c' types 'C'); backspace passes and Enter is
// swallowed; space and non-ASCII keys beep; a name cannot start with a digit, '#' or '_'; FName
// takes '#' after the first character but "A####" refuses a fifth; RName refuses '#' and '*'; a
// second '.' beeps; the part before '.' stops at eight characters and the part after at three
// ("ABC.DA" takes 'T', "ABC.DAT" refuses 'X').
TEST(FileNameKey, FiltersEachKey) {
    const KeyCase cases[] = {
        {FileNameKind::FName, "AB", 2, u'c', KeyOutcome::Type, u'C'},
        {FileNameKind::FName, "AB", 2, 8, KeyOutcome::Type, 8},
        {FileNameKind::FName, "AB", 2, 13, KeyOutcome::Swallow, 0},
        {FileNameKind::FName, "AB", 2, u' ', KeyOutcome::Beep, 0},
        {FileNameKind::FName, "AB", 2, u'あ', KeyOutcome::Beep, 0},
        {FileNameKind::FName, "", 0, u'1', KeyOutcome::Beep, 0},
        {FileNameKind::FName, "AB", 0, u'#', KeyOutcome::Beep, 0},
        {FileNameKind::FName, "AB", 0, u'_', KeyOutcome::Beep, 0},
        {FileNameKind::FName, "AB", 2, u'#', KeyOutcome::Type, u'#'},
        {FileNameKind::FName, "A####", 5, u'#', KeyOutcome::Beep, 0},
        {FileNameKind::RName, "AB", 2, u'#', KeyOutcome::Beep, 0},
        {FileNameKind::RName, "AB", 2, u'*', KeyOutcome::Beep, 0},
        {FileNameKind::FName, "A.B", 3, u'.', KeyOutcome::Beep, 0},
        {FileNameKind::FName, "ABCDEFGH", 8, u'.', KeyOutcome::Type, u'.'},
        {FileNameKind::FName, "ABCDEFGHI", 9, u'.', KeyOutcome::Beep, 0},
        {FileNameKind::FName, "ABCDEFGH", 8, u'I', KeyOutcome::Beep, 0},
        {FileNameKind::FName, "ABC.DAT", 7, u'X', KeyOutcome::Beep, 0},
        {FileNameKind::FName, "ABC.DA", 6, u'T', KeyOutcome::Type, u'T'},
    };
    for (const KeyCase &c : cases) {
        // The trace carries text, caret and key code, because a bare failure inside the loop would
        // not say which row broke.
        SCOPED_TRACE(QStringLiteral("%1 @%2 key %3").arg(QString::fromUtf8(c.text)).arg(c.caret)
                         .arg(int(c.key)).toStdString());
        // The verdict carries the outcome and the character to insert, which may differ from the
        // key pressed, as with upper-casing.
        const TKeyVerdict v = fileNameKey(c.kind, QString::fromUtf8(c.text), c.caret, QChar(c.key));
        EXPECT_EQ(v.outcome, c.outcome);
        // Beep and Swallow insert nothing, so only a Type verdict has a key worth comparing.
        if (c.outcome == KeyOutcome::Type) {
            EXPECT_EQ(v.key, QChar(c.typed));
        }
    }
}

struct NameCase {
    FileNameKind kind;
    // Text offered as a whole, in any case; accepted values are expected back upper-cased.
    const char *proposed;
    const char *stored;   // nullptr: refused
};

// Whole values, as a paste or a drop may bring them.
TEST(FileNameValue, HoldsTheWholeKeyRuleSet) {
    // Traced rules: empty stays empty; up to four '#' and a '*' are accepted in FName; BMP and PD4
    // are refused as save-file extensions while TXT and the partial BM pass; a leading digit or
    // '#', a second '.', nine base characters, a four-letter extension, spaces, path separators
    // and full-width letters are refused. RName refuses '#' and BNF. PName and ComPrg take PD4 or,
    // for PName, its prefix PD, and refuse EXE and PD5. WavFile takes WAV and refuses PD4.
    const NameCase cases[] = {
        {FileNameKind::FName, "", ""},
        {FileNameKind::FName, "data.dat", "DATA.DAT"},
        {FileNameKind::FName, "DATA#.DAT", "DATA#.DAT"},
        {FileNameKind::FName, "D####.DAT", "D####.DAT"},
        {FileNameKind::FName, "D#####.DAT", nullptr},
        {FileNameKind::FName, "D*.DAT", "D*.DAT"},
        {FileNameKind::FName, "DATA.BMP", nullptr},
        {FileNameKind::FName, "data.pd4", nullptr},
        {FileNameKind::FName, "DATA.BM", "DATA.BM"},
        {FileNameKind::FName, "DATA.", "DATA."},
        {FileNameKind::FName, "1DATA.DAT", nullptr},
        {FileNameKind::FName, "#DATA", nullptr},
        {FileNameKind::FName, "A.B.C", nullptr},
        {FileNameKind::FName, "ABCDEFGHI", nullptr},
        {FileNameKind::FName, "ABCDEFGH.TXT", "ABCDEFGH.TXT"},
        {FileNameKind::FName, "ABC.TEXT", nullptr},
        {FileNameKind::FName, "AB CD", nullptr},
        {FileNameKind::FName, "..\\X", nullptr},
        {FileNameKind::FName, "ＤＡＴＡ", nullptr},
        {FileNameKind::RName, "MST.DAT", "MST.DAT"},
        {FileNameKind::RName, "MST#.DAT", nullptr},
        {FileNameKind::RName, "CNF.BNF", nullptr},
        {FileNameKind::RName, "PRG.PD4", "PRG.PD4"},
        {FileNameKind::PName, "prog.pd4", "PROG.PD4"},
        {FileNameKind::PName, "PROG.PD", "PROG.PD"},
        {FileNameKind::PName, "PROG.EXE", nullptr},
        {FileNameKind::ComPrg, "COMX.PD4", "COMX.PD4"},
        {FileNameKind::ComPrg, "COMX.PD5", nullptr},
        {FileNameKind::WavFile, "ok.wav", "OK.WAV"},
        {FileNameKind::WavFile, "OK.PD4", nullptr},
        {FileNameKind::WavFile, "A.MP", "A.MP"},
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.proposed);
        // checkFileName only judges and returns the value to store; it changes no model here.
        const TVerdict v = checkFileName(c.kind, QString::fromUtf8(c.proposed));
        // A null stored pointer marks a refused row, so only Accept rows have a value to compare.
        if (c.stored) {
            EXPECT_EQ(v.outcome, Outcome::Accept);
            EXPECT_EQ(v.value, QString::fromUtf8(c.stored));
        } else {
            EXPECT_EQ(v.outcome, Outcome::Refuse);
        }
    }
}

// changeFName writes job.FName only on acceptance; the later refusal of a BMP name must leave
// "DATA" in place.
TEST(FileNameValue, RefusedSaveFileNameKeepsThePreviousOne) {
    TGyData job;
    ASSERT_TRUE(changeFName(job, QStringLiteral("data")).accepted());
    EXPECT_EQ(job.FName, QStringLiteral("DATA"));
    EXPECT_EQ(changeFName(job, QStringLiteral("DATA.BMP")).outcome, Outcome::Refuse);
    EXPECT_EQ(job.FName, QStringLiteral("DATA"));
}

// The total display shows only for the item-quantity mode with a save file: mode GyItemQty without
// a name is false, with "D.DAT" true, and the same name under GyCollect false again.
TEST(FileNameValue, DspTotalShownInMode1WithASaveFile) {
    TGyData job;
    job.GyMode = GyItemQty;
    EXPECT_FALSE(dspTotalVisible(job));
    job.FName = QStringLiteral("D.DAT");
    EXPECT_TRUE(dspTotalVisible(job));
    job.GyMode = GyCollect;
    EXPECT_FALSE(dspTotalVisible(job));
}

// The protocol limits follow the communication programs: with two .PD4 programs there are six
// protocols, so 4 and 5 are valid. Clearing program 2 clamps every stored protocol above 4 down to
// 4, for the base set and for each job. Replacing program 1 with "COM", which has no extension,
// then clamps them to 3, so a name without .PD4 adds no protocol.
TEST(ComPrg, ChangesClampTheProtocolsOfEveryJob) {
    TJobSet set = newJobSet();
    // Two jobs are counted so that both GyData[0] and GyData[1] are clamped.
    set.GyCount = 2;
    ASSERT_TRUE(changeComPrg(set, 1, QStringLiteral("comx.pd4")).accepted());
    ASSERT_TRUE(changeComPrg(set, 2, QStringLiteral("COMY.PD4")).accepted());
    EXPECT_EQ(set.protocols().count(), 6);
    set.BaseSet.DataFtp = 5;
    set.GyData[0].RcvProto = 4;
    set.GyData[1].RcvProto = 5;
    // An empty name clears the slot and is accepted, not refused.
    ASSERT_TRUE(changeComPrg(set, 2, QString()).accepted());
    EXPECT_EQ(set.BaseSet.DataFtp, 4);
    EXPECT_EQ(set.GyData[0].RcvProto, 4);
    EXPECT_EQ(set.GyData[1].RcvProto, 4);
    ASSERT_TRUE(changeComPrg(set, 1, QStringLiteral("COM")).accepted());
    EXPECT_EQ(set.BaseSet.DataFtp, 3);
    EXPECT_EQ(set.GyData[1].RcvProto, 3);
}

// Enter is refused only for a non-empty name that lacks a full .PD4 extension; an empty name and
// "COMX.PD4" both pass.
TEST(ComPrg, EnterNeedsAPd4Extension) {
    EXPECT_FALSE(comPrgEnterRefused(QString()));
    EXPECT_FALSE(comPrgEnterRefused(QStringLiteral("COMX.PD4")));
    EXPECT_TRUE(comPrgEnterRefused(QStringLiteral("COMX.PD")));
    EXPECT_TRUE(comPrgEnterRefused(QStringLiteral("COMX")));
}

// ---- Names at their byte limits ----

struct LimitCase {
    // UTF-16 text measured against the job name's byte limit.
    const char16_t *text;
    bool accepted;
};

// Job names are measured in CP932 bytes: full-width characters count two and half-width katakana
// one. Seven kana plus 'A' make 15 and pass, one more letter makes 16. Fourteen letters plus a
// full-width character would end at byte 16, so the name is refused rather than cut. Characters
// with no CP932 form and line breaks are refused outright.
TEST(Names, JobNameHoldsFifteenBytesOfWholeCharacters) {
    const LimitCase cases[] = {
        {u"新しい業務", true},
        {u"あいうえおかきA", true},      // 15 bytes
        {u"あいうえおかきAB", false},    // 16
        {u"ABCDEFGHIJKLMNあ", false},    // a full-width character across the limit
        {u"ABCDEFGHIJKLMNｱ", true},      // half-width katakana is one byte
        {u"業務😀", false},              // no CP932 form
        {u"A\r\nB", false},
    };
    for (const LimitCase &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        TGyData job;
        // A known earlier name shows that a refusal leaves it untouched.
        job.GyName = QStringLiteral("前");
        const TVerdict v = changeGyName(job, QString::fromUtf16(c.text));
        EXPECT_EQ(v.accepted(), c.accepted);
        EXPECT_EQ(job.GyName, c.accepted ? QString::fromUtf16(c.text) : QStringLiteral("前"));
    }
}

// Ten full-width characters make exactly 20 bytes and pass; an eleventh letter makes 21 and is
// refused, leaving the ten-character label.
TEST(Names, ItemLabelHoldsTwentyBytes) {
    TKoData it = newItem('A');
    EXPECT_TRUE(changeKName(it, QStringLiteral("あいうえおかきくけこ")).accepted());
    EXPECT_EQ(changeKName(it, QStringLiteral("あいうえおかきくけこA")).outcome, Outcome::Refuse);
    EXPECT_EQ(it.KName, QStringLiteral("あいうえおかきくけこ"));
}

// The preview title adds an input marker for the default-constructed mode and for GyItemQty, and
// leaves it off for GySend.
TEST(Names, PreviewTitleMarksInputModes) {
    TGyData job;
    job.GyName = QStringLiteral("入荷");
    EXPECT_EQ(previewTitle(job), QStringLiteral("入荷>入力"));
    job.GyMode = GyItemQty;
    EXPECT_EQ(previewTitle(job), QStringLiteral("入荷>入力"));
    job.GyMode = GySend;
    EXPECT_EQ(previewTitle(job), QStringLiteral("入荷"));
}

// After a refused key the caret goes one left and stays inside the text: with the second argument
// 4, caret 5 gives 4, 3 gives 2, and 0 stays at 0.
TEST(Refusal, CaretMovesOneLeftWithinTheText) {
    EXPECT_EQ(refusedCaret(5, 4), 4);
    EXPECT_EQ(refusedCaret(3, 4), 2);
    EXPECT_EQ(refusedCaret(0, 4), 0);
}

// ---- Base settings ----

struct BaseCase {
    FieldId field;
    // Text as typed into the field.
    const char *typed;
    // Text the field should show after the change; it differs from typed when the rule replaces an
    // out-of-range entry.
    const char *shown;
    // Value read back from the model through baseFieldText.
    int stored;
};

// Out-of-range entries are replaced while typing, not refused. A 0 becomes 1 for the power-off,
// error-display and buzzer on/off times. 7000 Hz becomes 5000, and 546 stays. A 0 stays 0 for the
// double-read time and the buzzer count.
TEST(BaseFields, ReplaceWhileTyping) {
    const BaseCase cases[] = {
        {FieldId::APOffTimeNE, "0", "1", 1},
        {FieldId::APOffTimeNE, "546", "546", 546},
        {FieldId::DspErrTimeNE, "0", "1", 1},
        {FieldId::Bar2ReadNE, "0", "0", 0},
        {FieldId::BzHzNE, "7000", "5000", 5000},
        {FieldId::BzHzNE, "30", "30", 30},
        {FieldId::BzCountNE, "0", "0", 0},
        {FieldId::BzOnTimeNE, "0", "1", 1},
        {FieldId::BzOffTimeNE, "0", "1", 1},
    };
    for (const BaseCase &c : cases) {
        SCOPED_TRACE(c.typed);
        TBaseSetDat base;
        // The index 2 picks the buzzer event whose fields are edited; non-buzzer fields ignore it
        // in these cases.
        const TVerdict v = changeBaseField(base, 2, c.field, QString::fromUtf8(c.typed));
        ASSERT_TRUE(v.accepted());
        EXPECT_EQ(v.value, QString::fromUtf8(c.shown));
        EXPECT_EQ(baseFieldText(base, 2, c.field), QString::number(c.stored));
    }
}

// The frequency is settled when the field is left: 3, 30 and 61 are raised to 62, while 0, 2 and
// 62 are kept. Only event 4 is written, and event 3 keeps its default of 2.
TEST(BaseFields, FrequencyIsRaisedOnLeaving) {
    const std::pair<const char *, int> cases[] = {{"30", 62}, {"2", 2}, {"3", 62}, {"61", 62},
                                                 {"62", 62}, {"0", 0}};
    for (const auto &[typed, kept] : cases) {
        SCOPED_TRACE(typed);
        TBaseSetDat base = newJobSet().BaseSet;
        // The change step runs first, as it does while typing, so the leave step sees the model
        // state a user would have left behind.
        changeBaseField(base, 4, FieldId::BzHzNE, QString::fromUtf8(typed));
        const TVerdict v = leaveBaseField(base, 4, FieldId::BzHzNE, QString::fromUtf8(typed));
        EXPECT_EQ(v.value, QString::number(kept));
        EXPECT_EQ(base.BzDat[4].BzHz, kept);
        EXPECT_EQ(base.BzDat[3].BzHz, 2);   // other events untouched
    }
}

// Leaving any empty base field gives the shared error caption with that field's own text and keeps
// the focus in the field. The empty change before it is accepted but stores nothing, so APOffTime
// keeps its default of 30.
TEST(BaseFields, EmptyFieldOnLeavingAsksForAValue) {
    const std::pair<FieldId, const char16_t *> cases[] = {
        {FieldId::APOffTimeNE, u"オートパワーオフ時間を入力してください。"},
        {FieldId::Bar2ReadNE, u"ﾊﾞｰｺｰﾄﾞ2度読み防止時間を入力してください。"},
        {FieldId::DspErrTimeNE, u"エラーメッセージ表示時間を入力してください。"},
        {FieldId::BzHzNE, u"ブザー周波数を入力してください。"},
        {FieldId::BzCountNE, u"ブザー鳴動回数を入力してください。"},
        {FieldId::BzOnTimeNE, u"ブザー鳴動時間を入力してください。"},
        {FieldId::BzOffTimeNE, u"ブザー休止時間を入力してください。"},
    };
    for (const auto &[field, text] : cases) {
        TBaseSetDat base;
        ASSERT_TRUE(changeBaseField(base, 0, field, QString()).accepted());
        EXPECT_EQ(base.APOffTime, 30);   // an empty field stores nothing
        const TVerdict v = leaveBaseField(base, 0, field, QString());
        ASSERT_TRUE(v.message);
        EXPECT_EQ(*v.message, (TRuleMsg{QStringLiteral("入力エラー"), QString::fromUtf16(text)}));
        EXPECT_TRUE(v.keepFocus);
    }
}

// The frequency field accepts four digits up to 9999 on entry, above the 5000 that changeBaseField
// keeps. The others have smaller limits: 546 for power-off, 255 for the double-read time and two
// digits for the error display.
TEST(BaseFields, PropsLetTheFrequencyBeTypedAboveItsRange) {
    EXPECT_EQ(baseFieldProps(FieldId::BzHzNE).MaxDegits, 4);
    EXPECT_EQ(baseFieldProps(FieldId::BzHzNE).MaxValue, 9999);
    EXPECT_EQ(baseFieldProps(FieldId::APOffTimeNE).MaxValue, 546);
    EXPECT_EQ(baseFieldProps(FieldId::Bar2ReadNE).MaxValue, 255);
    EXPECT_EQ(baseFieldProps(FieldId::DspErrTimeNE).MaxDegits, 2);
}

// ---- Item fields ----

struct Editor {
    // Declared before rules, so the job exists when rules is built from it; tests change it() and
    // expect the next rule call to act on those values.
    TGyData job;
    // false and 0 select data item 0; later tests build ItemRules with true for the group list and
    // other indexes for later items.
    ItemRules rules{job, false, 0};
    // One data item of the given letter, under GyCollect unless a mode is passed.
    explicit Editor(char letter, int mode = GyCollect) {
        job.GyMode = mode;
        job.DaCount = 1;
        job.DaKoDa[0] = newItem(letter);
    }
    // The item every rule call of this editor works on.
    TKoData &it() { return job.DaKoDa[0]; }
};

struct MinCase {
    const char *max;
    const char *min;
    bool accepted;
};

// For the signed type 'b' the minimum must not exceed the maximum, compared as signed decimals:
// -10 passes under -5, +1 fails under -5, +1.25 passes under +1.5, and "-0" passes under "+0".
// KDMin starts at "+0", so a refusal shows as that value kept, together with the minimum-value
// error.
TEST(ItemMin, SignedTypeComparesBySign) {
    const MinCase cases[] = {
        {"+100", "-5", true},   {"-5", "+1", false},   {"-5", "-10", true},
        {"-5", "-3", false},    {"+1.5", "+1.25", true}, {"+1.5", "+1.75", false},
        {"+0", "-0", true},
    };
    for (const MinCase &c : cases) {
        SCOPED_TRACE(std::string(c.max) + " / " + c.min);
        Editor e('b');
        e.it().KDMax = QString::fromUtf8(c.max);
        e.it().KDMin = QStringLiteral("+0");
        const TVerdict v = e.rules.changeKDMin(QString::fromUtf8(c.min));
        EXPECT_EQ(v.accepted(), c.accepted);
        EXPECT_EQ(e.it().KDMin, c.accepted ? QString::fromUtf8(c.min) : QStringLiteral("+0"));
        if (!c.accepted) {
            EXPECT_EQ(*v.message, (TRuleMsg{QStringLiteral("入力最小値エラー"),
                                            QStringLiteral("入力最小値を入力最大値以下にしてください。")}));
        }
    }
}

// For the string type the minimum is a digit count checked against the maximum of 20, so 21 is
// refused with the minimum-digits error and 20 passes. An empty entry or a lone '.', '+' or '-' is
// accepted and stored as "0".
TEST(ItemMin, StringTypesCompareDigitCounts) {
    Editor e('A');
    const TVerdict v = e.rules.changeKDMin(QStringLiteral("21"));
    EXPECT_EQ(v.outcome, Outcome::Refuse);
    EXPECT_EQ(*v.message, (TRuleMsg{QStringLiteral("入力最小桁数エラー"),
                                    QStringLiteral("入力最小桁数を入力最大桁数以下にしてください。")}));
    EXPECT_TRUE(e.rules.changeKDMin(QStringLiteral("20")).accepted());
    for (const char *blank : {"", ".", "+", "-"}) {
        EXPECT_TRUE(e.rules.changeKDMin(QString::fromUtf8(blank)).accepted());
        EXPECT_EQ(e.it().KDMin, QStringLiteral("0"));
    }
}

// A string maximum is bounded by the width: over 20, the message names the save width while
// KDSaveFlg is set and the data width once it is cleared. With width 200 and double width (KDSize
// 1) the bound becomes 90, so 91 is refused. None of these refusals changes KDMax from "20".
TEST(ItemMax, StringTypesStayWithinWidthAndDoubleWidth) {
    Editor e('A');   // width 20
    TVerdict v = e.rules.changeKDMax(QStringLiteral("21"));
    EXPECT_EQ(v.outcome, Outcome::Refuse);
    EXPECT_EQ(*v.message, (TRuleMsg{QStringLiteral("入力最大桁数エラー"),
                                    QStringLiteral("入力最大桁数をデータ保存桁数以下にしてください。")}));
    e.it().KDSaveFlg = false;
    v = e.rules.changeKDMax(QStringLiteral("21"));
    EXPECT_EQ(v.message->text, QStringLiteral("入力最大桁数をデータ桁数以下にしてください。"));
    e.it().KDLen = 200;
    e.it().KDSize = 1;
    v = e.rules.changeKDMax(QStringLiteral("91"));
    EXPECT_EQ(v.message->text, QStringLiteral("入力最大桁数を９０以下にしてください。"));
    EXPECT_EQ(e.it().KDMax, QStringLiteral("20"));
}

// Accepting a maximum of 5 cuts the initial text to whole characters within 5 bytes: "あいう" is 6
// bytes and a third character would end at byte 6, so "あい" (4 bytes) stays. An empty maximum is
// accepted and stored as "0".
TEST(ItemMax, AcceptedMaximumCutsTheInitialValueToWholeCharacters) {
    Editor e('A');
    e.it().KDefType = '1';
    e.it().KDefDat = QStringLiteral("あいう");
    ASSERT_TRUE(e.rules.changeKDMax(QStringLiteral("5")).accepted());
    EXPECT_EQ(e.it().KDefDat, QStringLiteral("あい"));
    EXPECT_TRUE(e.rules.changeKDMax(QString()).accepted());
    EXPECT_EQ(e.it().KDMax, QStringLiteral("0"));
}

// With an initial value set (KDefType '1') its text is limited to the maximum in CP932 bytes:
// "あいA" is 2+2+1 = 5 and passes, "あいう" is 6 and is refused, and a character with no CP932 form is
// refused. A refusal leaves the last accepted text.
TEST(ItemDefault, TextHoldsTheMaximumInBytes) {
    Editor e('A');
    e.it().KDMax = QStringLiteral("5");
    e.it().KDefType = '1';
    EXPECT_TRUE(e.rules.changeDefaultDat(QStringLiteral("あいA")).accepted());   // 5 bytes
    EXPECT_EQ(e.rules.changeDefaultDat(QStringLiteral("あいう")).outcome, Outcome::Refuse);
    EXPECT_EQ(e.rules.changeDefaultDat(QStringLiteral("あい😀")).outcome, Outcome::Refuse);
    EXPECT_EQ(e.it().KDefDat, QStringLiteral("あいA"));
}

struct DefCase {
    char letter;
    const char *text;
    bool accepted;
};

// Each type allows only its own characters while typing: digits for 'B', slashes and at most ten
// characters for the 'W' date, a colon for the 'Z' time, no sign for 'a', and sign and decimal
// point for 'b', where "+1234567" passes and one more digit is refused.
TEST(ItemDefault, CharactersOfEachType) {
    const DefCase cases[] = {
        {'B', "0123", true}, {'B', "12a", false}, {'W', "2024/01/31", true},
        {'W', "2024-01-31", false}, {'W', "2024/01/311", false}, {'Z', "12:30", true},
        {'Z', "12/30", false}, {'a', "1234", true}, {'a', "-12", false},
        {'b', "-12.5", true}, {'b', "+1234567", true}, {'b', "+12345678", false},
    };
    for (const DefCase &c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " " + c.text);
        Editor e(c.letter);
        EXPECT_EQ(e.rules.changeDefaultDat(QString::fromUtf8(c.text)).accepted(), c.accepted);
    }
}

// Dates and times are checked as calendar values only on leaving. 2024/02/29 passes and 2023/02/29
// fails. Month 13 and day 32 fail, unpadded parts fail, and "24:00" fails while "23:59" passes.
// 'X' is two-digit year/month/day and 'Y' month/day. An empty value passes; a failure gives the
// re-entry message and keeps the focus.
TEST(ItemDefault, DatesAreCheckedOnLeaving) {
    const DefCase cases[] = {
        {'W', "2024/02/29", true}, {'W', "2023/02/29", false}, {'W', "2024/13/45", false},
        {'W', "2024/1/1", false},  {'X', "24/12/31", true},    {'X', "24/12/32", false},
        {'Y', "02/29", true},      {'Y', "13/01", false},      {'Z', "23:59", true},
        {'Z', "24:00", false},     {'W', "", true},
    };
    for (const DefCase &c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " " + c.text);
        Editor e(c.letter);
        const TVerdict v = e.rules.leaveDefaultDat(QString::fromUtf8(c.text));
        EXPECT_EQ(v.message.has_value(), !c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(*v.message, (TRuleMsg{QStringLiteral("デフォルト値入力エラー"),
                                            QStringLiteral("デフォルト値を再入力してください。")}));
            EXPECT_TRUE(v.keepFocus);
        }
    }
}

// Switching to the long date type cannot keep a barcode input method: method 2 falls back to 0 and
// 3 to 1, and the verdict is accepted with an informing message. The type also fixes the width at
// 10 and clears the initial text.
TEST(ItemType, BarcodeMethodGivesWayToDateTypes) {
    const std::pair<int, int> cases[] = {{2, 0}, {3, 1}};
    for (const auto &[method, after] : cases) {
        Editor e('A');
        e.it().KDInpMode = method;
        e.it().KDefType = '1';
        e.it().KDefDat = QStringLiteral("ABC");
        const TVerdict v = e.rules.changeKDType(KdDateLong);
        ASSERT_TRUE(v.accepted());
        ASSERT_TRUE(v.message);
        EXPECT_EQ(*v.message, (TRuleMsg{QStringLiteral("入力方法設定"),
                                        QStringLiteral("バーコード入力できないデータ形式です。\r\n入力方法を変更します。")}));
        EXPECT_EQ(e.it().KDInpMode, after);
        EXPECT_EQ(e.it().KDType, KdDateLong);
        EXPECT_EQ(e.it().KDLen, 10);
        EXPECT_TRUE(e.it().KDefDat.isEmpty());
    }
}

// A string type keeps barcode method 2 without any message, and so does a change to KdUnsigned on
// an item in GyBarInfo.
TEST(ItemType, StringTypeKeepsItsBarcodeMethodQuietly) {
    Editor e('A');
    e.it().KDInpMode = 2;
    const TVerdict v = e.rules.changeKDType(KdDigits);
    EXPECT_FALSE(v.message);
    EXPECT_EQ(e.it().KDInpMode, 2);
    Editor six('A', GyBarInfo);
    six.it().KDInpMode = 2;
    EXPECT_FALSE(six.rules.changeKDType(KdUnsigned).message);
}

// Barcode input is refused for type 'a' with a Revert verdict and an error message, leaving method
// 1; method 0 is accepted. A string item accepts method 3, and its view then shows the barcode
// button.
TEST(ItemInputMethod, BarcodeRefusedForTypesAboveTwo) {
    Editor e('a');
    const TVerdict v = e.rules.changeKDInpMode(2);
    EXPECT_EQ(v.outcome, Outcome::Revert);
    EXPECT_EQ(*v.message, (TRuleMsg{QStringLiteral("入力方法設定エラー"), QStringLiteral("バーコード入力に設定できません")}));
    EXPECT_EQ(e.it().KDInpMode, 1);
    EXPECT_TRUE(e.rules.changeKDInpMode(0).accepted());
    Editor s('A');
    EXPECT_TRUE(s.rules.changeKDInpMode(3).accepted());
    EXPECT_TRUE(s.rules.ChangeType(true).barCodeBtnVisible);
}

// Choice indexes outside their lists revert without a message, so each field keeps the value the
// item started with.
TEST(ItemChoices, OutOfRangeChoicesRevertQuietly) {
    Editor e('A');
    const TVerdict verdicts[] = {e.rules.changeKDInpMode(4), e.rules.changeKDType(10),
                                 e.rules.changeKDSize(2), e.rules.changeKDInpMode(-1)};
    for (const TVerdict &v : verdicts) {
        EXPECT_EQ(v.outcome, Outcome::Revert);
        EXPECT_FALSE(v.message);
    }
    EXPECT_EQ(e.it().KDInpMode, 1);
    EXPECT_EQ(e.it().KDType, KdString);
    EXPECT_EQ(e.it().KDSize, 0);
}

struct SizeCase {
    char letter;
    // Job mode passed to the editor, which picks the data-width wording of the message.
    int mode;
    int len;
    const char *max;
    // Expected message text of the refusal.
    const char16_t *message;   // nullptr: accepted
};

// Turning on double width (KDSize 1) is checked against the item's width and maximum. The 'c' type
// allows a width of 7 and 'a' and 'b' 8. 'B' and 'C' allow a maximum of 90 digits, and GyBarInfo
// items name the data width rather than the save width. 'A' at width and maximum 200 passes. A
// refusal reverts KDSize to 0.
TEST(ItemSize, DoubleWidthLimits) {
    const SizeCase cases[] = {
        {'c', GyCollect, 8, "9999999", u"データ保存桁数を７以下にしてください"},
        {'c', GyCollect, 7, "9999999", nullptr},
        {'a', GyCollect, 9, "1", u"データ保存桁数を８以下にしてください"},
        {'b', GyBarInfo, 9, "+1", u"データ桁数を８以下にしてください"},
        {'B', GyCollect, 95, "91", u"入力最大桁数を９０以下にしてください"},
        {'C', GyBarInfo, 95, "91", u"データ桁数を９０以下にしてください"},
        {'B', GyCollect, 95, "90", nullptr},
        {'A', GyCollect, 200, "200", nullptr},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " " + c.max);
        Editor e(c.letter, c.mode);
        e.it().KDSize = 0;
        e.it().KDLen = c.len;
        e.it().KDMax = QString::fromUtf8(c.max);
        const TVerdict v = e.rules.changeKDSize(1);
        if (c.message) {
            EXPECT_EQ(v.outcome, Outcome::Revert);
            EXPECT_EQ(*v.message, (TRuleMsg{QStringLiteral("横倍表示設定エラー"), QString::fromUtf16(c.message)}));
            EXPECT_EQ(e.it().KDSize, 0);
        } else {
            EXPECT_TRUE(v.accepted());
            EXPECT_EQ(e.it().KDSize, 1);
        }
    }
}

struct LenCase {
    char letter;
    int size;
    const char *typed;
    const char *shown;
    int stored;
};

// Widths over the type's limit are replaced, not refused: 9999 becomes 3500 for 'A'; 'a' allows 8
// with double width and 10 without, and 'c' 7 with double width; 'b' keeps 12. 'W' shows and
// stores 10 whatever is typed. An empty entry shows empty but stores 1.
TEST(ItemLen, LargerEntriesAreReplaced) {
    const LenCase cases[] = {
        {'A', 0, "9999", "3500", 3500}, {'A', 0, "", "", 1},      {'a', 1, "9", "8", 8},
        {'c', 1, "9", "7", 7},          {'a', 0, "11", "10", 10}, {'b', 0, "12", "12", 12},
        {'W', 1, "3", "10", 10},
    };
    for (const LenCase &c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " " + c.typed);
        Editor e(c.letter);
        e.it().KDSize = c.size;
        const TVerdict v = e.rules.changeKDLen(QString::fromUtf8(c.typed));
        ASSERT_TRUE(v.accepted());
        EXPECT_EQ(v.value, QString::fromUtf8(c.shown));
        EXPECT_EQ(e.it().KDLen, c.stored);
    }
}

// In GyBarInfo a new width is copied into the maximum as well.
TEST(ItemLen, MaximumFollowsTheWidthInMode6) {
    Editor e('A', GyBarInfo);
    ASSERT_TRUE(e.rules.changeKDLen(QStringLiteral("33")).accepted());
    EXPECT_EQ(e.it().KDMax, QStringLiteral("33"));
}

// The next-item timer caps at 99 on change; enterKDNextTm turns an empty entry into "0" and passes
// other text through.
TEST(ItemTimer, AboveNinetyNineBecomesNinetyNine) {
    Editor e('A');
    EXPECT_EQ(e.rules.changeKDNextTm(QStringLiteral("150")).value, QStringLiteral("99"));
    EXPECT_EQ(e.it().KDNextTm, 99);
    EXPECT_EQ(ItemRules::enterKDNextTm(QString()), QStringLiteral("0"));
    EXPECT_EQ(ItemRules::enterKDNextTm(QStringLiteral("5")), QStringLiteral("5"));
}

// ChangeType(true) only fills the view: lenText shows 5000 and KDefType stays '3'.
// ChangeType(false) applies the type's limits to the item: the width drops to 3500, the maximum
// "12345.6" becomes "2345", the minimum "-7" becomes "7", and the default kind resets to '0'. The
// view then offers three default kinds and shows the master option.
TEST(ChangeTypeRules, ItemTakesItsTypesValues) {
    Editor e('A');
    e.it().KDLen = 5000;
    e.it().KDMax = QStringLiteral("12345.6");
    e.it().KDMin = QStringLiteral("-7");
    e.it().KDefType = '3';
    TItemView v = e.rules.ChangeType(true);
    EXPECT_EQ(v.lenText, QStringLiteral("5000"));   // display only: the item stays
    EXPECT_EQ(v.defaultKind, 0);
    EXPECT_EQ(e.it().KDefType, '3');
    v = e.rules.ChangeType(false);
    EXPECT_EQ(e.it().KDLen, 3500);
    EXPECT_EQ(e.it().KDMax, QStringLiteral("2345"));
    EXPECT_EQ(e.it().KDMin, QStringLiteral("7"));
    EXPECT_EQ(e.it().KDefType, '0');
    EXPECT_EQ(v.maxLabel, QStringLiteral("最大桁数"));
    EXPECT_EQ(v.minLabel, QStringLiteral("最小桁数"));
    EXPECT_EQ(v.defaultKinds, (QStringList{QStringLiteral("未入力"), QStringLiteral("設定値"), QStringLiteral("前回の入力")}));
    EXPECT_TRUE(v.masterVisible);
}

TEST(ChangeTypeRules, EachTypeShapesTheEditor) {
    struct Case {
        int from;
        int to;
        int len;
        const char *max;
        const char *min;
        const char16_t *maxLabel;
        bool maxMinVisible;
        bool lenEnabled;
        // Number of default kinds offered; the date and time types offer four instead of three.
        int kinds;
    };
    // Each row starts from a width of 20 and maximum "20", or width 8 and "+99999999" when
    // starting from the signed type. It expects the type's width, maximum and minimum, the maximum
    // label, and whether the max/min fields and width field are shown and enabled. Date and time
    // types hide the max/min fields and lock the width.
    const Case cases[] = {
        {KdString, KdDigitsZero, 20, "20", "1", u"最大桁数", true, true, 3},
        {KdString, KdUnsigned, 10, "20", "1", u"最大値", true, true, 3},
        {KdString, KdSigned, 12, "+20", "+1", u"最大値", true, true, 3},
        {KdSigned, KdString, 8, "8", "1", u"最大桁数", true, true, 3},
        {KdString, KdDateShort, 8, "20", "1", u"", false, false, 4},
        {KdString, KdTime, 5, "20", "1", u"", false, false, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to);
        // The item starts as the letter of the from type.
        Editor e(codes::DataType().letter(c.from));
        e.it().KDSize = 0;
        e.it().KDLen = 20;
        if (c.from == KdSigned)
            e.it().KDLen = 8;
        e.it().KDMax = c.from == KdSigned ? QStringLiteral("+99999999") : QStringLiteral("20");
        // changeKDType applies the new type first; ChangeType(true) then only reads the resulting
        // view.
        e.rules.changeKDType(c.to);
        const TItemView v = e.rules.ChangeType(true);
        EXPECT_EQ(e.it().KDLen, c.len);
        EXPECT_EQ(e.it().KDMax, QString::fromUtf8(c.max));
        EXPECT_EQ(e.it().KDMin, QString::fromUtf8(c.min));
        EXPECT_EQ(v.maxLabel, QString::fromUtf16(c.maxLabel));
        EXPECT_EQ(v.maxMinVisible, c.maxMinVisible);
        EXPECT_EQ(v.lenEnabled, c.lenEnabled);
        EXPECT_EQ(v.defaultKinds.size(), c.kinds);
    }
}

// The mode decides what the editor offers. Under GyItemQty the first item's type is fixed; the
// second item shows the add-number option but offers no master or double width, which the first
// does. Under GyBarInfo the first item's type is fixed but its input method can change; the second
// item is the reverse and offers no master.
TEST(ChangeTypeRules, ModesDecideWhatIsOffered) {
    Editor one('A', GyItemQty);
    one.job.DaCount = 2;
    one.job.DaKoDa[1] = newItem('b');
    EXPECT_FALSE(one.rules.ChangeType(true).typeEnabled);
    // Index 1 selects the second data item of the same job.
    ItemRules qty(one.job, false, 1);
    EXPECT_TRUE(qty.ChangeType(true).addNumVisible);
    EXPECT_FALSE(qty.ChangeType(true).masterVisible);   // modes 0, 1: types A, B, C only
    EXPECT_FALSE(qty.ChangeType(true).doubleVisible);
    EXPECT_TRUE(one.rules.ChangeType(true).doubleVisible);

    Editor six('A', GyBarInfo);
    six.job.DaCount = 2;
    six.job.DaKoDa[1] = newItem('A');
    EXPECT_FALSE(six.rules.ChangeType(true).typeEnabled);
    EXPECT_TRUE(six.rules.ChangeType(true).inpModeEnabled);
    ItemRules second(six.job, false, 1);
    EXPECT_TRUE(second.ChangeType(true).typeEnabled);
    EXPECT_FALSE(second.ChangeType(true).inpModeEnabled);
    EXPECT_FALSE(second.ChangeType(true).masterVisible);
}

// nextList holds the labels of the data items after the current one plus a final entry. With three
// items, a stored move of 7 shows at position 2, the last entry. A rules object for the only group
// item lists just one entry. changeKDNext stores the chosen index when the choice is enabled.
TEST(ItemNext, ListsTheFollowingItems) {
    Editor e('A');
    e.job.DaCount = 3;
    e.job.DaKoDa[1] = newItem('A');
    e.job.DaKoDa[1].KName = QStringLiteral("数量");
    e.job.DaKoDa[2] = newItem('A');
    e.job.DaKoDa[2].KName = QStringLiteral("単価");
    EXPECT_EQ(e.rules.nextList(), (QStringList{QStringLiteral("数量"), QStringLiteral("単価"),
                                               QStringLiteral("次のデータ入力処理")}));
    e.it().KDNext = 7;
    EXPECT_EQ(e.rules.nextPosition(), 2);
    e.job.GrCount = 1;
    e.job.GrKoDa[0] = newItem('A');
    EXPECT_EQ(ItemRules(e.job, true, 0).nextList(), QStringList{QStringLiteral("データ入力処理")});
    EXPECT_TRUE(e.rules.ChangeType(true).nextEnabled);
    e.rules.changeKDNext(2);
    EXPECT_EQ(e.it().KDNext, 2);

    // Mode 6 files hold no move: the choice stays on the next item.
    e.job.GyMode = GyBarInfo;
    // KDNext is reset so the ignored change below can be seen: it stays 0 and the position shows
    // the next item.
    e.it().KDNext = 0;
    EXPECT_FALSE(e.rules.ChangeType(true).nextEnabled);
    e.rules.changeKDNext(2);
    EXPECT_EQ(e.it().KDNext, 0);
    EXPECT_EQ(e.rules.nextPosition(), 0);
}

// Unchecking the master asks first only when something was set; before changeUseMaster(true) there
// is no question. Unchecking clears the master number, check flag, saved references and their
// numbers, resets KMFKeyTop to 1, and lowers the use count of the master it pointed to (KMFNo 2 is
// MstDat[1]). A second uncheck keeps that count at 0.
TEST(ItemMaster, UncheckingAsksAndClears) {
    TBaseSetDat base;
    base.MstDat[1].UseCount = 1;
    Editor e('A');
    EXPECT_FALSE(e.rules.useMasterUncheckQuestion());
    e.rules.changeUseMaster(true, base);
    e.it().KMFNo = 2;
    e.it().KMstChk = true;
    e.it().SaveQDNum = 2;
    e.it().QDNo[0] = 3;
    EXPECT_EQ(*e.rules.useMasterUncheckQuestion(),
              (TRuleMsg{QStringLiteral("マスター参照設定"), QStringLiteral("設定したデータを破棄してもいいですか？")}));
    e.rules.changeUseMaster(false, base);
    EXPECT_FALSE(e.it().KMstFlag);
    EXPECT_EQ(e.it().KMFNo, 0);
    EXPECT_FALSE(e.it().KMstChk);
    EXPECT_EQ(e.it().SaveQDNum, 0);
    EXPECT_EQ(e.it().QDNo[0], 0);
    EXPECT_EQ(e.it().KMFKeyTop, 1);
    EXPECT_EQ(base.MstDat[1].UseCount, 0);
    e.it().KMFNo = 2;
    e.rules.changeUseMaster(false, base);
    EXPECT_EQ(base.MstDat[1].UseCount, 0);   // not below 0
}

// ---- The item check ----

struct ItemCase {
    const char *name;
    int mode;
    char letter;
    // Changes applied to a fresh item of the given letter to break exactly one rule.
    std::function<void(TKoData &)> setup;
    // Expected problem text; a null pointer marks a row that must pass.
    const char16_t *text;   // nullptr: passes
    // Field the problem should point to, FieldId::None for passing rows.
    FieldId field;
};

// ChkKoDa returns the first problem of one item as text and field, or nothing. Traced rules: a
// label is required; width at least 1, or 2 for signed, and not below the maximum; the maximum at
// least 1 and above the minimum; an initial text within the maximum or width; a valid initial
// date; a barcode symbology with a maximum above 0 and above the minimum; and a master number and
// references within the defined masters.
TEST(ChkKoDaRules, FirstProblemOfAnItem) {
    const ItemCase cases[] = {
        {"fresh string", GyCollect, 'A', [](TKoData &) {}, nullptr, FieldId::None},
        {"fresh signed", GyCollect, 'b', [](TKoData &) {}, nullptr, FieldId::None},
        {"no label", GyCollect, 'A', [](TKoData &i) { i.KName.clear(); },
         u"項目名を入力してください。", FieldId::KNameSE},
        {"A width 0", GyCollect, 'A', [](TKoData &i) { i.KDLen = 0; },
         u"データ保存桁数を１以上の値にしてください。", FieldId::KDLenNE},
        {"A unsaved width 0", GyCollect, 'A', [](TKoData &i) { i.KDLen = 0; i.KDSaveFlg = false; },
         u"データ桁数を１以上の値にしてください。", FieldId::KDLenNE},
        {"A max 0", GyCollect, 'B', [](TKoData &i) { i.KDMax = QStringLiteral("0"); },
         u"入力最大桁数を１以上の値にしてください。", FieldId::KDMaxNE},
        {"A max below min", GyCollect, 'C', [](TKoData &i) { i.KDMin = QStringLiteral("21"); i.KDMax = QStringLiteral("5"); },
         u"入力最大桁数を入力最小桁数より\r\n大きい値にしてください。", FieldId::KDMaxNE},
        {"A width below max", GyCollect, 'A', [](TKoData &i) { i.KDLen = 10; },
         u"データ保存桁数を入力最大桁数以上の値にしてください。", FieldId::KDLenNE},
        {"A initial value over max", GyCollect, 'A',
         [](TKoData &i) { i.KDMax = QStringLiteral("4"); i.KDefType = '1'; i.KDefDat = QStringLiteral("あいA"); },
         u"初期値の文字列を入力最大桁数以下にしてください。", FieldId::DefaultDatSE},
        {"A initial value at max", GyCollect, 'A',
         [](TKoData &i) { i.KDMax = QStringLiteral("4"); i.KDefType = '1'; i.KDefDat = QStringLiteral("あい"); },
         nullptr, FieldId::None},
        {"a empty max", GyCollect, 'a', [](TKoData &i) { i.KDMax.clear(); },
         u"入力最大値を入力してください。", FieldId::KDMaxNE},
        {"c empty min", GyItemQty, 'c', [](TKoData &i) { i.KDMin.clear(); },
         u"入力最小値を入力してください。", FieldId::KDMinNE},
        {"a width below max digits", GyCollect, 'a', [](TKoData &i) { i.KDLen = 3; i.KDMax = QStringLiteral("1000"); },
         u"データ保存桁数を入力最大値の桁数以上の値にしてください。", FieldId::KDLenNE},
        {"a width below min digits", GyCollect, 'a',
         [](TKoData &i) { i.KDLen = 3; i.KDMax = QStringLiteral("100"); i.KDMin = QStringLiteral("1000"); },
         u"データ保存桁数を入力最小値の桁数以上の値にしてください。", FieldId::KDLenNE},
        {"a max below min", GyCollect, 'a', [](TKoData &i) { i.KDMax = QStringLiteral("5"); i.KDMin = QStringLiteral("10"); },
         u"入力最大値を入力最小値より\r\n大きい値にしてください。", FieldId::KDMaxNE},
        {"a initial value sign only", GyCollect, 'a', [](TKoData &i) { i.KDefType = '1'; i.KDefDat = QStringLiteral("-"); },
         u"初期値を入力してください。", FieldId::DefaultDatSE},
        {"c initial value too long", GyCollect, 'c', [](TKoData &i) { i.KDefType = '1'; i.KDefDat = QStringLiteral("12345678"); },
         u"初期値をデータ保存桁数以下にてください。", FieldId::DefaultDatSE},
        {"b width 1", GyCollect, 'b', [](TKoData &i) { i.KDLen = 1; },
         u"データ保存桁数を２以上の値にしてください。", FieldId::KDLenNE},
        {"b max sign only", GyCollect, 'b', [](TKoData &i) { i.KDMax = QStringLiteral("+"); },
         u"入力最大値を入力してください。", FieldId::KDMaxNE},
        {"b max below min", GyCollect, 'b', [](TKoData &i) { i.KDMax = QStringLiteral("-5"); i.KDMin = QStringLiteral("+1"); },
         u"入力最大値を入力最小値より\r\n大きい値にしてください。", FieldId::KDMaxNE},
        {"b negatives in order", GyCollect, 'b', [](TKoData &i) { i.KDMax = QStringLiteral("-5"); i.KDMin = QStringLiteral("-10"); },
         nullptr, FieldId::None},
        {"b initial value too long", GyCollect, 'b',
         [](TKoData &i) { i.KDSaveFlg = false; i.KDefType = '1'; i.KDefDat = QStringLiteral("+12345678"); },
         u"初期値をデータ桁数以下にてください。", FieldId::DefaultDatSE},
        {"W bad initial date", GyCollect, 'W', [](TKoData &i) { i.KDefType = '1'; i.KDefDat = QStringLiteral("2024/13/45"); },
         u"デフォルト値を再入力してください。", FieldId::DefaultDatSE},
        {"Z good initial time", GyCollect, 'Z', [](TKoData &i) { i.KDefType = '1'; i.KDefDat = QStringLiteral("08:30"); },
         nullptr, FieldId::None},
        {"mode 6 width 0", GyBarInfo, 'a', [](TKoData &i) { i.KDLen = 0; },
         u"データ桁数を１以上の値にしてください。", FieldId::KDLenNE},
        {"no symbology", GyCollect, 'A', [](TKoData &i) { i.KDInpMode = 2; },
         u"バーコード読取を設定してください。", FieldId::BarCodeBtn},
        {"barcode max 0", GyCollect, 'A', [](TKoData &i) { i.KDInpMode = 3; i.KBar = QStringLiteral("A"); i.KBMax = 0; },
         u"バーコード読取の最大桁を\r\n１以上の値にしてください。", FieldId::BarCodeBtn},
        {"barcode max below min", GyCollect, 'A',
         [](TKoData &i) { i.KDInpMode = 2; i.KBar = QStringLiteral("A"); i.KBMax = 3; i.KBMin = 4; },
         u"バーコード読取の最大桁を\r\n最小桁より大きい値にしてください。", FieldId::BarCodeBtn},
        {"barcode check without data", GyCollect, 'A',
         [](TKoData &i) { i.KDInpMode = 2; i.KBar = QStringLiteral("A"); i.KBMax = 16; i.KBDatChk = true; i.KBCmpID = '1'; },
         u"バーコードのチェックデータを入力してください。", FieldId::BarCodeBtn},
        {"barcode check against an item", GyCollect, 'A',
         [](TKoData &i) { i.KDInpMode = 2; i.KBar = QStringLiteral("A"); i.KBMax = 16; i.KBDatChk = true; i.KBCmpID = 'a'; },
         nullptr, FieldId::None},
        {"master without a use", GyCollect, 'A', [](TKoData &i) { i.KMstFlag = true; i.KMFNo = 1; },
         u"マスター参照設定をしてください。", FieldId::MasterBtn},
        {"master number 0", GyCollect, 'A', [](TKoData &i) { i.KMstFlag = true; i.KMstChk = true; },
         u"マスター参照設定をしてください。", FieldId::MasterBtn},
        {"master beyond the defined ones", GyCollect, 'A', [](TKoData &i) { i.KMstFlag = true; i.KMFNo = 3; i.KMstChk = true; },
         u"マスター参照設定をしてください。", FieldId::MasterBtn},
        {"master set", GyCollect, 'A', [](TKoData &i) { i.KMstFlag = true; i.KMFNo = 2; i.DspQDNo = 1; },
         nullptr, FieldId::None},
        {"display beyond the master's two references", GyCollect, 'A',
         [](TKoData &i) { i.KMstFlag = true; i.KMFNo = 2; i.DspQDNo = 3; }, u"マスター参照設定をしてください。", FieldId::MasterBtn},
        {"saved reference beyond the master's", GyCollect, 'A',
         [](TKoData &i) { i.KMstFlag = true; i.KMFNo = 2; i.SaveQDNum = 1; i.QDNo[0] = 3; },
         u"マスター参照設定をしてください。", FieldId::MasterBtn},
        {"more saved references than the master has", GyCollect, 'A',
         [](TKoData &i) { i.KMstFlag = true; i.KMFNo = 2; i.SaveQDNum = 3; i.QDNo = {1, 2, 2, 0, 0}; },
         u"マスター参照設定をしてください。", FieldId::MasterBtn},
        {"saved references within the master's", GyCollect, 'A',
         [](TKoData &i) { i.KMstFlag = true; i.KMFNo = 2; i.SaveQDNum = 2; i.QDNo = {2, 1, 0, 0, 0}; }, nullptr, FieldId::None},
    };
    for (const ItemCase &c : cases) {
        SCOPED_TRACE(c.name);
        TKoData it = newItem(c.letter);
        c.setup(it);
        // masters(2) makes master numbers 1 and 2 valid, so the cases with 3 fail.
        const auto p = ChkKoDa(c.mode, masters(2), false, it);
        if (!c.text) {
            // Google Test evaluates the streamed text only when the check fails, so p->text is
            // read only when a problem is actually there.
            EXPECT_FALSE(p) << p->text.toStdString();
            continue;
        }
        // ASSERT stops the row here, so *p is never read when no problem came back.
        ASSERT_TRUE(p);
        EXPECT_EQ(*p, (TItemProblem{QString::fromUtf16(c.text), c.field}));
    }
}

// With no master defined, master number 1 is refused; with one defined, the same item passes.
TEST(ChkKoDaRules, NoMasterDefinedAtAll) {
    TKoData it = newItem('A');
    it.KMstFlag = true;
    it.KMFNo = 1;
    it.KMstChk = true;
    EXPECT_EQ(ChkKoDa(GyCollect, masters(0), false, it)->text, QStringLiteral("マスター参照設定をしてください。"));
    EXPECT_FALSE(ChkKoDa(GyCollect, masters(1), false, it));
}

// ---- The whole job set ----

TScreenTexts screenOf(const TJobSet &set) {
    TScreenTexts s;
    const TBaseSetDat &b = set.BaseSet;
    s.APOffTime = QString::number(b.APOffTime);
    s.Bar2Read = QString::number(b.Bar2Read);
    s.DspErrTime = QString::number(b.DspErrTime);
    s.BzHz = QString::number(b.BzDat[0].BzHz);
    s.BzCount = QString::number(b.BzDat[0].BzCount);
    s.BzOnTime = QString::number(b.BzDat[0].BzOnTime);
    s.BzOffTime = QString::number(b.BzDat[0].BzOffTime);
    const TGyData &job = set.GyData[0];
    const TKoData &it = job.DaKoDa[0];
    s.GyName = job.GyName;
    s.KName = it.KName;
    s.KDLen = QString::number(it.KDLen);
    s.KDMax = it.KDMax;
    s.KDMin = it.KDMin;
    return s;
}

// Predicate passed to CheckBnfDat that decides which program names have an add-in settings
// program. It compares exactly with upper-case "SCANM.PD4", and the case with "scanm.pd4" still
// gets the add-in message, so the check upper-cases names before asking.
bool listedAddIn(const QString &name) {
    return name == QStringLiteral("SCANM.PD4");
}

struct SetCase {
    const char *name;
    std::function<void(TJobSet &)> model;
    std::function<void(TScreenTexts &)> screen;
    // Expected error text; a null pointer marks a set that must pass.
    const char16_t *text;   // nullptr: passes
    // Where the check should put the focus; passing rows leave it default.
    TFocus focus;
};

// Focus fields in order: page, job index, group-list flag, item index and field; -1 marks no job
// or item.
TFocus base(FieldId f) { return {Page::Base, -1, false, -1, f}; }
TFocus job(int j, FieldId f) { return {Page::Job, j, false, -1, f}; }
TFocus data(int j, int k, FieldId f) { return {Page::Job, j, false, k, f}; }
TFocus group(int j, int k, FieldId f) { return {Page::Job, j, true, k, f}; }

// The item is built at the current count and the count is raised afterwards, so it becomes the
// last group item.
void addGroupItem(TGyData &job, char letter) {
    InitKoData(job.GrKoDa[job.GrCount], QStringLiteral("棚番"), letter);
    ++job.GrCount;
}

void addDataItem(TGyData &job, char letter) {
    InitKoData(job.DaKoDa[job.DaCount], QStringLiteral("数量"), letter);
    ++job.DaCount;
}

// The job name ends with the mode's number, so jobs of different modes get distinct names.
TGyData newJob(int mode) {
    TAddGyDat t;
    t.GyMode = mode;
    t.GyName = QStringLiteral("業務") + QString::number(mode);
    TGyData job;
    InitGyData(job, t);
    return job;
}

// CheckBnfDat reports only the first problem. Base fields on screen are checked before the job
// name, as the power-off row shows, though it clears both. Screen texts for the current job and
// item come next, then each counted job in order with its group and data items. Messages depend on
// context: mode 6 widths say data width, and numeric limits use their own wording. Jobs past
// GyCount are not read. A passing add-in needs a .PD4 name and, where a settings program exists,
// an add-in setting.
TEST(CheckBnfDatRules, StopsAtTheFirstProblemAndNamesItsPlace) {
    auto none = [](TJobSet &) {};
    auto same = [](TScreenTexts &) {};
    const SetCase cases[] = {
        {"new set", none, same, nullptr, {}},
        {"power-off empty", none, [](TScreenTexts &s) { s.APOffTime.clear(); s.GyName.clear(); },
         u"オートパワーオフ時間を入力してください。", base(FieldId::APOffTimeNE)},
        {"off time empty", none, [](TScreenTexts &s) { s.BzOffTime.clear(); },
         u"ブザー休止時間を入力してください。", base(FieldId::BzOffTimeNE)},
        {"job name on screen empty", [](TJobSet &s) { s.GyCount = 2; },
         [](TScreenTexts &s) { s.TmpGyNo = 1; s.GyName.clear(); }, u"業務名を入力してください。", job(1, FieldId::GNameSE)},
        {"label on screen empty", [](TJobSet &s) { addGroupItem(s.GyData[0], 'A'); },
         [](TScreenTexts &s) { s.shown.TmpGrFlg = true; s.KName.clear(); }, u"項目名表示文字列を入力してください。",
         group(0, 0, FieldId::KNameSE)},
        {"current item beyond its list", none,
         [](TScreenTexts &s) { s.shown = {true, 0, 4}; s.KName.clear(); }, u"項目名表示文字列を入力してください。",
         data(0, 0, FieldId::KNameSE)},
        {"width on screen empty", none, [](TScreenTexts &s) { s.KDLen.clear(); },
         u"データ保存桁数を入力してください。", data(0, 0, FieldId::KDLenNE)},
        {"width on screen empty, mode 6", [](TJobSet &s) { s.GyData[0] = newJob(GyBarInfo); },
         [](TScreenTexts &s) { s.KDLen.clear(); }, u"データ桁数を入力してください。", data(0, 0, FieldId::KDLenNE)},
        {"string max on screen empty", none, [](TScreenTexts &s) { s.KDMax.clear(); },
         u"入力最大桁数を入力してください。", data(0, 0, FieldId::KDMaxNE)},
        {"string min on screen empty", none, [](TScreenTexts &s) { s.KDMin.clear(); },
         u"入力最小桁数を入力してください。", data(0, 0, FieldId::KDMinNE)},
        {"number max on screen empty", [](TJobSet &s) { s.GyData[0] = newJob(GyItemQty); },
         [](TScreenTexts &s) { s.shown.TmpDaNo = 1; s.KDMax.clear(); }, u"入力制限の最大値を入力してください。", data(0, 1, FieldId::KDMaxNE)},
        {"number min on screen empty", [](TJobSet &s) { s.GyData[0].DaKoDa[0] = newItem('c'); },
         [](TScreenTexts &s) { s.KDMin.clear(); }, u"入力制限の最小値を入力してください。", data(0, 0, FieldId::KDMinNE)},
        {"second job without a name", [](TJobSet &s) { s.GyCount = 2; s.GyData[1].GyName.clear(); }, same,
         u"業務名を入力してください。", job(1, FieldId::GNameSE)},
        {"save file without saved field", [](TJobSet &s) { s.GyData[0].FName = QStringLiteral("D.DAT"); s.GyData[0].DaKoDa[0].KDSaveFlg = false; },
         same, u"保存項目がありません。ﾌｧｲﾙ名を削除してください。", job(0, FieldId::FNameSE)},
        {"no save file, nothing saved", [](TJobSet &s) { s.GyData[0].DaKoDa[0].KDSaveFlg = false; }, same, nullptr, {}},
        {"mode 1 quantity not saved", [](TJobSet &s) {
             s.GyData[0] = newJob(GyItemQty);
             s.GyData[0].FName = QStringLiteral("D.DAT");
             s.GyData[0].DaKoDa[1].KDSaveFlg = false;
         }, same, u"「数量」項目のデータ保存を設定してください。", data(0, 1, FieldId::KDSaveChk)},
        {"group item fails its check", [](TJobSet &s) {
             addGroupItem(s.GyData[0], 'A');
             s.GyData[0].GrKoDa[0].KDLen = 0;
         }, same, u"データ保存桁数を１以上の値にしてください。", group(0, 0, FieldId::KDLenNE)},
        {"group item moves beyond", [](TJobSet &s) {
             addGroupItem(s.GyData[0], 'A');
             s.GyData[0].GrKoDa[0].KDNext = 1;
         }, same, u"入力後移動の設定をしてください。", group(0, 0, FieldId::KDNextCB)},
        {"only a group item saved", [](TJobSet &s) {
             addGroupItem(s.GyData[0], 'A');
             s.GyData[0].FName = QStringLiteral("D.DAT");
             s.GyData[0].DaKoDa[0].KDSaveFlg = false;
         }, same, u"１つ以上のデータ項目を保存設定してください。", data(0, 0, FieldId::KDSaveChk)},
        {"data item moves beyond after a deletion", [](TJobSet &s) {
             addDataItem(s.GyData[0], 'A');
             s.GyData[0].DaKoDa[1].KDNext = 2;
         }, same, u"入力後移動の設定をしてください。", data(0, 1, FieldId::KDNextCB)},
        {"third job, second data item", [](TJobSet &s) {
             s.GyCount = 3;
             addDataItem(s.GyData[2], 'a');
             s.GyData[2].DaKoDa[1].KDMax = QStringLiteral("5");
             s.GyData[2].DaKoDa[1].KDMin = QStringLiteral("6");
         }, same, u"入力最大値を入力最小値より\r\n大きい値にしてください。", data(2, 1, FieldId::KDMaxNE)},
        {"initial date never left", [](TJobSet &s) {
             addDataItem(s.GyData[0], 'W');
             s.GyData[0].DaKoDa[1].KDefType = '1';
             s.GyData[0].DaKoDa[1].KDefDat = QStringLiteral("2024/13/45");
         }, same, u"デフォルト値を再入力してください。", data(0, 1, FieldId::DefaultDatSE)},
        {"master beyond MstCount", [](TJobSet &s) {
             s.BaseSet.MstCount = 1;
             TKoData &i = s.GyData[0].DaKoDa[0];
             i.KMstFlag = true;
             i.KMFNo = 2;
             i.KMstChk = true;
         }, same, u"マスター参照設定をしてください。", data(0, 0, FieldId::MasterBtn)},
        {"send file name empty", [](TJobSet &s) { s.GyData[0] = newJob(GySend); }, same,
         u"送信ファイル名を入力してください。", job(0, FieldId::RNameSE)},
        {"receive file name empty", [](TJobSet &s) { s.GyData[0] = newJob(GyRemote); }, same,
         u"受信ファイル名を入力してください。", job(0, FieldId::RNameSE)},
        {"program name empty", [](TJobSet &s) { s.GyData[0] = newJob(GyAddIn); }, same,
         u"プログラムファイル名を入力してください。", job(0, FieldId::PNameSE)},
        {"program name not .PD4", [](TJobSet &s) {
             s.GyData[0] = newJob(GyAddIn);
             s.GyData[0].PName = QStringLiteral("PROG.EXE");
         }, same, u"プログラムファイル名を再入力してください。", job(0, FieldId::PNameSE)},
        {"add-in not set", [](TJobSet &s) {
             s.GyData[0] = newJob(GyAddIn);
             s.GyData[0].PName = QStringLiteral("scanm.pd4");
         }, same, u"アドインプログラムの設定をしてください。", job(0, FieldId::AddInBtn)},
        {"add-in without a settings program", [](TJobSet &s) {
             s.GyData[0] = newJob(GyAddIn);
             s.GyData[0].PName = QStringLiteral("OTHER.PD4");
         }, same, nullptr, {}},
        {"unused slots are not read", [](TJobSet &s) { s.GyData[1].GyName.clear(); }, same, nullptr, {}},
    };
    for (const SetCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a new set, so only its own model and screen changes can cause a
        // problem.
        TJobSet set = newJobSet();
        c.model(set);
        // The screen is built after the model change, so it matches the model except for the
        // screen change that follows.
        TScreenTexts screen = screenOf(set);
        c.screen(screen);
        const TCheckResult r = CheckBnfDat(set, screen, listedAddIn);
        if (!c.text) {
            // On failure the unexpected problem text is printed.
            EXPECT_TRUE(r.ok()) << r.text.toStdString();
            continue;
        }
        // Every refusal of the set check shares one caption.
        EXPECT_EQ(r.caption, QStringLiteral("入力エラー"));
        EXPECT_EQ(r.text, QString::fromUtf16(c.text));
        EXPECT_EQ(r.focus, c.focus);
    }
}

// A passing check also rewrites the set: save, receive and program file names are upper-cased, and
// job 0 gets its terminal record layout with one field 20 wide from its default data item. The
// add-in job passes because AddInCount is 1 for a listed program.
TEST(CheckBnfDatRules, UpperCasesFileNamesAndLaysOutRecords) {
    TJobSet set = newJobSet();
    set.GyCount = 3;
    set.GyData[0].FName = QStringLiteral("data.dat");
    set.GyData[1] = newJob(GyReceive);
    set.GyData[1].RName = QStringLiteral("mst.dat");
    set.GyData[2] = newJob(GyAddIn);
    set.GyData[2].PName = QStringLiteral("scanm.pd4");
    set.GyData[2].AddInCount = 1;
    const TCheckResult r = CheckBnfDat(set, screenOf(set), listedAddIn);
    ASSERT_TRUE(r.ok()) << r.text.toStdString();
    EXPECT_EQ(set.GyData[0].FName, QStringLiteral("DATA.DAT"));
    EXPECT_EQ(set.GyData[0].TermFileFld.Count, 1);
    EXPECT_EQ(set.GyData[0].TermFileFld.Width[0], 20);
    EXPECT_EQ(set.GyData[1].RName, QStringLiteral("MST.DAT"));
    EXPECT_EQ(set.GyData[2].PName, QStringLiteral("SCANM.PD4"));
}

} // namespace
