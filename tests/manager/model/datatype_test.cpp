/*
 * Checks the job-data model: the defaults that newJobSet, InitKoData and InitGyData fill in, the
 * letter/index code tables, the ProtocolList built from two communication program names, the
 * record layout GetTermFld derives, the screen line and page counts, and applyModeRules. Jobs are
 * usually built by InitGyData first and then edited field by field, so each test pins down what
 * the initialisers leave behind. The jobOf and layout helpers turn a Shape row into a job and its
 * expected TTermFileFld, which the layout test compares field by field after GetTermFld.
 */
#include "manager/model/datatype.h"

#include <gtest/gtest.h>

namespace {

TEST(NewJobSet, BaseSettingsHaveTheirDefaults) {
    const TJobSet set = newJobSet();
    const TBaseSetDat &b = set.BaseSet;
    EXPECT_EQ(set.GyCount, 1);
    EXPECT_FALSE(set.ChangeFlag);
    EXPECT_TRUE(set.ComPrg1.isEmpty());
    EXPECT_TRUE(set.ComPrg2.isEmpty());
    EXPECT_EQ(b.APOffTime, 30);
    EXPECT_EQ(b.Bar2Read, 30);
    EXPECT_EQ(b.BarSMode, 0);
    EXPECT_EQ(b.DspErrTime, 20);
    EXPECT_EQ(b.DataFtp, 1);
    EXPECT_EQ(b.SendDel, 0);
    EXPECT_TRUE(b.SubMenu);
    EXPECT_TRUE(b.ShoriMenu);
    EXPECT_TRUE(b.EditMode);
    // Each row holds the expected BzHz, BzCount, BzOnTime and BzOffTime, in that order, for one of
    // the ten BzDat entries.
    const int bz[10][4] = {{1, 1, 1, 1}, {2, 3, 1, 1}, {1, 1, 1, 1}, {2, 3, 1, 1}, {1, 1, 3, 1},
                           {2, 5, 1, 1}, {1, 1, 4, 1}, {2, 7, 1, 1}, {1, 1, 2, 1}, {2, 3, 1, 1}};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.BzDat[i].BzHz, bz[i][0]);
        EXPECT_EQ(b.BzDat[i].BzCount, bz[i][1]);
        EXPECT_EQ(b.BzDat[i].BzOnTime, bz[i][2]);
        EXPECT_EQ(b.BzDat[i].BzOffTime, bz[i][3]);
        EXPECT_TRUE(b.WavFile[i].isEmpty());
    }
    EXPECT_EQ(b.MstCount, 0);
    // The loop covers every MstDat slot even though MstCount is 0, so slots beyond the count are
    // expected to carry the defaults too.
    for (const TMstDat &m : b.MstDat) {
        EXPECT_TRUE(m.MFName.isEmpty());
        EXPECT_EQ(m.QDNum, 1);
        EXPECT_EQ(m.KeySize, 13);
        EXPECT_EQ(m.QDSize, (std::array<int, 5>{10, 10, 10, 10, 10}));
    }
    EXPECT_EQ(b.BtDat.DevName, QStringLiteral("VAZ-1300"));
    EXPECT_EQ(b.BtDat.Mode, 0);
    EXPECT_TRUE(b.BtDat.Adr.isEmpty());
    EXPECT_EQ(b.BtDat.TimeOut, 5);
    EXPECT_EQ(b.BtDat.Security, 1);
    EXPECT_EQ(b.BtDat.PassKey, QStringLiteral("4718253906172835"));
}

TEST(NewJobSet, EverySlotIsANewJob) {
    const TJobSet set = newJobSet();
    // Every GyData slot, not just the first, is expected to be a complete new job with one data
    // item and no groups.
    for (const TGyData &job : set.GyData) {
        EXPECT_EQ(job.GyName, QStringLiteral("新しい業務"));
        EXPECT_EQ(job.GyMode, 0);
        EXPECT_FALSE(job.DspTotal);
        EXPECT_EQ(job.RcvProto, 1);
        EXPECT_EQ(job.TStamp, 0);
        EXPECT_EQ(job.TSLoc, 1);
        EXPECT_FALSE(job.AddIDChk);
        EXPECT_EQ(job.GrCount, 0);
        EXPECT_EQ(job.DaCount, 1);
        EXPECT_FALSE(job.DaAddNum);
        EXPECT_EQ(job.DaKoDa[0].KName, QStringLiteral("新しいデータ項目"));
        EXPECT_EQ(job.AddInCount, 0);
        // AddInData[0] is 468 bytes, a '0' followed by 467 spaces; entries 1 to 5 are 500 spaces
        // each and entries 6 to 9 stay empty.
        EXPECT_EQ(job.AddInData[0], "0" + QByteArray(467, ' '));
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(job.AddInData[i], QByteArray(500, ' '));
        for (int i = 6; i < 10; ++i)
            EXPECT_TRUE(job.AddInData[i].isEmpty());
    }
}

TEST(NewItem, DefaultsByType) {
    // For the letters A to C and W to Z the maximum text equals the length, while a, b and c give
    // a row of nines as long as the length.
    struct Case { char type; int size, len; const char *max; char defType; };
    const Case cases[] = {
        {'A', 0, 20, "20", '0'}, {'B', 0, 20, "20", '0'}, {'C', 0, 20, "20", '0'},
        {'a', 1, 8, "99999999", '0'}, {'b', 1, 8, "99999999", '0'}, {'c', 1, 7, "9999999", '0'},
        {'W', 1, 10, "10", '3'}, {'X', 1, 8, "8", '3'}, {'Y', 1, 5, "5", '3'}, {'Z', 1, 5, "5", '3'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        TKoData item;
        // Seeding KBChkStr checks that InitKoData clears fields that held data before, not only
        // the ones it sets to a value.
        item.KBChkStr = QStringLiteral("left over");
        InitKoData(item, QStringLiteral("品番"), c.type);
        EXPECT_EQ(item.KName, QStringLiteral("品番"));
        // KDType stores the letter's position in codes::DataType, not the letter itself.
        EXPECT_EQ(item.KDType, codes::DataType().index(c.type));
        EXPECT_EQ(item.KDSize, c.size);
        EXPECT_EQ(item.KDLen, c.len);
        EXPECT_EQ(item.KDMax, QString::fromLatin1(c.max));
        EXPECT_EQ(item.KDMin, QStringLiteral("1"));
        EXPECT_EQ(item.KDefType, c.defType);
        EXPECT_TRUE(item.KDSaveFlg);
        EXPECT_EQ(item.KDInpMode, 1);
        EXPECT_EQ(item.KNbColor, 1);
        EXPECT_EQ(item.KDbColor, 1);
        EXPECT_EQ(item.DspNX, 1);
        EXPECT_EQ(item.DspDY, 1);
        EXPECT_TRUE(item.KBChkStr.isEmpty());
        EXPECT_EQ(item.KBMax, 16);
        EXPECT_EQ(item.KBMin, 1);
        EXPECT_EQ(item.KBCmpID, '0');
        EXPECT_EQ(item.KMFKeyTop, 1);
        EXPECT_EQ(item.KMFKeyLen, 1);
        // FWDstKo counts from 0 while FWDatNo counts from 1, so slot i points at item i and data
        // number i + 1.
        for (int i = 0; i < kMaxKo; ++i) {
            EXPECT_EQ(item.FWDstKo[i], i);
            EXPECT_EQ(item.FWTop[i], 1);
            EXPECT_EQ(item.FWLength[i], 10);
            EXPECT_EQ(item.FWDatNo[i], i + 1);
        }
    }
}

TEST(NewJob, ModeOneHasTheItemAndQuantity) {
    TAddGyDat tmpl;
    tmpl.GyMode = GyItemQty;
    tmpl.DspTotal = true;
    TGyData job;
    InitGyData(job, tmpl);
    EXPECT_EQ(job.DaCount, 2);
    EXPECT_TRUE(job.DaAddNum);
    EXPECT_TRUE(job.DspTotal);
    EXPECT_EQ(job.DaKoDa[0].KName, QStringLiteral("商品コード"));
    EXPECT_EQ(job.DaKoDa[0].KDType, KdString);
    EXPECT_EQ(job.DaKoDa[0].KDLen, 20);
    EXPECT_EQ(job.DaKoDa[0].KDSize, 0);
    EXPECT_EQ(job.DaKoDa[1].KName, QStringLiteral("数量"));
    EXPECT_EQ(job.DaKoDa[1].KDType, KdSigned);
    EXPECT_EQ(job.DaKoDa[1].KDLen, 8);
    EXPECT_EQ(job.DaKoDa[1].KDSize, 1);
    EXPECT_EQ(job.DaKoDa[1].KDMax, QStringLiteral("99999999"));

    // Reinitialising the same job checks that InitGyData overwrites the count and flags left by
    // the earlier mode instead of keeping them.
    tmpl.GyMode = GyCollect;
    InitGyData(job, tmpl);
    EXPECT_FALSE(job.DspTotal);   // only mode 1 takes the total flag
    EXPECT_EQ(job.DaCount, 1);
}

TEST(CodeTables, LettersAndUnknowns) {
    // letter maps a table position to its letter and index maps a letter back; the values pin
    // exact positions, so reordering any table breaks these checks.
    EXPECT_EQ(codes::GyMode().letter(8), 'X');
    EXPECT_EQ(codes::GyMode().index('r'), 5);
    EXPECT_EQ(codes::GyMode().index('?'), 0);
    EXPECT_EQ(codes::InputMethod().index('Q'), 3);
    EXPECT_EQ(codes::TimeStampLoc().index('x'), 1);
    EXPECT_EQ(codes::TimeStampLoc().index('T'), 0);
    EXPECT_EQ(codes::BarFormat().index(';'), 3);
    EXPECT_EQ(codes::Colour().letter(4), 'b');
    // Ten entries, matching the ten BzDat rows checked in the base settings.
    EXPECT_EQ(codes::BzList().size(), 10);
}

TEST(Protocols, ListFollowsTheCommunicationPrograms) {
    // With an empty first name and a second name of "ABC", the list holds only its four base
    // entries.
    const ProtocolList fixed(QString(), QStringLiteral("ABC"));
    EXPECT_EQ(fixed.count(), 4);
    // Position 4 is past the end of this four-entry list and is expected to give '2', as position
    // -1 does below.
    EXPECT_EQ(fixed.letter(4), '2');
    EXPECT_EQ(fixed.index('Y'), 3);   // limited to the last entry
    EXPECT_EQ(fixed.index('?'), 0);

    // A second name of "COMX.PD4" adds a fifth entry captioned with that name and lettered 'Y',
    // while the first name ".PD4" adds none.
    const ProtocolList second(QStringLiteral(".PD4"), QStringLiteral("COMX.PD4"));
    ASSERT_EQ(second.count(), 5);
    EXPECT_EQ(second.at(4).caption, QStringLiteral("COMX.PD4"));
    EXPECT_EQ(second.letter(4), 'Y');

    const ProtocolList both(QStringLiteral("A.PD4"), QStringLiteral("B.PD4"));
    // With both names the added entries sit at 4 ('X') and 5 ('Y').
    EXPECT_EQ(both.count(), 6);
    EXPECT_EQ(both.index('X'), 4);
    EXPECT_EQ(both.index('Y'), 5);
    EXPECT_EQ(both.letter(-1), '2');
}

// A job shape for the layout table: saved widths of group and data items (0 = not saved).
struct Shape {
    const char *name;
    int mode;
    // TStamp and TSLoc: in the rows, stamp 1 gives one field of width 10, 2 one of width 8 and 3
    // both; location 0 puts them at the front, 1 at the end.
    int stamp, loc;
    // Copied into AddIDChk; when set, the layout gains a field of width 4.
    bool htNo;
    std::vector<int> groups, datas;
    TTermFileFld expected;
};

TGyData jobOf(const Shape &s) {
    TGyData job;
    InitGyData(job, TAddGyDat());
    job.GyMode = s.mode;
    job.TStamp = s.stamp;
    job.TSLoc = s.loc;
    job.AddIDChk = s.htNo;
    job.GrCount = int(s.groups.size());
    job.DaCount = int(s.datas.size());
    for (size_t k = 0; k < s.groups.size(); ++k) {
        InitKoData(job.GrKoDa[k], QStringLiteral("G%1").arg(k), 'A');
        // Unsaved items still get a length of 3, so a 3 showing up in the layout would mean
        // GetTermFld counted an unsaved item.
        job.GrKoDa[k].KDLen = s.groups[k] ? s.groups[k] : 3;
        job.GrKoDa[k].KDSaveFlg = s.groups[k] != 0;
    }
    for (size_t k = 0; k < s.datas.size(); ++k) {
        InitKoData(job.DaKoDa[k], QStringLiteral("D%1").arg(k), 'A');
        job.DaKoDa[k].KDLen = s.datas[k] ? s.datas[k] : 3;
        job.DaKoDa[k].KDSaveFlg = s.datas[k] != 0;
    }
    return job;
}

// Widths and field numbers are given in field order; any slot not listed keeps the value a
// default-constructed TTermFileFld has.
TTermFileFld layout(int count, std::vector<int> widths, int htNo, int gTop, int gCnt,
                    std::vector<int> gNo, int dTop, int dCnt, std::vector<int> dNo, int ts) {
    TTermFileFld f;
    f.Count = count;
    for (size_t i = 0; i < widths.size(); ++i)
        f.Width[i] = widths[i];
    f.HtNoFldNo = htNo;
    f.GKTopFldNo = gTop;
    f.GKFldCnt = gCnt;
    for (size_t i = 0; i < gNo.size(); ++i)
        f.GKFldNo[i] = gNo[i];
    f.DKTopFldNo = dTop;
    f.DKFldCnt = dCnt;
    for (size_t i = 0; i < dNo.size(); ++i)
        f.DKFldNo[i] = dNo[i];
    f.TSFldNo = ts;
    return f;
}

TEST(GetTermFld, LayoutForJobShapes) {
    // Ten widths of 5, used for both groups and data items, giving 20 item fields.
    const std::vector<int> twenty(10, 5);
    // First row traced: field 1 is the terminal number of width 4, field 2 the group of 13 and
    // field 3 the saved data item of 20; the unsaved data item gets field number 0 and is not
    // counted, and the stamp takes fields 4 and 5 (widths 10 and 8), so TSFldNo is 4 and Count is
    // 5.
    const Shape shapes[] = {
        {"stamp3 last, terminal number, one group, second data item unsaved", 0, 3, 1, true, {13}, {20, 0},
         layout(5, {4, 13, 20, 10, 8}, 1, 2, 1, {2}, 3, 1, {3, 0}, 4)},
        {"data items only, no stamp", 0, 0, 1, false, {}, {20},
         layout(1, {20}, 0, 1, 0, {}, 1, 1, {1}, 0)},
        {"date first", 0, 1, 0, false, {7}, {9}, layout(3, {10, 7, 9}, 0, 2, 1, {2}, 3, 1, {3}, 1)},
        {"time first with terminal number", 1, 2, 0, true, {}, {20, 8},
         layout(4, {8, 4, 20, 8}, 2, 3, 0, {}, 3, 2, {3, 4}, 1)},
        {"date and time first", 0, 3, 0, false, {0, 6}, {5},
         layout(4, {10, 8, 6, 5}, 0, 3, 1, {0, 3}, 4, 1, {4}, 1)},
        {"time last, nothing saved", 6, 2, 1, false, {}, {0}, layout(1, {8}, 0, 1, 0, {}, 1, 0, {0}, 1)},
        {"the widest record", 0, 3, 1, true, twenty, twenty,
         layout(23, {4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 10, 8}, 1, 2, 10,
                {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 12, 10, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, 22)},
    };
    // Other rows show that a leading stamp comes before the terminal number, and that a top field
    // number still points at the next free field when its count is 0, as with GKTopFldNo 1 and no
    // groups.
    for (const Shape &s : shapes) {
        SCOPED_TRACE(s.name);
        TGyData job = jobOf(s);
        GetTermFld(job);
        const TTermFileFld &f = job.TermFileFld;
        const TTermFileFld &e = s.expected;
        EXPECT_EQ(f.Count, e.Count);
        // Width, GKFldNo and DKFldNo are compared as whole arrays, so slots past the used fields
        // must also match the untouched slots of the expected layout.
        EXPECT_EQ(f.Width, e.Width);
        EXPECT_EQ(f.HtNoFldNo, e.HtNoFldNo);
        EXPECT_EQ(f.GKTopFldNo, e.GKTopFldNo);
        EXPECT_EQ(f.GKFldCnt, e.GKFldCnt);
        EXPECT_EQ(f.GKFldNo, e.GKFldNo);
        EXPECT_EQ(f.DKTopFldNo, e.DKTopFldNo);
        EXPECT_EQ(f.DKFldCnt, e.DKFldCnt);
        EXPECT_EQ(f.DKFldNo, e.DKFldNo);
        EXPECT_EQ(f.TSFldNo, e.TSFldNo);
    }
}

TEST(GetTermFld, LabelsOnlyForItemFields) {
    // The date stamp and terminal number take fields 1 and 2, G0 field 3 and D0 field 4; KName is
    // indexed by field number minus one and only item fields carry a label.
    Shape s{"", 0, 1, 0, true, {4}, {6}, {}};
    TGyData job = jobOf(s);
    GetTermFld(job);
    EXPECT_TRUE(job.TermFileFld.KName[0].isEmpty());
    EXPECT_TRUE(job.TermFileFld.KName[1].isEmpty());
    EXPECT_EQ(job.TermFileFld.KName[2], QStringLiteral("G0"));
    EXPECT_EQ(job.TermFileFld.KName[3], QStringLiteral("D0"));
}

TEST(ScreenLines, LinesPerItem) {
    struct Case { int type; int size; const char *max; int mode; bool total; bool group; int lines; };
    // Strings are expected at 20 characters a line (21 gives 2 lines) and digit types at 10 (81
    // gives 9); with mode 1, DspTotal set and a data item, 161 characters give 8 lines instead of
    // 9. KdSigned, KdDateLong and a non-numeric maximum each expect one line.
    const Case cases[] = {
        {KdString, 0, "20", 0, false, false, 1},
        {KdString, 0, "21", 0, false, false, 2},
        {KdString, 0, "160", 0, false, false, 8},
        {KdString, 0, "161", 0, false, false, 9},
        {KdString, 0, "161", 1, true, false, 8},
        {KdString, 0, "161", 1, true, true, 9},
        {KdString, 0, "161", 1, false, false, 9},
        {KdDigits, 1, "10", 0, false, false, 1},
        {KdDigits, 1, "11", 0, false, false, 2},
        {KdDigitsZero, 1, "80", 0, false, false, 8},
        {KdDigitsZero, 1, "81", 0, false, false, 9},
        {KdString, 0, "abc", 0, false, false, 1},
        {KdSigned, 1, "99999999", 0, false, false, 1},
        {KdDateLong, 1, "500", 0, false, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.max << " mode " << c.mode);
        TGyData job;
        job.GyMode = c.mode;
        job.DspTotal = c.total;
        TKoData item;
        // InitKoData with 'A' supplies every other field; only type, size and maximum vary per
        // case.
        InitKoData(item, QStringLiteral("X"), 'A');
        item.KDType = c.type;
        item.KDSize = c.size;
        item.KDMax = QString::fromLatin1(c.max);
        EXPECT_EQ(itemDataLines(job, item, c.group), c.lines);
    }
}

TEST(ScreenLines, PageStart) {
    TGyData job;
    InitGyData(job, TAddGyDat());
    const char *maxima[] = {"20", "20", "40", "20", "20"};   // 1, 1, 2, 1, 1 lines
    job.DaCount = 5;
    for (int k = 0; k < 5; ++k) {
        InitKoData(job.DaKoDa[k], QStringLiteral("D"), 'A');
        job.DaKoDa[k].KDMax = QString::fromLatin1(maxima[k]);
    }
    // GetDaPage returns the page that holds the given item and records each item's data lines in
    // DaPgKoYn, zero for unused slots; the sums in the comments below add one line per item, e.g.
    // 1+1+2+1+1 plus five is 11.
    EXPECT_EQ(GetDaPage(job, 4), 1);
    EXPECT_EQ(job.DaPgKoYn, (std::array<int, 10>{1, 1, 2, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GetDaPage(job, 3), 0);
    job.GyMode = GyBarInfo;   // 12 lines: items 0-4 need 11
    EXPECT_EQ(GetDaPage(job, 4), 0);
    job.GyMode = GyItemQty;
    job.DspTotal = true;      // 10 lines: items 1-4 need 9
    EXPECT_EQ(GetDaPage(job, 4), 1);
    job.DaKoDa[1].KDMax = QStringLiteral("40");   // items 1-4 now need 10
    EXPECT_EQ(GetDaPage(job, 4), 2);
    job.DspTotal = false;
    EXPECT_EQ(GetDaPage(job, 4), 1);
    // A job with no group items gives -1 rather than a page number.
    EXPECT_EQ(GetGrPage(job, 0), -1);
    job.GrCount = 6;
    for (int k = 0; k < 6; ++k)
        InitKoData(job.GrKoDa[k], QStringLiteral("G"), 'A');
    EXPECT_EQ(GetGrPage(job, 5), 1);   // group pages hold 12 lines: 5 items of 2 lines
}

TEST(ModeRules, ItemQuantityAndBarcodeInfo) {
    TGyData job;
    TAddGyDat tmpl;
    InitGyData(job, tmpl);
    job.GyMode = GyItemQty;
    job.DaKoDa[0].KDType = KdTime;
    job.DaKoDa[0].KDNext = 3;
    TKoSelect shown{true, 1, 4};
    // Both overloads are called; afterwards the data items follow the item-and-quantity form and
    // the selection passed in is changed as well.
    applyModeRules(job);
    applyModeRules(job, shown);
    EXPECT_EQ(job.DaCount, 2);
    EXPECT_EQ(job.DaKoDa[0].KDType, KdString);
    EXPECT_EQ(job.DaKoDa[0].KDNext, 0);
    EXPECT_EQ(job.DaKoDa[1].KName, QStringLiteral("数量"));
    EXPECT_EQ(job.DaKoDa[1].KDType, KdSigned);
    // The selection's first and last members are cleared while the middle 1 is kept.
    EXPECT_EQ(shown, (TKoSelect{false, 1, 0}));
    // The item code may skip the quantity, as the file holds it; the quantity is the last item.
    job.DaKoDa[0].KDNext = 1;
    job.DaKoDa[1].KDNext = 1;
    applyModeRules(job);
    EXPECT_EQ(job.DaKoDa[0].KDNext, 1);
    EXPECT_EQ(job.DaKoDa[1].KDNext, 0);

    // Switching the same job to GyBarInfo drops its group items and forces item 0 back to a
    // string.
    job.GyMode = GyBarInfo;
    job.GrCount = 3;
    job.DaKoDa[0].KDType = KdAmount;
    job.DaCount = 3;
    job.DaKoDa[2].KDNext = 2;
    applyModeRules(job);
    EXPECT_EQ(job.GrCount, 0);
    EXPECT_EQ(job.DaKoDa[0].KDType, KdString);
    // Mode 6 files hold no move: every item goes on to the next.
    EXPECT_EQ(job.DaKoDa[0].KDNext, 0);
    EXPECT_EQ(job.DaKoDa[2].KDNext, 0);
}

} // namespace
