// The master reference dialogs as the user drives them: the definitions dialog's name field and
// limits, and the reference dialog that changes nothing until it is confirmed.
#include "common/nedit.h"
#include "common/ui/masternameedit.h"
#include "common/ui/messages.h"
#include "tests/manager/editor/beeps.h"
#include "manager/editor/defmaster.h"
#include "manager/editor/setmaster.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A job set of one collecting job with two data items and n master definitions; the first item
// looks its value up in the first master.
JobEditor &editorWith(JobEditor &editor, int masters) {
    TJobSet set = newJobSet();
    TGyData &job = set.GyData[0];
    job.GyMode = GyCollect;
    job.DaCount = 2;
    InitKoData(job.DaKoDa[0], QStringLiteral("商品"), 'A');
    InitKoData(job.DaKoDa[1], QStringLiteral("数量"), 'b');
    // Definitions are named M0.DAT, M1.DAT and so on; the other fields are the same for all.
    set.BaseSet.MstCount = masters;
    for (int i = 0; i < masters; ++i)
        set.BaseSet.MstDat[i] = {QStringLiteral("M%1.DAT").arg(i), 3, 13, {10, 10, 10, 10, 10}, 0};
    // With no masters the item holds no reference (flag false, number 0). Otherwise it refers to
    // 1, the 1-based number of the first definition.
    job.DaKoDa[0].KMstFlag = masters > 0;
    job.DaKoDa[0].KMFNo = masters > 0 ? 1 : 0;
    editor.opened(set, QStringLiteral("T.BNF"));
    // The dialogs below work on data item 0 of job 0.
    editor.selectItem(EditList::Data, 0);
    return editor;
}

TEST(TDefMasterForm, NamesFollowTheRulesAndTwentyIsTheLimit) {
    JobEditor editor;
    // Filling every definition slot means any new name is refused by the limit.
    editorWith(editor, kMaxMst);
    masterref::MasterList list(editor.set(), {0, EditList::Data, 0});
    TDefMasterForm form(list);
    Beeps beeps;
    ScopedRecordingMessages messages;
    struct Case { const char *keys; const char *text; int beeps; };
    // Each case types into a cleared field and expects the kept text and the number of beeps. The
    // F of ITEM.BNF is refused with a beep, and so are a leading digit and a ninth character
    // before the dot. Lower case is raised without a beep.
    const Case cases[] = {{"ITEM.BNF", "ITEM.BN", 1}, {"1A", "A", 1}, {"abc.dat", "ABC.DAT", 0}, {"ABCDEFGHI", "ABCDEFGH", 1}};
    for (const Case &c : cases) {
        // The field and the counter are reset so each case counts only its own beeps.
        form.MFNameSE->setName(QString());
        beeps.count = 0;
        QTest::keyClicks(form.MFNameSE, QString::fromLatin1(c.keys));
        EXPECT_EQ(form.MFNameSE->text(), QString::fromLatin1(c.text)) << c.keys;
        EXPECT_EQ(beeps.count, c.beeps) << c.keys;
    }

    form.KeySizeNE->setText(QStringLiteral("8"));
    form.QDSizeNE[0]->setText(QStringLiteral("20"));
    form.AddBtn->click();   // ABCDEFGH: a 21st name
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("これ以上マスターファイルを追加できません。"));
    form.MFNameSE->setName(QStringLiteral("M7.DAT"));
    // An existing name updates that definition in place, so the limit does not apply.
    form.AddBtn->click();   // the same name changes its definition
    EXPECT_EQ(messages.recorder.shown.last().caption, QStringLiteral("マスター変更"));
    EXPECT_EQ(list.at(7).KeySize, 8);
    EXPECT_EQ(list.at(7).QDNum, 2);
}

TEST(TSetMasterForm, CancelLeavesTheSetAndConfirmWritesTheItem) {
    JobEditor editor;
    editorWith(editor, 1);
    ScopedRecordingMessages messages;
    {
        // The dialog is destroyed at the end of this scope, before the set is checked.
        TSetMasterForm form(editor);
        EXPECT_FALSE(form.EndBtn->isEnabled());
        // The new definition and the choice exist only inside the dialog until it is confirmed.
        form.masters().add({QStringLiteral("NEW.DAT"), 2, 5, {4, 10, 10, 10, 10}, 0});
        form.MasterCB->addItem(QStringLiteral("NEW.DAT"));
        form.MasterCB->setCurrentIndex(1);
        // Cancel asks whether to discard the changes; answering Yes closes the dialog without
        // writing.
        messages.recorder.answers = {MsgAnswer::Yes};
        form.CancelBtn->click();
        EXPECT_EQ(messages.recorder.shown.last().text, QStringLiteral("変更したデータを破棄してもいいですか？"));
    }
    // The cancelled dialog left one definition, and the item still refers to definition 1.
    EXPECT_EQ(editor.set().BaseSet.MstCount, 1);
    EXPECT_EQ(editor.set().GyData[0].DaKoDa[0].KMFNo, 1);

    TSetMasterForm form(editor);
    form.CountCB->setCurrentIndex(1);
    form.EndBtn->click();
    // End refuses until a reference field is chosen for the count just set.
    EXPECT_EQ(messages.recorder.shown.last().text, QStringLiteral("データ参照の参照データを設定してください。"));
    form.QDCB[0]->setCurrentIndex(1);
    form.SaveCB[0]->setCurrentIndex(1);
    form.EndBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const TKoData &item = editor.set().GyData[0].DaKoDa[0];
    // Index 1 of each combo yields these stored values, and the master's use count includes the
    // item.
    EXPECT_EQ(item.SaveQDNum, 1);
    EXPECT_EQ(item.QDNo[0], 2);
    EXPECT_EQ(item.SDNo[0], 1);   // the quantity item after it
    EXPECT_EQ(editor.set().BaseSet.MstDat[0].UseCount, 1);
}

TEST(TSetMasterForm, ADeletedDefinitionTakesTheChoiceAlongOnlyWhenItWasAnother) {
    const struct {
        const char *what;
        int ref;         // the item's master, 1-based
        int deleted;     // the definition deleted in "ﾏｽﾀｰ追加/変更"
        const char *shown;
    } cases[] = {
        {"its own master", 1, 0, ""},
        {"a later one", 1, 2, "M0.DAT"},
        {"an earlier one", 2, 0, "M1.DAT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        JobEditor editor;
        editorWith(editor, 3);
        // The reference is set before the dialog opens, so the dialog starts from it.
        editor.set().GyData[0].DaKoDa[0].KMFNo = c.ref;
        ScopedRecordingMessages messages;
        TSetMasterForm form(editor);
        // The definitions dialog runs modally inside the click below, so a zero-delay timer queued
        // first drives it. It selects the row, answers Yes to the delete question and closes the
        // dialog.
        QTimer::singleShot(0, [&] {
            auto *definitions = qobject_cast<TDefMasterForm *>(QApplication::activeModalWidget());
            ASSERT_NE(definitions, nullptr);
            definitions->MasterList->setCurrentRow(c.deleted);
            messages.recorder.answers = {MsgAnswer::Yes};
            definitions->DelBtn->click();
            definitions->EndBtn->click();
        });
        form.AddMasterBtn->click();
        ASSERT_EQ(form.masters().count(), 2);
        // Deleting the referenced definition empties the choice. Otherwise the name stays chosen,
        // now at a shifted position: for a reference of 2 with row 0 deleted, M1.DAT becomes
        // definition 1.
        EXPECT_EQ(form.MasterCB->currentText(), QString::fromLatin1(c.shown));
        form.EndBtn->click();
        const TKoData &item = editor.set().GyData[0].DaKoDa[0];
        // A non-empty expected name means the reference survived, so End accepts and the
        // renumbered KMFNo still names it. Otherwise End refuses, and the set keeps its three
        // definitions and the old number.
        if (*c.shown) {
            EXPECT_EQ(form.result(), QDialog::Accepted);
            EXPECT_EQ(editor.set().BaseSet.MstCount, 2);
            ASSERT_GE(item.KMFNo, 1);
            EXPECT_EQ(editor.set().BaseSet.MstDat[item.KMFNo - 1].MFName, QString::fromLatin1(c.shown));
        } else {
            EXPECT_EQ(messages.recorder.shown.last().caption, QStringLiteral("入力エラー"));
            EXPECT_EQ(messages.recorder.shown.last().text, QStringLiteral("マスターファイルを設定してください。"));
            EXPECT_EQ(editor.set().BaseSet.MstCount, 3);
            EXPECT_EQ(item.KMFNo, c.ref);
        }
    }
}

} // namespace
