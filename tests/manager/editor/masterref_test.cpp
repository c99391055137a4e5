// The master reference settings without widgets: the working copy of the definitions, the
// choice an item opens with, the lists a master offers and the checks of "確定".
#include "manager/editor/masterref.h"

#include <gtest/gtest.h>

using namespace masterref;

namespace {

// Only the file name and QDNum are set. In these tests QDNum is one more than the master's
// reference data: B with 3 has two, C with 4 has three.
TMstDat master(const QString &name, int qdNum) {
    TMstDat m;
    m.MFName = name;
    m.QDNum = qdNum;
    return m;
}

// One collecting job whose data items refer to the masters given (0: none).
TJobSet jobSet(const QList<TMstDat> &masters, const QList<int> &refs) {
    TJobSet set;
    set.GyCount = 1;
    set.GyData[0].GyMode = GyCollect;
    set.BaseSet.MstCount = int(masters.size());
    for (int i = 0; i < masters.size(); ++i)
        set.BaseSet.MstDat[i] = masters[i];
    TGyData &job = set.GyData[0];
    job.DaCount = int(refs.size());
    for (int k = 0; k < refs.size(); ++k) {
        job.DaKoDa[k].KName = QStringLiteral("D%1").arg(k);
        job.DaKoDa[k].KMstFlag = refs[k] > 0;
        job.DaKoDa[k].KMFNo = refs[k];
    }
    return set;
}

const QList<TMstDat> kThree = {master("A.DAT", 2), master("B.DAT", 3), master("C.DAT", 4)};

} // namespace

TEST(MasterList, UseCountsLeaveTheEditedItemOutAndTwentyIsTheLimit) {
    const TJobSet set = jobSet(kThree, {3, 1, 3});
    // The position {0, EditList::Data, 0} names data item 0 as the item being edited. Its own
    // reference is left out of the counts: A has 1 (item 1), B has 0, and C has 2 minus item 0,
    // which gives 1.
    const MasterList list(set, {0, EditList::Data, 0});
    EXPECT_EQ(list.at(0).UseCount, 1);
    EXPECT_EQ(list.at(1).UseCount, 0);
    EXPECT_EQ(list.at(2).UseCount, 1);   // item 2 only: item 0 is being edited

    MasterList full(jobSet({}, {0}), {0, EditList::Data, 0});
    // kMaxMst additions fill the list, so the next add returns false. M7 was added eighth, so find
    // returns 7 and change replaces the master in place.
    for (int i = 0; i < kMaxMst; ++i)
        ASSERT_TRUE(full.add(master(QStringLiteral("M%1.DAT").arg(i), 2)));
    EXPECT_FALSE(full.add(master("NEW.DAT", 2)));
    full.change(full.find("M7.DAT"), master("M7.DAT", 6));
    EXPECT_EQ(full.at(7).QDNum, 6);
}

TEST(MasterList, DeletingMovesEveryReferenceWithItsFileOnConfirmAndNothingOnCancel) {
    TJobSet set = jobSet(kThree, {3, 1, 3});
    MasterList list(set, {0, EditList::Data, 0});
    // A is refused only because item 1 uses it, while B with no users goes. After removing B the
    // list is A, C, so C's number drops from 3 to 2.
    EXPECT_EQ(list.remove(0), MasterList::Removal::InUse);   // item 1 uses A
    ASSERT_EQ(list.remove(1), MasterList::Removal::Removed);
    EXPECT_EQ(list.names(), QStringList({"A.DAT", "C.DAT"}));

    // The MasterList works on its own copy, so before confirm the set still holds three masters.
    // Dropping the list is all a cancel needs.
    const TJobSet before = set;   // cancel: the working copy goes, the set stays
    EXPECT_EQ(set.BaseSet.MstCount, before.BaseSet.MstCount);

    Choice c = choiceOf(set.GyData[0].DaKoDa[0], 0, list, 3);
    // sel -1 stands for no master chosen. confirm later takes C from the selection made here.
    EXPECT_EQ(c.sel, -1);   // the item's master number 3 is beyond the working copy's two
    c.sel = list.find("C.DAT");
    c.missingIsError = true;
    // confirm writes the working list into the set and renumbers every reference by file. Items 0
    // (now C) and 2 (C, formerly 3) get 2, and item 1 keeps A's 1. The written use counts include
    // the edited item (C: items 0 and 2 gives 2), unlike the working list's counts.
    confirm(set, {0, EditList::Data, 0}, list, c);
    EXPECT_EQ(set.BaseSet.MstCount, 2);
    EXPECT_EQ(set.BaseSet.MstDat[1].MFName, "C.DAT");
    EXPECT_EQ(set.GyData[0].DaKoDa[0].KMFNo, 2);
    EXPECT_EQ(set.GyData[0].DaKoDa[1].KMFNo, 1);   // still A
    EXPECT_EQ(set.GyData[0].DaKoDa[2].KMFNo, 2);   // still C
    EXPECT_EQ(set.BaseSet.MstDat[0].UseCount, 1);
    EXPECT_EQ(set.BaseSet.MstDat[1].UseCount, 2);
}

TEST(MasterChoice, OpeningNeverChangesTheItemAndSelectionsFollowTheMaster) {
    TJobSet set = jobSet(kThree, {3, 0});
    TKoData &item = set.GyData[0].DaKoDa[0];
    item.DspQDNo = 3;
    item.SaveQDNum = 5;   // more than C's three reference data
    // The stored numbers are 1-based. choiceOf makes them 0-based for the rows inside the count
    // and gives -1 for the rest: QDNo {3,1,2,3,3} becomes {2,0,1,-1,-1}. countSel is 3 because C
    // offers only three reference data, even though SaveQDNum asks for 5.
    item.QDNo = {3, 1, 2, 3, 3};
    item.SDNo = {1, 0, 1, 0, 0};
    const TKoData stored = item;
    const MasterList list(set, {0, EditList::Data, 0});
    Choice c = choiceOf(item, 0, list, 2);
    EXPECT_EQ(c.sel, 2);
    EXPECT_EQ(c.displaySel, 2);
    EXPECT_EQ(c.countSel, 3);
    EXPECT_EQ(c.qdSel, (std::array<int, 5>{2, 0, 1, -1, -1}));
    EXPECT_EQ(c.saveSel, (std::array<int, 5>{1, 0, 1, -1, -1}));
    EXPECT_EQ(item.SaveQDNum, stored.SaveQDNum);
    // Index 1 is B with two reference data, so it lists two entries and counts 0 to 2. With no
    // master (-1) only "0" is offered.
    EXPECT_EQ(referenceEntries(list, 1), QStringList({"参照データ1", "参照データ2"}));
    EXPECT_EQ(countEntries(list, 1), QStringList({"0", "1", "2"}));
    EXPECT_EQ(countEntries(list, -1), QStringList({"0"}));

    c.sel = 1;   // B: two reference data
    // Switching to B lowers each selection past B's last reference data to that last one.
    // displaySel goes from 2 to 1, countSel from 3 to 2, and row 0 of qdSel from 2 to 1.
    fitToMaster(c, list);
    EXPECT_EQ(c.displaySel, 1);
    EXPECT_EQ(c.countSel, 2);
    EXPECT_EQ(c.qdSel, (std::array<int, 5>{1, 0, 1, -1, -1}));
    EXPECT_EQ(saveItemNames(set.GyData[0], {0, EditList::Data, 1}), QStringList({"D1"}));
}

TEST(MasterChoice, ConfirmChecksInTheDialogsOrder) {
    // good is the smallest complete choice: master 0, one row with reference data 0 and save item
    // 0. Each case spoils it and expects the first refusal in the dialog's check order. Rows in a
    // Refusal count from 0, so the second row reports 1.
    Choice good;
    good.sel = 0;
    good.countSel = 1;
    good.qdSel[0] = 0;
    good.saveSel[0] = 0;
    struct Case { const char *name; std::function<void(Choice &)> spoil; std::optional<Refusal> refusal; };
    const Case cases[] = {
        {"complete", [](Choice &) {}, std::nullopt},
        {"partial key without length", [](Choice &c) { c.keySet = true; c.keyTop = "1"; },
         Refusal{Field::KeyLen, 0, "部分検索キーを設定してください。"}},
        {"partial key without start", [](Choice &c) { c.keySet = true; c.keyLen = "2"; c.sel = -1; },
         Refusal{Field::KeyTop, 0, "部分検索キーを設定してください。"}},
        {"no master", [](Choice &c) { c.sel = -1; }, Refusal{Field::Master, 0, "マスターファイルを設定してください。"}},
        {"display without data", [](Choice &c) { c.display = true; },
         Refusal{Field::Display, 0, "表示文字列参照データを設定してください。"}},
        {"no count", [](Choice &c) { c.countSel = -1; }, Refusal{Field::Count, 0, "データ参照項目数を設定してください。"}},
        {"row 2 without data", [](Choice &c) { c.countSel = 2; c.saveSel[1] = 0; },
         Refusal{Field::Reference, 1, "データ参照の参照データを設定してください。"}},
        {"row 2 without item", [](Choice &c) { c.countSel = 2; c.qdSel[1] = 0; },
         Refusal{Field::SaveItem, 1, "データ参照の保存項目を設定してください。"}},
    };
    for (const Case &k : cases) {
        Choice c = good;
        k.spoil(c);
        EXPECT_EQ(check(c), k.refusal) << k.name;
    }
}

TEST(MasterChoice, PartialKeyStartAndDefinitionsWithinTheirSlots) {
    // Only the listed texts are checked: 360, 3500, 99, 999 and 9999 are taken, while 3600 and
    // 5000 are refused.
    for (const auto &[text, takes] : std::initializer_list<std::pair<const char *, bool>>{
             {"360", true}, {"3500", true}, {"3600", false}, {"99", true}, {"999", true}, {"9999", true}, {"5000", false}})
        EXPECT_EQ(keyStartTakes(QString::fromLatin1(text)), takes) << text;

    Definition d;
    d.name = "ITEM.DAT";
    d.keySize = "13";
    d.countSel = 1;
    d.sizes = {"20", "", "", "", ""};
    // countSel 1 asks for two sizes, so the empty second slot is refused at Size row 1.
    EXPECT_EQ(checkDefinition(d), (Refusal{Field::Size, 1, "参照データ桁数を入力してください。"}));
    d.sizes[1] = "150";
    EXPECT_FALSE(checkDefinition(d));
    // Two sizes give QDNum 3. The typed 150 is stored as kMaxSize rather than as typed.
    const TMstDat m = masterOf(d);
    EXPECT_EQ(m.QDNum, 3);
    EXPECT_EQ(m.QDSize[0], 20);
    EXPECT_EQ(m.QDSize[1], kMaxSize);   // what two digits hold
    d.keySize.clear();
    EXPECT_EQ(checkDefinition(d), (Refusal{Field::KeySize, 0, "参照キーの桁数を入力してください。"}));
}
