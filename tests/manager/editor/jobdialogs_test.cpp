/*
 * Drives the editor's dialogs as real widgets: the job add form, the item add form, the
 * delete-name list, the send-data layout view and the Bluetooth settings form. Tests click buttons
 * and send key events directly. They observe the outcome through the template structs the dialogs
 * fill, the dialog result code, the messages captured by ScopedRecordingMessages and the beeps
 * counted by Beeps. Visibility and focus only mean something on a shown widget, so tests that
 * check them call show() first.
 */
#include "common/nedit.h"
#include "common/ui/messages.h"
#include "manager/editor/addgyoumu.h"
#include "manager/editor/addkoumoku.h"
#include "manager/editor/delname.h"
#include "manager/editor/dspsenddata.h"
#include "manager/editor/editwidgets.h"
#include "tests/manager/editor/beeps.h"
#include "manager/editor/setbluetooth.h"
#include "manager/jobfile/addinlist.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Types text key by key, as keys that carry characters beyond ASCII arrive.
void typeText(QWidget *widget, const QString &text) {
    // Each character goes out as its own KeyPress with key code 0 and the character as text, so
    // kana and kanji, which have no Qt key code, still reach the field's key handler. ASCII input
    // uses QTest::keyClicks instead.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// t is declared before form, so it is constructed first and outlives the form that writes into it.
// Reordering these members would hand the form a reference to an unconstructed struct.
struct AddJob {
    TAddGyDat t;
    TAdGyForm form{t, ProtocolList(QString(), QString())};
};

// With send mode and no file name, the click only shows a warning and the dialog stays rejected.
TEST(TAdGyForm, AsksForTheFileNameOfASendJobButNotOfModeThree) {
    ScopedRecordingMessages m;
    AddJob a;
    a.form.GModeCB->setCurrentIndex(GySend);
    a.form.AddBtn->click();
    ASSERT_EQ(m.recorder.shown.size(), 1);
    EXPECT_EQ(m.recorder.shown[0].caption, QStringLiteral("業務追加"));
    EXPECT_EQ(m.recorder.shown[0].text, QStringLiteral("送信ファイル名を入力してください"));
    EXPECT_EQ(m.recorder.shown[0].icon, MsgIcon::Warning);
    EXPECT_EQ(a.form.result(), QDialog::Rejected);

    a.form.GModeCB->setCurrentIndex(GyReceive);
    a.form.AddBtn->click();
    EXPECT_EQ(m.recorder.shown.last().text, QStringLiteral("受信ファイル名を入力してください"));

    // Mode GySendAll needs no file name: no third message appears, the dialog accepts, and the
    // template keeps the default job name.
    a.form.GModeCB->setCurrentIndex(GySendAll);
    a.form.AddBtn->click();
    EXPECT_EQ(m.recorder.shown.size(), 2);
    EXPECT_EQ(a.form.result(), QDialog::Accepted);
    EXPECT_EQ(a.t.GyName, QStringLiteral("新しい業務"));
    EXPECT_EQ(a.t.GyMode, GySendAll);
}

TEST(TAdGyForm, EmptyJobNameIsAskedFor) {
    ScopedRecordingMessages m;
    AddJob a;
    a.form.GNameSE->clear();
    a.form.AddBtn->click();
    ASSERT_EQ(m.recorder.shown.size(), 1);
    EXPECT_EQ(m.recorder.shown[0].text, QStringLiteral("業務名を入力してください"));
}

// The field upper-cases what is typed and refuses the last character that would complete
// ZELPK130.PD4, a name the rules refuse for transfer. One beep marks the refusal.
TEST(TAdGyForm, JobRunnerNameIsRefusedForAReceiveJobWithABeep) {
    Beeps beeps;
    AddJob a;
    a.form.GModeCB->setCurrentIndex(GyReceive);
    a.form.show();
    a.form.RNameSE->setFocus();
    QTest::keyClicks(a.form.RNameSE, QStringLiteral("zelpk130.pd4"));
    EXPECT_EQ(a.form.RNameSE->text(), QStringLiteral("ZELPK130.PD"));
    EXPECT_EQ(beeps.count, 1);
}

TEST(TAdGyForm, SaveFileNameTakesWavAndTheTemplateGetsTheFields) {
    ScopedRecordingMessages m;
    AddJob a;
    a.form.show();
    a.form.GNameSE->selectAll();
    // selectAll makes the typed kanji replace the default job name instead of appending to it.
    typeText(a.form.GNameSE, QStringLiteral("棚卸"));
    a.form.FNameSE->setFocus();
    QTest::keyClicks(a.form.FNameSE, QStringLiteral("data.wav"));
    EXPECT_EQ(a.form.FNameSE->text(), QStringLiteral("DATA.WAV"));
    a.form.AddIDChk->setChecked(true);
    // TSLocCB appears only once a time stamp choice other than index 0 is made.
    EXPECT_FALSE(a.form.TSLocCB->isVisible());
    a.form.TStampCB->setCurrentIndex(1);
    EXPECT_TRUE(a.form.TSLocCB->isVisible());
    a.form.AddBtn->click();
    EXPECT_TRUE(m.recorder.shown.isEmpty());
    EXPECT_EQ(a.t.GyName, QStringLiteral("棚卸"));
    EXPECT_EQ(a.t.FName, QStringLiteral("DATA.WAV"));
    EXPECT_TRUE(a.t.AddIDChk);
    EXPECT_EQ(a.t.TStamp, 1);
    EXPECT_EQ(a.t.TSLoc, 1);
}

TEST(TAdGyForm, JobNameStopsAtFifteenBytes) {
    Beeps beeps;
    AddJob a;
    a.form.show();
    a.form.GNameSE->clear();
    // With each kana counted as two bytes, seven make 14 bytes and an eighth would make 16, which
    // is over the limit. So only the eighth is refused, with one beep.
    typeText(a.form.GNameSE, QStringLiteral("あいうえおかきく"));
    EXPECT_EQ(a.form.GNameSE->text(), QStringLiteral("あいうえおかき"));
    EXPECT_EQ(beeps.count, 1);
}

// Each mode shows its own panels: GyItemQty shows the save group and total check, GyRemote shows
// the protocol panel and relabels the receive name, and GyAddIn shows the program name field and
// button.
TEST(TAdGyForm, ModeShowsItsFieldsAndCancelAddsNothing) {
    AddJob a;
    a.form.show();
    a.form.GModeCB->setCurrentIndex(GyItemQty);
    EXPECT_TRUE(a.form.SaveGroup->isVisible());
    EXPECT_TRUE(a.form.DspTotalChk->isVisible());
    a.form.GModeCB->setCurrentIndex(GyRemote);
    EXPECT_TRUE(a.form.ProtoPanel->isVisible());
    EXPECT_EQ(a.form.RNameLbl->text(), QStringLiteral("受信ﾌｧｲﾙ名"));
    EXPECT_FALSE(a.form.SaveGroup->isVisible());
    a.form.GModeCB->setCurrentIndex(GyAddIn);
    EXPECT_TRUE(a.form.PNameSE->isVisible());
    EXPECT_TRUE(a.form.AddInBtn->isVisible());
    EXPECT_FALSE(a.form.ProtoPanel->isVisible());
    a.form.CancelBtn->click();
    EXPECT_TRUE(a.t.GyName.isEmpty());
}

// Three different refusals: Add with no program name, the add-in button with no name (its text
// ends in a period), and the add-in button with a name that is not a PD4.
TEST(TAdGyForm, AddInProgramNameMustNameAPd4) {
    ScopedRecordingMessages m;
    AddJob a;
    a.form.GModeCB->setCurrentIndex(GyAddIn);
    a.form.AddBtn->click();
    EXPECT_EQ(m.recorder.shown.last().text, QStringLiteral("プログラム名を入力してください"));
    a.form.AddInBtn->click();
    EXPECT_EQ(m.recorder.shown.last().text, QStringLiteral("プログラム名を入力してください。"));
    a.form.show();
    typeText(a.form.PNameSE, QStringLiteral("ITEM.DAT"));
    a.form.AddInBtn->click();
    EXPECT_EQ(m.recorder.shown.last().text, QStringLiteral("プログラム名を再入力してください。"));
    EXPECT_EQ(m.recorder.shown.last().caption, QStringLiteral("業務追加"));
}

TEST(TAdGyForm, AddInProgramIsPickedFromTheListOrTyped) {
    AddJob a;
    // Each parsed line splits into the PD4 file name in column 0 and the remaining text in column
    // 1 of the combo's model.
    a.form.offerPrograms(AddInList::parse("SCANMTCH.PD4ScanMatch1300\r\nKANBANCK.PD4KanbanCheck1300\r\n"));
    a.form.GModeCB->setCurrentIndex(GyAddIn);
    a.form.show();
    // Offering a list does not preselect any program.
    EXPECT_TRUE(a.form.PNameSE->text().isEmpty());
    const QAbstractItemModel *programs = a.form.PNameCB->model();
    ASSERT_EQ(programs->rowCount(), 2);
    EXPECT_EQ(programs->index(1, 1).data().toString(), QStringLiteral("KanbanCheck1300"));

    a.form.PNameCB->showPopup();
    QAbstractItemView *view = a.form.PNameCB->view();
    view->setCurrentIndex(programs->index(1, 0));
    // Choosing row 1 in the popup copies its column-0 file name into the program name field.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(a.form.PNameSE->text(), QStringLiteral("KANBANCK.PD4"));
    a.form.AddBtn->click();
    EXPECT_EQ(a.t.PName, QStringLiteral("KANBANCK.PD4"));

    // A name the list lacks is typed as before.
    AddJob typed;
    typed.form.offerPrograms(AddInList::parse("SCANMTCH.PD4ScanMatch1300\r\n"));
    typed.form.GModeCB->setCurrentIndex(GyAddIn);
    typed.form.show();
    typeText(typed.form.PNameSE, QStringLiteral("OWN.PD4"));
    typed.form.AddBtn->click();
    EXPECT_EQ(typed.t.PName, QStringLiteral("OWN.PD4"));
}

TEST(TAdKoForm, CancelAfterTypingAddsNothingAndEmptyNameIsAskedFor) {
    ScopedRecordingMessages m;
    // The name in TAddKoDat becomes the window title with a suffix, and it is also the caption of
    // the empty-name message.
    TAddKoDat t{true, QStringLiteral("ｸﾞﾙｰﾌﾟ項目"), 0};
    TAdKoForm form(t);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ｸﾞﾙｰﾌﾟ項目追加"));
    form.AddBtn->click();
    ASSERT_EQ(m.recorder.shown.size(), 1);
    EXPECT_EQ(m.recorder.shown[0].caption, QStringLiteral("ｸﾞﾙｰﾌﾟ項目名"));
    EXPECT_EQ(m.recorder.shown[0].text, QStringLiteral("入力してください"));
    form.show();
    typeText(form.AddNameSE, QStringLiteral("棚番"));
    form.CancelBtn->click();
    EXPECT_TRUE(t.KName.isEmpty());
}

TEST(TAdKoForm, AddFillsNameAndType) {
    TAddKoDat t{false, QStringLiteral("ﾃﾞｰﾀ項目"), 0};
    TAdKoForm form(t);
    form.show();
    typeText(form.AddNameSE, QStringLiteral("数量"));
    form.KDTypeCB->setCurrentIndex(KdUnsigned);
    form.AddBtn->click();
    EXPECT_EQ(t.KName, QStringLiteral("数量"));
    EXPECT_EQ(t.KDType, KdUnsigned);
}

TEST(TDelNameForm, ReturnsTheChosenLineOnlyWhenOneIsChosen) {
    TDelNameForm form(QStringLiteral("業務削除"), {QStringLiteral("A"), QStringLiteral("B")});
    form.DelBtn->click();
    // With no row chosen, Delete leaves selected() at -1 and the dialog rejected.
    EXPECT_EQ(form.selected(), -1);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    form.DelList->setCurrentRow(1);
    form.DelBtn->click();
    EXPECT_EQ(form.selected(), 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// The grid's column 0 holds row labels, so field columns start at 1. Here the fields are HtNo, the
// single data item, date and time, so the count is 4 and the length is 4 + 13 + 10 + 8 = 35.
// Column 1 is 40 wide, the width HtNo carries.
TEST(TSendDataForm, ShowsFieldsCountAndRecordLength) {
    TGyData job;
    TAddGyDat t;
    t.GyName = QStringLiteral("入荷");
    t.FName = QStringLiteral("NYUKA.DAT");
    t.TStamp = 3;
    t.AddIDChk = true;
    InitGyData(job, t);
    job.DaKoDa[0].KDLen = 13;
    GetTermFld(job);
    TSendDataForm form(job);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("入荷 送信データレイアウト (NYUKA.DAT)"));
    EXPECT_EQ(form.DataStrGrid->columnCount(), 5);
    EXPECT_EQ(form.DataStrGrid->item(0, 0)->text(), QStringLiteral("ﾌｨｰﾙﾄﾞ項目"));
    EXPECT_EQ(form.DataStrGrid->item(1, 0)->text(), QStringLiteral("桁数(ﾊﾞｲﾄ数)"));
    EXPECT_EQ(form.DataStrGrid->item(0, 1)->text(), QStringLiteral("HtNo"));
    EXPECT_EQ(form.DataStrGrid->item(1, 2)->text(), QStringLiteral("13"));
    EXPECT_EQ(form.DataStrGrid->columnWidth(1), 40);
    EXPECT_EQ(form.CountLbl->text(), QStringLiteral("4"));
    EXPECT_EQ(form.LengthLbl->text(), QStringLiteral("35"));
}

TEST(TSetBtForm, ModeAndSecurityShowTheirFieldsAndCancelKeepsTheSettings) {
    TBluetoothDat bt;
    bt.Security = 7;
    TSetBtForm form(bt);
    form.show();
    // A stored Security value of 7 is shown at index 2.
    EXPECT_EQ(form.SecurityCB->currentIndex(), 2);   // limited to "リンク"
    EXPECT_TRUE(form.BtAdrSE->isVisible());
    // Mode index 1 hides the address field, and security index 0 hides the pass key field.
    form.ModeCB->setCurrentIndex(1);
    EXPECT_FALSE(form.BtAdrSE->isVisible());
    form.SecurityCB->setCurrentIndex(0);
    EXPECT_FALSE(form.PassKeySE->isVisible());
    form.SecurityCB->setCurrentIndex(2);
    EXPECT_TRUE(form.PassKeySE->isVisible());
    // Cancel leaves settings() empty, whatever was changed in the form.
    form.CancelBtn->click();
    EXPECT_FALSE(form.settings().has_value());
}

TEST(TSetBtForm, ConfirmAsksForNameAndTimeOutThenGivesTheValues) {
    ScopedRecordingMessages m;
    Beeps beeps;
    TSetBtForm form(TBluetoothDat{});
    form.show();
    form.DevName->clear();
    form.OkBtn->click();
    EXPECT_EQ(m.recorder.shown.last().caption, QStringLiteral("Bluetooth設定"));
    EXPECT_EQ(m.recorder.shown.last().text, QStringLiteral("デバイス名を入力してください。"));
    // The device name is typed in lower case and comes back upper-cased from settings().
    QTest::keyClicks(form.DevName, QStringLiteral("term-a"));
    form.TimeOutNE->clear();
    form.OkBtn->click();
    EXPECT_EQ(m.recorder.shown.last().text, QStringLiteral("タイムアウトを入力してください。"));
    form.TimeOutNE->setText(QStringLiteral("30"));
    form.BtAdrSE->setFocus();
    // The address field refuses 'g' with a beep and keeps the hex digits typed before it.
    QTest::keyClicks(form.BtAdrSE, QStringLiteral("0a1g"));
    EXPECT_EQ(form.BtAdrSE->text(), QStringLiteral("0A1"));
    EXPECT_EQ(beeps.count, 1);
    form.SecurityCB->setCurrentIndex(1);
    // Security index 1 is returned as the value 2. No new message appears once the name and
    // timeout are both set.
    form.OkBtn->click();
    EXPECT_EQ(m.recorder.shown.size(), 2);
    const auto s = form.settings();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->DevName, QStringLiteral("TERM-A"));
    EXPECT_EQ(s->TimeOut, 30);
    EXPECT_EQ(s->Adr, QStringLiteral("0A1"));
    EXPECT_EQ(s->Security, 2);
    EXPECT_EQ(s->PassKey, QStringLiteral("4718253906172835"));
}

} // namespace
