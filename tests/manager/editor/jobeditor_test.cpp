/*
 * Exercises JobEditor, the model behind the job-set editor window, without widgets. It covers
 * toolbar and page-button enabling, caption and flag changes across new, save, close and open, and
 * the job and item lists' add, delete, cut, copy, insert, overwrite and drag operations with their
 * bounded clipboards. Helpers build editors with numbered jobs and items, so list order can be
 * checked by name. Master-file use counts are checked after list edits, and the last test covers
 * how a chosen save path gets its bnf extension.
 */
#include "manager/editor/jobeditor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An open editor holding jobs named J0, J1, ... in mode 0.
JobEditor editorWithJobs(int count) {
    // newSet creates job 0, which is renamed here. Each further addJob appends a job and marks a
    // change, so the editor is reset to job 0 and the flag is cleared so that tests start
    // unchanged.
    JobEditor e;
    e.newSet();
    e.currentJob().GyName = QStringLiteral("J0");
    for (int i = 1; i < count; ++i) {
        TAddGyDat t;
        t.GyName = QStringLiteral("J%1").arg(i);
        e.addJob(t);
    }
    e.selectJob(0);
    e.set().ChangeFlag = false;
    return e;
}

QStringList jobNames(const JobEditor &e) {
    QStringList names;
    for (int i = 0; i < e.GyCount(); ++i)
        names << e.set().GyData[i].GyName;
    return names;
}

// The current job given data items named D0, D1, ... (and group items G0, ...).
void fillItems(JobEditor &e, int groups, int data) {
    // Writes the arrays and counts directly, bypassing the editor, so neither ChangeFlag nor any
    // master use count is touched.
    TGyData &job = e.currentJob();
    for (int i = 0; i < groups; ++i)
        InitKoData(job.GrKoDa[i], QStringLiteral("G%1").arg(i), 'A');
    for (int i = 0; i < data; ++i)
        InitKoData(job.DaKoDa[i], QStringLiteral("D%1").arg(i), 'A');
    job.GrCount = groups;
    job.DaCount = data;
}

QStringList itemNames(JobEditor &e, EditList list) {
    QStringList names;
    for (int i = 0; i < e.itemCount(list); ++i)
        names << e.item(list, i).KName;
    return names;
}

TEST(JobEditorState, ClosedEnablesOnlyNewOpenReceiveAndEnd) {
    // A default-constructed editor has no set open.
    JobEditor e;
    EXPECT_FALSE(e.EditFlag());
    EXPECT_EQ(e.caption(), QStringLiteral("業務設定"));
    const EditorEnabling en = e.enabling();
    EXPECT_TRUE(en.NewTBtn && en.OpenTBtn && en.RGDatTBtn && en.EndTBtn);
    EXPECT_FALSE(en.SaveTBtn || en.SDataTBtn || en.RehearseTBtn || en.SGDatTBtn || en.CloseTBtn || en.pages || en.jobSide);
    EXPECT_FALSE(en.GyNewBtn || en.GyDelBtn || en.GrNewBtn || en.GrDelBtn || en.DaNewBtn || en.DaDelBtn);
}

TEST(JobEditorState, JobPageEnablesButtonsByMode) {
    struct Case {
        int mode;
        bool layout, group, data;
    };
    // Mode 0 enables everything, mode 1 locks data items, modes 2 and 8 allow no item editing or
    // layout, and mode 6 allows only data items.
    const Case cases[] = {{0, true, true, true}, {1, true, true, false}, {2, false, false, false},
                          {6, false, false, true}, {8, false, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        JobEditor e;
        e.newSet();
        e.currentJob().GyMode = c.mode;
        // The Base page keeps the job side and every list button disabled, whatever the mode.
        e.setPage(EditPage::Base);
        EditorEnabling en = e.enabling();
        EXPECT_TRUE(en.SaveTBtn && en.SGDatTBtn && en.CloseTBtn && en.pages);
        EXPECT_FALSE(en.jobSide || en.SDataTBtn || en.GyNewBtn || en.GyDelBtn || en.GrNewBtn || en.DaNewBtn);
        e.setPage(EditPage::Job);
        en = e.enabling();
        EXPECT_TRUE(en.jobSide && en.GyNewBtn && en.GyDelBtn);
        EXPECT_EQ(en.SDataTBtn, c.layout);
        EXPECT_EQ(en.GrNewBtn, c.group);
        EXPECT_EQ(en.GrDelBtn, c.group);
        EXPECT_EQ(en.DaNewBtn, c.data);
        EXPECT_EQ(en.DaDelBtn, c.data);
    }
}

TEST(JobEditorState, TransitionsSetCaptionAndFlags) {
    JobEditor e;
    e.newSet();
    EXPECT_TRUE(e.EditFlag());
    EXPECT_FALSE(e.ChangeFlag());
    EXPECT_EQ(e.caption(), QStringLiteral("業務設定(新規作成)"));

    e.changed();
    EXPECT_TRUE(e.ChangeFlag());
    const QTemporaryDir dir;
    // A false result from save is the success case here. Saving clears ChangeFlag and puts the
    // file name in the caption.
    ASSERT_FALSE(
        e.document().save(dir.filePath(QStringLiteral("JOBS.bnf")), QDateTime::currentDateTime(), std::nullopt));
    EXPECT_FALSE(e.ChangeFlag());
    EXPECT_EQ(e.caption(), QStringLiteral("業務設定(JOBS.bnf)"));

    e.changed();
    e.close();
    EXPECT_FALSE(e.EditFlag());
    EXPECT_FALSE(e.ChangeFlag());
    EXPECT_EQ(e.caption(), QStringLiteral("業務設定"));

    TJobSet read = newJobSet();
    read.GyData[0].GyName = QStringLiteral("READ");
    read.ChangeFlag = true;
    // Opening clears ChangeFlag, even when the incoming set has it set.
    e.opened(read, QStringLiteral("業務設定受信ファイル.Bnf"));
    EXPECT_TRUE(e.EditFlag());
    EXPECT_FALSE(e.ChangeFlag());
    EXPECT_EQ(e.currentJob().GyName, QStringLiteral("READ"));
    EXPECT_EQ(e.caption(), QStringLiteral("業務設定(業務設定受信ファイル.Bnf)"));
}

TEST(JobEditorState, ChangesWhileFillingDoNotCount) {
    JobEditor e;
    e.newSet();
    {
        // Filling scopes nest, and changed() is ignored while any of them is alive. After both
        // end, the next change counts again.
        JobEditor::Filling filling(e);
        JobEditor::Filling nested(e);
        e.changed();
    }
    EXPECT_FALSE(e.ChangeFlag());
    e.changed();
    EXPECT_TRUE(e.ChangeFlag());
}

TEST(JobEditorState, OpeningEmptiesTheClipboards) {
    JobEditor e = editorWithJobs(2);
    e.copyJob();
    e.copyItem(EditList::Data);
    // Opening a set empties both the job clipboard and the item clipboard.
    e.opened(newJobSet(), QStringLiteral("A.BNF"));
    EXPECT_TRUE(e.jobClipboard().isEmpty());
    EXPECT_TRUE(e.itemClipboard().isEmpty());
}

// Each cut pushes onto a stack, and each insert pops and goes before the current job, which keeps
// its index. So J3 goes in at 1, then J2 before it, then J1, restoring the order. A fourth insert
// fails on the empty clipboard.
TEST(JobList, CutThreeThenInsertThreeRestoresInReverseOrderBeforeTheCurrentJob) {
    JobEditor e = editorWithJobs(5);
    e.selectJob(1);
    ASSERT_TRUE(e.cutJob());   // J1
    ASSERT_TRUE(e.cutJob());   // J2
    ASSERT_TRUE(e.cutJob());   // J3
    EXPECT_EQ(jobNames(e), (QStringList{"J0", "J4"}));
    EXPECT_EQ(e.TmpGyNo(), 1);
    EXPECT_TRUE(e.ChangeFlag());
    ASSERT_TRUE(e.insertJob());
    ASSERT_TRUE(e.insertJob());
    ASSERT_TRUE(e.insertJob());
    EXPECT_EQ(jobNames(e), (QStringList{"J0", "J1", "J2", "J3", "J4"}));
    EXPECT_EQ(e.TmpGyNo(), 1);
    EXPECT_TRUE(e.jobClipboard().isEmpty());
    EXPECT_FALSE(e.insertJob());
}

TEST(JobList, DeleteKeepsIndexLimitedToTheLastJobAndNeedsTwoJobs) {
    JobEditor e = editorWithJobs(3);
    e.selectJob(2);
    // Deleting the last job clamps the current index to the new last job, 1.
    ASSERT_TRUE(e.deleteJob(2));
    EXPECT_EQ(jobNames(e), (QStringList{"J0", "J1"}));
    EXPECT_EQ(e.TmpGyNo(), 1);
    // The freed slot keeps a copy of the job that was last.
    EXPECT_EQ(e.set().GyData[2].GyName, QStringLiteral("J2"));
    ASSERT_TRUE(e.deleteJob(0));
    EXPECT_EQ(jobNames(e), (QStringList{"J1"}));
    // The only remaining job can be neither deleted nor cut.
    EXPECT_FALSE(e.deleteJob(0));
    EXPECT_FALSE(e.cutJob());
    EXPECT_EQ(e.GyCount(), 1);
}

// At twenty jobs, add and insert are refused without popping the clipboard or setting ChangeFlag.
TEST(JobList, AddAndInsertDoNothingWithTwentyJobs) {
    JobEditor e = editorWithJobs(20);
    e.copyJob();
    e.set().ChangeFlag = false;
    EXPECT_FALSE(e.canAddJob());
    EXPECT_FALSE(e.addJob(TAddGyDat()));
    EXPECT_FALSE(e.insertJob());
    EXPECT_EQ(e.GyCount(), 20);
    EXPECT_EQ(e.jobClipboard().size(), 1);
    EXPECT_FALSE(e.ChangeFlag());
}

TEST(JobList, OverwriteReplacesTheCurrentJobAndPops) {
    JobEditor e = editorWithJobs(3);
    e.copyJob();   // J0
    e.selectJob(2);
    // Overwrite replaces the current job with the popped entry, and it fails once the clipboard is
    // empty.
    ASSERT_TRUE(e.overwriteJob());
    EXPECT_EQ(jobNames(e), (QStringList{"J0", "J1", "J0"}));
    EXPECT_TRUE(e.jobClipboard().isEmpty());
    EXPECT_FALSE(e.overwriteJob());
}

TEST(JobList, AddedJobComesFromTheTemplateAndBecomesCurrent) {
    JobEditor e = editorWithJobs(1);
    TAddGyDat t;
    t.GyName = QStringLiteral("QTY");
    t.GyMode = GyItemQty;
    ASSERT_TRUE(e.addJob(t));
    EXPECT_EQ(e.TmpGyNo(), 1);
    EXPECT_EQ(e.currentJob().GyName, QStringLiteral("QTY"));
    // The GyItemQty template brings two data items with it.
    EXPECT_EQ(e.currentJob().DaCount, 2);
    EXPECT_TRUE(e.ChangeFlag());
}

TEST(DropRow, FollowsTheSixteenPixelRows) {
    struct Case {
        int top, y, last, row;
    };
    // The row is top plus y divided by sixteen, limited to last. For example top 2 and y 40 give 2
    // + 2 = 4, y 200 gives 12, which is limited to 4, and y -3 stays on the top row.
    const Case cases[] = {
        {0, 0, 4, 0},     {0, 15, 4, 0},    {0, 16, 4, 1},   {0, 31, 4, 1},  {0, 48, 4, 3},
        {0, 200, 4, 4},   // below the last row: the end
        {2, 40, 19, 4},   {5, -3, 19, 5},   {0, 16 * 14 + 15, 19, 14},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(JobEditor::dropRow(c.top, c.y, c.last), c.row);
    }
}

TEST(JobList, DragFirstOfFiveOntoTheFourthRow) {
    JobEditor e = editorWithJobs(5);
    // y 53 falls in row 3. J0 is taken out and put at index 3, and the current index follows it
    // there.
    ASSERT_TRUE(e.moveJob(JobEditor::dropRow(0, 3 * 16 + 5, 4)));
    EXPECT_EQ(jobNames(e), (QStringList{"J1", "J2", "J3", "J0", "J4"}));
    EXPECT_EQ(e.TmpGyNo(), 3);
    EXPECT_TRUE(e.ChangeFlag());
}

TEST(JobList, DragBelowTheLastRowMovesToTheEndAndOntoItsOwnRowIsRefused) {
    JobEditor e = editorWithJobs(5);
    e.selectJob(1);
    // A drop far below the rows lands on the last row, 4, so J1 moves to the end.
    ASSERT_TRUE(e.moveJob(JobEditor::dropRow(0, 300, 4)));
    EXPECT_EQ(jobNames(e), (QStringList{"J0", "J2", "J3", "J4", "J1"}));
    e.set().ChangeFlag = false;
    // A drop on the job's own row is refused and leaves ChangeFlag unset.
    EXPECT_FALSE(e.moveJob(4));
    EXPECT_FALSE(e.ChangeFlag());
    ASSERT_TRUE(e.moveJob(0));
    EXPECT_EQ(jobNames(e), (QStringList{"J1", "J0", "J2", "J3", "J4"}));
}

TEST(Clipboard, KeepsTheLastTwentyEntries) {
    JobEditor e = editorWithJobs(1);
    TGyData &job = e.currentJob();
    job.DaCount = 1;
    // Twenty-one copies overflow the twenty-entry clipboard, so the oldest entry is dropped and
    // the top index stays at 19.
    for (int i = 0; i < 21; ++i) {
        job.DaKoDa[0].KName = QStringLiteral("C%1").arg(i);
        ASSERT_TRUE(e.copyItem(EditList::Data));
    }
    EXPECT_EQ(e.itemClipboard().size(), 20);
    EXPECT_EQ(e.itemClipboard().topIndex(), 19);
    QStringList popped;
    for (int i = 0; i < 20; ++i) {
        // Overwrite pops the newest entry first, so the pops run from C20 down to C1.
        ASSERT_TRUE(e.overwriteItem(EditList::Data));
        popped << e.currentItem().KName;
    }
    EXPECT_EQ(popped.first(), QStringLiteral("C20"));
    EXPECT_EQ(popped.last(), QStringLiteral("C1"));   // C0 was dropped
    EXPECT_FALSE(e.overwriteItem(EditList::Data));
}

TEST(ItemList, CutFromGroupInsertsIntoData) {
    JobEditor e = editorWithJobs(1);
    fillItems(e, 2, 2);
    e.selectItem(EditList::Group, 1);
    ASSERT_TRUE(e.cutItem(EditList::Group));
    EXPECT_EQ(itemNames(e, EditList::Group), (QStringList{"G0"}));
    e.selectItem(EditList::Data, 1);
    // The cut group item is inserted before data item 1, and the current list switches to the data
    // list.
    ASSERT_TRUE(e.insertItem(EditList::Data));
    EXPECT_EQ(itemNames(e, EditList::Data), (QStringList{"D0", "G1", "D1"}));
    EXPECT_EQ(e.currentItemList(), EditList::Data);
    EXPECT_EQ(e.currentItem().KName, QStringLiteral("G1"));
}

TEST(ItemList, DeletingTheLastGroupItemMakesTheDataItemCurrent) {
    JobEditor e = editorWithJobs(1);
    fillItems(e, 1, 3);
    e.selectItem(EditList::Data, 2);
    e.selectItem(EditList::Group, 0);
    // Emptying the group list moves the current item to the data list, keeping its own selection
    // there, D2.
    ASSERT_TRUE(e.deleteItem(EditList::Group, 0));
    EXPECT_EQ(e.itemCount(EditList::Group), 0);
    EXPECT_EQ(e.currentItemList(), EditList::Data);
    EXPECT_EQ(e.currentItem().KName, QStringLiteral("D2"));
    EXPECT_FALSE(e.deleteItem(EditList::Group, 0));
    EXPECT_FALSE(e.copyItem(EditList::Group));
}

TEST(ItemList, DataItemsNeedTwoToDeleteAndTenIsTheLimit) {
    JobEditor e = editorWithJobs(1);
    fillItems(e, 0, 2);
    e.selectItem(EditList::Data, 1);
    // After the delete the current data index clamps to 0. The last data item can be neither
    // deleted nor cut.
    ASSERT_TRUE(e.deleteItem(EditList::Data, 1));
    EXPECT_EQ(e.currentItemIndex(EditList::Data), 0);
    EXPECT_FALSE(e.deleteItem(EditList::Data, 0));
    EXPECT_FALSE(e.cutItem(EditList::Data));

    fillItems(e, 0, 10);
    e.copyItem(EditList::Data);
    // At ten data items, add and insert are both refused.
    EXPECT_FALSE(e.canAddItem(EditList::Data));
    EXPECT_FALSE(e.addItem(EditList::Data, QStringLiteral("X"), 0));
    EXPECT_FALSE(e.insertItem(EditList::Data));
    EXPECT_EQ(e.itemCount(EditList::Data), 10);
}

TEST(ItemList, AddedItemHasTheTypeDefaultsAndBecomesCurrent) {
    JobEditor e = editorWithJobs(1);
    ASSERT_TRUE(e.addItem(EditList::Group, QStringLiteral("棚"), KdDateLong));
    EXPECT_EQ(e.currentItemList(), EditList::Group);
    EXPECT_EQ(e.currentItem().KName, QStringLiteral("棚"));
    // KdDateLong brings its default length of 10.
    EXPECT_EQ(e.currentItem().KDLen, 10);
    EXPECT_TRUE(e.ChangeFlag());
}

TEST(ItemList, ModeOneDataItemsAndModeSixGroupItemsAreNotEditable) {
    JobEditor e = editorWithJobs(1);
    e.currentJob().GyMode = GyItemQty;
    e.selectJob(0);
    // GyItemQty locks the data list, so neither move nor add works on it.
    EXPECT_FALSE(e.listEditable(EditList::Data));
    EXPECT_TRUE(e.listEditable(EditList::Group));
    EXPECT_FALSE(e.moveItem(EditList::Data, 1));
    EXPECT_FALSE(e.addItem(EditList::Data, QStringLiteral("X"), 0));

    e.currentJob().GyMode = GyBarInfo;
    e.selectJob(0);
    EXPECT_FALSE(e.listEditable(EditList::Group));
    EXPECT_FALSE(e.addItem(EditList::Group, QStringLiteral("X"), 0));
    EXPECT_TRUE(e.addItem(EditList::Data, QStringLiteral("X"), 0));
}

// The item shown is the editor's, per job: it stays with its job through job changes and moves,
// a mode 1 job shows its first data item, and a second view of the same document shows its own.
TEST(ItemList, TheItemShownIsTheEditorsPerJob) {
    JobEditor e = editorWithJobs(3);
    fillItems(e, 2, 3);
    e.selectItem(EditList::Group, 1);
    e.selectJob(1);
    fillItems(e, 0, 3);
    e.selectItem(EditList::Data, 2);
    e.selectJob(0);
    EXPECT_EQ(e.shown(), (TKoSelect{true, 1, 0}));
    EXPECT_EQ(e.currentItem().KName, QStringLiteral("G1"));
    // Moving job 0 to row 2 carries its shown group selection with it.
    ASSERT_TRUE(e.moveJob(2));
    EXPECT_EQ(e.shown(), (TKoSelect{true, 1, 0}));
    e.selectJob(0);
    EXPECT_EQ(e.shown(), (TKoSelect{false, 0, 2}));
    EXPECT_EQ(e.currentItem().KName, QStringLiteral("D2"));

    e.currentJob().GyMode = GyItemQty;
    // Switching the job to GyItemQty makes it show its first data item.
    e.selectJob(0);
    EXPECT_EQ(e.shown(), (TKoSelect{false, 0, 0}));

    // A second editor over the same document starts with a default selection, and changing its job
    // leaves e's current job index alone.
    JobEditor other(e.document());
    other.selectJob(2);
    EXPECT_EQ(other.shown(), TKoSelect());
    EXPECT_EQ(e.TmpGyNo(), 0);
}

TEST(ItemList, DragMovesWithinTheList) {
    JobEditor e = editorWithJobs(1);
    fillItems(e, 0, 4);
    e.selectItem(EditList::Data, 3);
    // y 5 drops onto row 0, so D3 moves to the front and stays current.
    ASSERT_TRUE(e.moveItem(EditList::Data, JobEditor::dropRow(0, 5, 3)));
    EXPECT_EQ(itemNames(e, EditList::Data), (QStringList{"D3", "D0", "D1", "D2"}));
    EXPECT_EQ(e.currentItemIndex(EditList::Data), 0);
}

TEST(Popup, EnablingFollowsCountsAndClipboards) {
    JobEditor e = editorWithJobs(1);
    fillItems(e, 0, 1);
    PopupEnabling p = e.popup(EditList::Jobs);
    EXPECT_TRUE(p.New && p.Copy);
    EXPECT_FALSE(p.Delete || p.Cut || p.Insert || p.Overwrite);
    e.copyJob();
    p = e.popup(EditList::Jobs);
    EXPECT_TRUE(p.Insert);
    // Overwrite needs a second job, so one job plus a clipboard entry is not enough.
    EXPECT_FALSE(p.Overwrite);   // needs two jobs

    // The empty group list offers nothing to delete, cut or copy, but a copied item makes Insert
    // available there.
    p = e.popup(EditList::Group);
    EXPECT_FALSE(p.Delete || p.Cut || p.Copy || p.Insert || p.Overwrite);
    p = e.popup(EditList::Data);
    EXPECT_TRUE(p.Copy);
    EXPECT_FALSE(p.Delete || p.Cut || p.Insert || p.Overwrite);
    e.copyItem(EditList::Data);
    p = e.popup(EditList::Group);
    EXPECT_TRUE(p.Insert);
    EXPECT_FALSE(p.Overwrite);
    p = e.popup(EditList::Data);
    EXPECT_TRUE(p.Insert && p.Overwrite);
}

TEST(UseCount, FollowsCopyInsertAndDelete) {
    JobEditor e = editorWithJobs(2);
    fillItems(e, 0, 2);
    // KMFNo 3 refers to MstDat[2]. Copies and inserts add each reference they carry: the inserted
    // item makes 2, and the inserted job copy, which holds two references, makes 4. Deleting that
    // copy and one item brings the count to 1, and cutting the last one makes 0.
    TKoData &item = e.item(EditList::Data, 1);
    item.KMstFlag = true;
    item.KMFNo = 3;
    e.set().BaseSet.MstCount = 3;
    recountUseCount(e.set());
    EXPECT_EQ(e.set().BaseSet.MstDat[2].UseCount, 1);

    e.selectItem(EditList::Data, 1);
    ASSERT_TRUE(e.copyItem(EditList::Data));
    ASSERT_TRUE(e.insertItem(EditList::Data));
    EXPECT_EQ(e.set().BaseSet.MstDat[2].UseCount, 2);

    e.copyJob();
    ASSERT_TRUE(e.insertJob());
    EXPECT_EQ(e.set().BaseSet.MstDat[2].UseCount, 4);

    ASSERT_TRUE(e.deleteJob(0));
    ASSERT_TRUE(e.deleteItem(EditList::Data, 1));
    EXPECT_EQ(e.set().BaseSet.MstDat[2].UseCount, 1);
    ASSERT_TRUE(e.cutItem(EditList::Data));
    EXPECT_EQ(e.set().BaseSet.MstDat[2].UseCount, 0);
}

// Recounting first clears every count, so the stale 7 becomes 0. It then counts only references
// the file keeps.
TEST(UseCount, CountsOnlyWhatTheFileCarries) {
    TJobSet set = newJobSet();
    set.GyCount = 3;
    auto refer = [](TKoData &item, int master) {
        item.KMstFlag = true;
        item.KMFNo = master;
    };
    // Mode 6: only data item 0 carries its master reference.
    set.GyData[0].GyMode = GyBarInfo;
    set.GyData[0].DaCount = 2;
    refer(set.GyData[0].DaKoDa[0], 1);
    refer(set.GyData[0].DaKoDa[1], 1);
    // Mode 2 has no items in the file.
    set.GyData[1].GyMode = GySend;
    refer(set.GyData[1].DaKoDa[0], 1);
    // A reference beyond the twenty definitions, one with the flag off, and a group item.
    set.GyData[2].GrCount = 1;
    // The group item counts toward MstDat[1], but the reference to master 21 and the one with the
    // flag off are skipped.
    refer(set.GyData[2].GrKoDa[0], 2);
    set.GyData[2].DaCount = 2;
    refer(set.GyData[2].DaKoDa[0], 21);
    set.GyData[2].DaKoDa[1].KMFNo = 2;
    // A job beyond the count is not read.
    refer(set.GyData[3].DaKoDa[0], 1);
    set.BaseSet.MstDat[4].UseCount = 7;
    recountUseCount(set);
    EXPECT_EQ(set.BaseSet.MstDat[0].UseCount, 1);
    EXPECT_EQ(set.BaseSet.MstDat[1].UseCount, 1);
    EXPECT_EQ(set.BaseSet.MstDat[4].UseCount, 0);
}

TEST(SaveName, AppliesTheBnfExtension) {
    // The path gets .bnf when it has no extension or a bare dot, any other extension is replaced,
    // and a bnf extension in any case is kept. Only the part after the last dot of the file name
    // counts, so A.B.C becomes A.B.bnf and dots in directory names are ignored.
    const std::pair<const char *, const char *> cases[] = {
        {"/d/JOBS", "/d/JOBS.bnf"},     {"/d/JOBS.TXT", "/d/JOBS.bnf"}, {"/d/JOBS.BNF", "/d/JOBS.BNF"},
        {"/d/jobs.Bnf", "/d/jobs.Bnf"}, {"/d/JOBS.", "/d/JOBS.bnf"},    {"/d.x/JOBS", "/d.x/JOBS.bnf"},
        {"/d/A.B.C", "/d/A.B.bnf"},
    };
    for (const auto &[chosen, saved] : cases)
        EXPECT_EQ(JobSetDocument::bnfSavePath(QString::fromUtf8(chosen)), QString::fromUtf8(saved)) << chosen;
}

} // namespace
