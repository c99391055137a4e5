/*
 * Tests BnfWriter by building job sets in memory, writing them and checking the bytes against
 * golden fixtures or against single columns of the 500-byte lines. `written` fixes the call order:
 * prepare adjusts the set in place, using the add-in list or none, and then write returns either
 * the file bytes or a JobFileError. Because prepare changes the caller's set, some tests inspect
 * the set after writing. The refusal tests call write alone, without prepare, and check the exact
 * message and caption.
 */
#include "jobsets.h"
#include "manager/jobfile/bnfreader.h"
#include "manager/jobfile/bnfwriter.h"

#include "common/sjis.h"

#include <gtest/gtest.h>

namespace {

// Turns a write error into a test failure plus an empty array, so the caller's comparisons fail
// instead of reading a JobFileError as bytes.
QByteArray written(TJobSet &set, const QDateTime &time, const std::optional<AddInList> &addIns) {
    BnfWriter::prepare(set, addIns);
    auto result = BnfWriter::write(set, time);
    if (auto *e = std::get_if<JobFileError>(&result)) {
        ADD_FAILURE() << e->message.toStdString();
        return {};
    }
    return std::get<QByteArray>(result);
}

TEST(BnfWriter, SmallSetMatchesTheGoldenFile) {
    TJobSet set = jobsets::small();
    const QByteArray bytes = written(set, jobsets::smallTime(), jobsets::addIns());
    jobsets::expectSameLines(bytes, jobsets::fixture(QStringLiteral("small.bnf")));
    // Five lines (two header lines, one group item, two data items) of 500 bytes plus CR LF each
    // give 2510 bytes.
    EXPECT_EQ(bytes.size(), 5 * 502);
}

TEST(BnfWriter, EveryModeMatchesTheGoldenFile) {
    TJobSet set = jobsets::allModes();
    const QByteArray bytes = written(set, jobsets::allModesTime(), jobsets::addIns());
    jobsets::expectSameLines(bytes, jobsets::fixture(QStringLiteral("all_modes.bnf")));
    for (const QByteArray &line : jobsets::lines(bytes))
        EXPECT_EQ(line.size(), 500);
}

// The values set in allModes() come back changed: BzHz 30 becomes 62 and 2000 becomes 2, BzOnTime
// 0 becomes 1, the group count of the mode-6 job is zeroed, and KBCmpID '2' on job 0 item 0 gives
// compare mode '3'.
TEST(BnfWriter, AdjustsTheSetAsWritten) {
    TJobSet set = jobsets::allModes();
    written(set, jobsets::allModesTime(), jobsets::addIns());
    EXPECT_EQ(set.BaseSet.BzDat[0].BzHz, 62);
    EXPECT_EQ(set.BaseSet.BzDat[1].BzHz, 2);
    EXPECT_EQ(set.BaseSet.BzDat[5].BzOnTime, 1);
    EXPECT_EQ(set.GyData[6].GrCount, 0);
    EXPECT_EQ(set.GyData[8].AddInCount, 2);
    EXPECT_EQ(set.GyData[9].AddInCount, 0);   // its program has no settings program
    EXPECT_EQ(set.GyData[0].DaKoDa[0].KBCmpMode, '3');
    EXPECT_EQ(set.GyData[0].TermFileFld.Count, 6);
}

// With no add-in list, job 9 keeps its one parameter line instead of having it dropped. That line
// is AddInData[1], inherited from job 8's template, so it starts with "P1 ".
TEST(BnfWriter, KeepsParameterLinesWhenTheAddInListCannotBeRead) {
    TJobSet set = jobsets::allModes();
    const QByteArray bytes = written(set, jobsets::allModesTime(), std::nullopt);
    EXPECT_EQ(set.GyData[9].AddInCount, 1);
    const QList<QByteArray> lines = jobsets::lines(bytes);
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines[21].mid(19, 14), QByteArray("OTHER.PD4   12"));
    EXPECT_EQ(lines[22].left(3), QByteArray("P1 "));
}

// Digits pass through except '2', which becomes '3'. An upper-case id names a group item by
// position ('A' is item 0) and a lower-case id names a data item. The mode comes from that item's
// type ('a'→1, 'W'→2, 'Y'→4, 'Z'→5). An id that points at the item itself, at a later item or at a
// missing item gives '0'.
TEST(BnfWriter, CompareModeFollowsTheReferencedItem) {
    struct Case { bool group; int index; char id; char expected; };
    const Case cases[] = {
        {false, 2, '0', '0'}, {false, 2, '1', '1'}, {false, 2, '2', '3'}, {false, 2, '3', '3'},
        {false, 2, 'A', '1'},   // group item 0: type a
        {false, 2, 'B', '2'},   // group item 1: type W
        {false, 2, 'C', '0'},   // no group item 2
        {false, 2, 'a', '4'},   // data item 0: type Y
        {false, 2, 'b', '5'},   // data item 1: type Z
        {false, 2, 'c', '0'},   // itself
        {false, 1, 'b', '0'},   // itself, not before
        {true, 1, 'A', '1'},
        {true, 1, 'B', '0'},    // a group item only counts when it comes before
        {true, 1, 'a', '0'},    // group items never refer to data items
        {false, 2, 'X', '0'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << c.index << c.id);
        TJobSet set = newJobSet();
        TGyData &job = set.GyData[0];
        job.GrCount = 2;
        InitKoData(job.GrKoDa[0], QStringLiteral("G0"), 'a');
        InitKoData(job.GrKoDa[1], QStringLiteral("G1"), 'W');
        job.DaCount = 3;
        InitKoData(job.DaKoDa[0], QStringLiteral("D0"), 'Y');
        InitKoData(job.DaKoDa[1], QStringLiteral("D1"), 'Z');
        InitKoData(job.DaKoDa[2], QStringLiteral("D2"), 'A');
        TKoData &item = (c.group ? job.GrKoDa : job.DaKoDa)[c.index];
        item.KDType = KdString;
        item.KBDatChk = true;
        item.KBCmpID = c.id;
        const QByteArray bytes = written(set, jobsets::smallTime(), std::nullopt);
        EXPECT_EQ(item.KBCmpMode, c.expected);
        const int line = 2 + (c.group ? c.index : 2 + c.index);
        EXPECT_EQ(jobsets::lines(bytes)[line].at(412), c.expected);
    }
}

TEST(BnfWriter, NextItemColumn) {
    TJobSet set = newJobSet();
    TGyData &job = set.GyData[0];
    job.DaCount = 3;
    for (int k = 0; k < 3; ++k)
        InitKoData(job.DaKoDa[k], QStringLiteral("D"), 'A');
    // KDNext 1 on item 0 skips item 1 and names item 2. On item 1 the same skip would pass the
    // last item, so it is written as '0'.
    job.DaKoDa[0].KDNext = 1;   // skips item 1: goes to item 2
    job.DaKoDa[1].KDNext = 1;   // past the last item
    const QList<QByteArray> lines = jobsets::lines(written(set, jobsets::smallTime(), std::nullopt));
    EXPECT_EQ(lines[2].at(131), '2');
    EXPECT_EQ(lines[3].at(131), '0');
    EXPECT_EQ(lines[4].at(131), '0');
}

// Each case puts one field of a fresh set out of the file's range. write must refuse it with a
// message that names where the field sits (basic settings, master, job number and name, item
// number and name), the field and the value, under the fixed caption.
TEST(BnfWriter, RefusesWhatTheFileCannotHold) {
    struct Case { const char *name; void (*change)(TJobSet &); const char16_t *message; };
    const Case cases[] = {
        {"master size of 120 in a two-digit field",
         [](TJobSet &s) { s.BaseSet.MstCount = 1; s.BaseSet.MstDat[0].MFName = QStringLiteral("ITEM.DAT");
                          s.BaseSet.MstDat[0].QDSize[2] = 120; },
         u"マスター1「ITEM.DAT」: 参照データ３桁数「120」は 2 桁に収まりません。"},
        {"character without a CP932 form",
         [](TJobSet &s) { s.GyData[0].GyName = QStringLiteral("A😀"); },
         u"業務1「A😀」: 業務名に使用できない文字「😀」があります。"},
        {"item label with an unmappable character",
         [](TJobSet &s) { s.GyData[0].DaKoDa[0].KName = QStringLiteral("x\u00e9"); },
         u"業務1「新しい業務」 データ項目1「x\u00e9」: 項目名に使用できない文字「\u00e9」があります。"},
        {"line break in a parameter line",
         [](TJobSet &s) { s.GyData[0].GyMode = GyAddIn; s.GyData[0].AddInCount = 1;
                          s.GyData[0].AddInData[1] = "A\nB"; },
         u"業務1「新しい業務」 アドインプログラム設定1行目: 改行文字は書き込めません。"},
        {"line break in a text field",
         [](TJobSet &s) { s.GyData[0].DaKoDa[0].KDefDat = QStringLiteral("1\r2"); },
         u"業務1「新しい業務」 データ項目1「新しいデータ項目」: 改行文字は書き込めません。"},
        {"limit longer than its field",
         [](TJobSet &s) { s.GyData[0].DaKoDa[0].KDMax = QStringLiteral("1234567890123"); },
         u"業務1「新しい業務」 データ項目1「新しいデータ項目」: 最大桁数「1234567890123」は 12 桁に収まりません。"},
        {"limits of a number item are values",
         [](TJobSet &s) { s.GyData[0].DaKoDa[0].KDType = KdSigned;
                          s.GyData[0].DaKoDa[0].KDMin = QStringLiteral("-1234567890123"); },
         u"業務1「新しい業務」 データ項目1「新しいデータ項目」: 最小値「-1234567890123」は 12 桁に収まりません。"},
        {"width of an item not saved",
         [](TJobSet &s) { s.GyData[0].DaKoDa[0].KDSaveFlg = false; s.GyData[0].DaKoDa[0].KDLen = 12345; },
         u"業務1「新しい業務」 データ項目1「新しいデータ項目」: データ桁数「12345」は 4 桁に収まりません。"},
        {"no data item",
         [](TJobSet &s) { s.GyData[0].DaCount = 0; },
         u"業務1「新しい業務」: データ項目数「0」が範囲外です。"},
        {"more than ten group items",
         [](TJobSet &s) { s.GyData[0].GrCount = 11; },
         u"業務1「新しい業務」: グループ項目数「11」が範囲外です。"},
        {"job count of 21", [](TJobSet &s) { s.GyCount = 21; }, u"業務設定: 業務数「21」が範囲外です。"},
        {"negative number", [](TJobSet &s) { s.BaseSet.APOffTime = -1; },
         u"基本設定: ｵｰﾄﾊﾟﾜｰｵﾌ時間「-1」は 3 桁に収まりません。"},
        {"notification setting", [](TJobSet &s) { s.BaseSet.BzDat[2].BzCount = 100; },
         u"基本設定 通知設定「バーコード読取ＯＫ」: 鳴動回数「100」は 2 桁に収まりません。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TJobSet set = newJobSet();
        c.change(set);
        auto result = BnfWriter::write(set, jobsets::smallTime());
        ASSERT_TRUE(std::holds_alternative<JobFileError>(result));
        const JobFileError &e = std::get<JobFileError>(result);
        EXPECT_EQ(e.message, QString::fromUtf16(c.message));
        EXPECT_EQ(e.caption, QStringLiteral("入力エラー"));
    }
}

// "A" plus eleven two-byte characters is 23 bytes for a 22-byte field at column 1. The last
// character is dropped whole, leaving 21 bytes and one space of padding, never a split byte.
TEST(BnfWriter, CutsLongTextsOnCharacterBoundaries) {
    TJobSet set = newJobSet();
    set.GyData[0].DaKoDa[0].KName = QStringLiteral("A") + QString(11, u'品');   // 23 bytes into 22
    const QList<QByteArray> lines = jobsets::lines(written(set, jobsets::smallTime(), std::nullopt));
    EXPECT_EQ(lines[2].mid(1, 22), *sjis::encode(QStringLiteral("A") + QString(10, u'品')) + " ");
}

} // namespace
