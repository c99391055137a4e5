#include "common/nedit.h"
#include "common/settingsstore.h"
#include "common/ui/filedialogs.h"
#include "common/ui/messages.h"
#include "manager/app/keys.h"
#include "manager/editor/addgyoumu.h"
#include "manager/editor/editwidgets.h"
#include "manager/editor/jobsettransfer.h"
#include "manager/editor/setgyoumu.h"
#include "manager/jobfile/bnffile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const QString kDiscardChanged = QStringLiteral("業務設定が変更されています。\r\n現在のデータを破棄してもいいですか？");

void clearRecent() {
    SettingsStore key(QString::fromUtf16(keys::kManagerKey));
    key.remove(QStringLiteral("BnfFolder"));
    key.remove(QStringLiteral("BnfFile"));
}

// A job settings file of jobs named as given, written through the file API.
QString writeJobSet(const QString &path, const QStringList &jobs) {
    TJobSet set = newJobSet();
    set.GyCount = int(jobs.size());
    for (int i = 0; i < jobs.size(); ++i)
        set.GyData[i].GyName = jobs[i];
    EXPECT_FALSE(bnffile::SaveBnf(path, set, QDateTime::currentDateTime(), std::nullopt).has_value());
    return path;
}

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EditorTest : public testing::Test {
protected:
    void SetUp() override {
        clearRecent();
        form.show();
    }

    // Opens path through "開く" with the scripted file dialog.
    void open(const QString &path) {
        dialogs.recorder.answers = {path};
        form.OpenTBtn->click();
    }
    // Saves through "保存" choosing the name.
    void save(const QString &chosen) {
        dialogs.recorder.answers = {chosen};
        form.SaveTBtn->click();
    }
    void showJobPage() { form.DspList->setCurrentRow(1); }

    QTemporaryDir dir;
    ScopedRecordingMessages messages;
    ScopedRecordingFileDialogs dialogs;
    TSetGyForm form;
};

TEST_F(EditorTest, StartsClosedAndNewOpensANewJobSet) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("業務設定"));
    EXPECT_FALSE(form.DspList->isVisible());
    EXPECT_FALSE(form.SaveTBtn->isEnabled());
    EXPECT_TRUE(form.RGDatTBtn->isEnabled());
    form.NewTBtn->click();
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("業務設定(新規作成)"));
    EXPECT_TRUE(form.BasePage->isVisible());
    EXPECT_FALSE(form.GMenuList->isVisible());
    EXPECT_FALSE(form.GyNewBtn->isEnabled());
    showJobPage();
    EXPECT_TRUE(form.JobPage->isVisible());
    EXPECT_TRUE(form.GMenuList->isVisible());
    EXPECT_TRUE(form.GrNewBtn->isEnabled());
    EXPECT_FALSE(form.editor().ChangeFlag());

    // When open, "新規作成" asks first; No keeps the set.
    form.currentJob().GyName = QStringLiteral("KEEP");
    messages.recorder.answers = {MsgAnswer::No};
    form.NewTBtn->click();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("新規作成"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("現在のデータを破棄してもいいですか？"));
    EXPECT_EQ(form.currentJob().GyName, QStringLiteral("KEEP"));
}

TEST_F(EditorTest, ClosingAnUnchangedSetAsksNothingAChangedOneAsks) {
    const QString path = writeJobSet(dir.filePath(QStringLiteral("A.BNF")), {QStringLiteral("J0")});
    open(path);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("業務設定(A.BNF)"));
    EXPECT_EQ(dialogs.recorder.asked[0].caption, QStringLiteral("業務設定ファイルを開く"));
    form.CloseTBtn->click();
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
    EXPECT_FALSE(form.editor().EditFlag());

    open(path);
    showJobPage();
    form.GNameSE->setFocus();
    QTest::keyClicks(form.GNameSE, QStringLiteral("X"));
    EXPECT_TRUE(form.editor().ChangeFlag());
    EXPECT_EQ(form.GMenuList->item(0)->text(), QStringLiteral("J0X"));
    messages.recorder.answers = {MsgAnswer::No};
    form.CloseTBtn->click();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("業務設定"));
    EXPECT_EQ(messages.recorder.shown[0].text, kDiscardChanged);
    EXPECT_TRUE(form.editor().EditFlag());

    messages.recorder.answers = {MsgAnswer::No};
    form.EndTBtn->click();
    EXPECT_EQ(messages.recorder.shown.size(), 2);
    EXPECT_TRUE(form.isVisible());
    messages.recorder.answers = {MsgAnswer::Yes};
    form.EndTBtn->click();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(EditorTest, SaveAppliesTheBnfExtensionAndRemembersTheFile) {
    form.NewTBtn->click();
    form.editor().changed();
    save(dir.filePath(QStringLiteral("JOBS")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("JOBS.bnf"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("JOBS"))));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("業務設定(JOBS.bnf)"));
    EXPECT_FALSE(form.editor().ChangeFlag());
    EXPECT_EQ(form.BnfFile(), dir.filePath(QStringLiteral("JOBS.bnf")));
    SettingsStore key(QString::fromUtf16(keys::kManagerKey));
    EXPECT_EQ(key.readString(QStringLiteral("BnfFile")), dir.filePath(QStringLiteral("JOBS.bnf")));

    // The dialog starts on the remembered file; JOBS.TXT also becomes JOBS.bnf, after asking.
    const QByteArray before = readAll(dir.filePath(QStringLiteral("JOBS.bnf")));
    form.currentJob().GyName = QStringLiteral("OTHER");
    messages.recorder.answers = {MsgAnswer::No};
    save(dir.filePath(QStringLiteral("JOBS.TXT")));
    EXPECT_EQ(dialogs.recorder.asked.last().startPath, dir.filePath(QStringLiteral("JOBS.bnf")));
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("業務設定ファイルを保存"));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("JOBS.bnf"))), before);
    messages.recorder.answers = {MsgAnswer::Yes};
    save(dir.filePath(QStringLiteral("JOBS.TXT")));
    EXPECT_NE(readAll(dir.filePath(QStringLiteral("JOBS.bnf"))), before);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("JOBS.TXT"))));
}

TEST_F(EditorTest, AFailedSaveKeepsTheOldFileTheFlagAndTheCaption) {
    const QString path = writeJobSet(dir.filePath(QStringLiteral("OLD.BNF")), {QStringLiteral("J0")});
    const QByteArray before = readAll(path);
    open(path);
    form.currentJob().GyName = QStringLiteral("NEW");
    form.editor().changed();
    // A folder where the file should go cannot be replaced by a file.
    QDir(dir.path()).mkdir(QStringLiteral("BUSY.BNF"));
    save(dir.filePath(QStringLiteral("BUSY.BNF")));
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("ファイル エラー"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("フォルダまたはファイル名を変更してください。"));
    EXPECT_TRUE(form.editor().ChangeFlag());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("業務設定(OLD.BNF)"));
    EXPECT_EQ(form.BnfFile(), path);
    EXPECT_EQ(readAll(path), before);
}

TEST_F(EditorTest, OpenRefusesOtherExtensionsAndBadFilesWithoutMixingSets) {
    QFile bad(dir.filePath(QStringLiteral("BAD.BNF")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(500, ' ') + "\r\n");
    bad.close();
    open(dir.filePath(QStringLiteral("JOBS.TXT")));
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("ファイル エラー"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("業務データではありません。"));

    form.NewTBtn->click();
    form.currentJob().GyName = QStringLiteral("MINE");
    messages.recorder.answers = {MsgAnswer::Yes};
    open(bad.fileName());
    EXPECT_EQ(messages.recorder.shown.last().text, QStringLiteral("VAZ-1300の業務データではありません。"));
    EXPECT_FALSE(form.editor().EditFlag());
    EXPECT_EQ(form.BnfFile(), QString());
}

// Plays the terminal: sends back prepared bytes, and tries to close the editor while it runs.
class FakeTransfer : public JobSetTransfer {
public:
    explicit FakeTransfer(TSetGyForm &form) : form_(form) { install(this); }
    ~FakeTransfer() override { install(nullptr); }
    void send(QWidget *, const QString &port, int, const QByteArray &bnf) override {
        sentPort = port;
        sent = bnf;
        form_.close();
        stayedOpen = form_.isVisible();
    }
    std::optional<QByteArray> receive(QWidget *, const QString &, int) override {
        form_.close();
        stayedOpen = form_.isVisible();
        return received;
    }
    QString sentPort;
    QByteArray sent;
    std::optional<QByteArray> received;
    bool stayedOpen = false;

private:
    TSetGyForm &form_;
};

TEST_F(EditorTest, ReceivedSetIsNamedForSavingInTheLastFolderAndCloseIsIgnoredWhileBusy) {
    const QString path = writeJobSet(dir.filePath(QStringLiteral("R.BNF")), {QStringLiteral("A"), QStringLiteral("B")});
    open(path);
    form.editor().changed();
    FakeTransfer transfer(form);
    transfer.received = readAll(path);
    messages.recorder.answers = {MsgAnswer::Yes};
    form.RGDatTBtn->click();
    EXPECT_TRUE(transfer.stayedOpen);
    EXPECT_EQ(messages.recorder.shown.size(), 1);   // only the discard question
    EXPECT_EQ(form.windowTitle(), QStringLiteral("業務設定(業務設定受信ファイル.Bnf)"));
    EXPECT_EQ(form.editor().GyCount(), 2);
    EXPECT_FALSE(form.editor().ChangeFlag());
    EXPECT_EQ(form.BnfFile(), dir.path() + QStringLiteral("/業務設定受信ファイル.Bnf"));
    EXPECT_FALSE(QFile::exists(form.BnfFile()));
    save(QString());
    EXPECT_EQ(dialogs.recorder.asked.last().startPath, form.BnfFile());

    form.ComPort = QStringLiteral("COM3");
    form.SGDatTBtn->click();
    EXPECT_EQ(transfer.sentPort, QStringLiteral("COM3"));
    EXPECT_EQ(transfer.sent.size(), 5 * 502);   // header, two jobs of one item each
    EXPECT_TRUE(transfer.stayedOpen);

    transfer.received = QByteArray("not a job set");
    messages.recorder.answers = {MsgAnswer::Yes};
    form.RGDatTBtn->click();
    EXPECT_EQ(messages.recorder.shown.last().caption, QStringLiteral("業務データエラー"));
    EXPECT_FALSE(form.editor().EditFlag());
}

TEST_F(EditorTest, PopupDeleteAsksWithTheJobName) {
    open(writeJobSet(dir.filePath(QStringLiteral("P.BNF")), {QStringLiteral("J0"), QStringLiteral("J1")}));
    showJobPage();
    form.GMenuList->setCurrentRow(1);
    form.preparePopup(EditList::Jobs);
    EXPECT_TRUE(form.DelMItem->isEnabled());
    EXPECT_FALSE(form.InsMItem->isEnabled());
    messages.recorder.answers = {MsgAnswer::Yes};
    form.DelMItem->trigger();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("業務削除"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("「J1」の業務を\r\n削除してもいいですか？"));
    EXPECT_EQ(form.GMenuList->count(), 1);
    EXPECT_TRUE(form.editor().ChangeFlag());
    form.preparePopup(EditList::Jobs);
    EXPECT_FALSE(form.DelMItem->isEnabled());
}

TEST_F(EditorTest, DraggingAJobMovesIt) {
    open(writeJobSet(dir.filePath(QStringLiteral("D.BNF")),
                     {QStringLiteral("J0"), QStringLiteral("J1"), QStringLiteral("J2"), QStringLiteral("J3"),
                      QStringLiteral("J4")}));
    showJobPage();
    QWidget *viewport = form.GMenuList->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(20, 8));
    QTest::mouseMove(viewport, QPoint(20, 30));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(20, 3 * 16 + 8));
    QStringList names;
    for (int i = 0; i < form.GMenuList->count(); ++i)
        names << form.GMenuList->item(i)->text();
    EXPECT_EQ(names, (QStringList{"J1", "J2", "J3", "J0", "J4"}));
    EXPECT_EQ(form.GMenuList->currentRow(), 3);
}

TEST_F(EditorTest, AddJobThroughItsDialogAndModeLayout) {
    form.NewTBtn->click();
    showJobPage();
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TAdGyForm *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->GNameSE->setText(QStringLiteral("送信"));
        dialog->GModeCB->setCurrentIndex(GySend);
        dialog->RNameSE->setText(QStringLiteral("ITEM.DAT"));
        dialog->AddBtn->click();
    });
    form.GyNewBtn->click();
    EXPECT_EQ(form.editor().GyCount(), 2);
    EXPECT_EQ(form.GMenuList->currentRow(), 1);
    EXPECT_EQ(form.currentJob().RName, QStringLiteral("ITEM.DAT"));
    EXPECT_TRUE(form.ProtoPanel->isVisible());
    EXPECT_FALSE(form.ItemArea->isVisible());
    EXPECT_FALSE(form.SDataTBtn->isEnabled());
    EXPECT_FALSE(form.DaNewBtn->isEnabled());
    form.GMenuList->setCurrentRow(0);
    EXPECT_TRUE(form.ItemArea->isVisible());
    EXPECT_TRUE(form.SDataTBtn->isEnabled());
}

TEST_F(EditorTest, LayoutNeedsASaveFileName) {
    form.NewTBtn->click();
    showJobPage();
    form.SDataTBtn->click();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("送信ﾃﾞｰﾀﾚｲｱｳﾄ表示"));
    EXPECT_EQ(messages.recorder.shown[0].text,
              QStringLiteral("この業務のファイル名が未入力なので\r\nデータ登録/送信ができません。"));
}

TEST_F(EditorTest, SaveStopsAtTheFirstValidationProblem) {
    form.NewTBtn->click();
    form.APOffTimeNE->clear();
    save(dir.filePath(QStringLiteral("V.BNF")));
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("入力エラー"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("オートパワーオフ時間を入力してください。"));
    EXPECT_TRUE(dialogs.recorder.asked.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("V.BNF"))));
}

} // namespace

namespace {

class Beeps final : public editui::Beeper {
public:
    void beep() override { ++count; }
    int count = 0;

private:
    Scoped installed_{this};
};

TEST_F(EditorTest, BaseFieldRaisesZeroAndAsksForAnEmptyValueOnLeaving) {
    form.NewTBtn->click();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.APOffTimeNE->setFocus();
    form.APOffTimeNE->selectAll();
    QTest::keyClick(form.APOffTimeNE, Qt::Key_0);
    EXPECT_EQ(form.APOffTimeNE->text(), QStringLiteral("1"));
    EXPECT_EQ(form.jobSet().BaseSet.APOffTime, 1);
    EXPECT_TRUE(form.editor().ChangeFlag());
    QTest::keyClick(form.APOffTimeNE, Qt::Key_Backspace);
    form.Bar2ReadNE->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("入力エラー"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("オートパワーオフ時間を入力してください。"));
    EXPECT_TRUE(form.APOffTimeNE->hasFocus());
}

TEST_F(EditorTest, ItemFieldsGoThroughTheItemRules) {
    Beeps beeps;
    form.NewTBtn->click();
    showJobPage();
    // A maximum above the width is refused with its message.
    form.KDMaxNE->setFocus();
    form.KDMaxNE->selectAll();
    QTest::keyClicks(form.KDMaxNE, QStringLiteral("30"));
    ASSERT_FALSE(messages.recorder.shown.isEmpty());
    EXPECT_EQ(messages.recorder.shown.last().caption, QStringLiteral("入力最大桁数エラー"));
    EXPECT_EQ(form.currentItem().KDMax, QStringLiteral("3"));
    EXPECT_EQ(form.KDMaxNE->text(), QStringLiteral("3"));
    EXPECT_EQ(beeps.count, 1);

    // A date type ends barcode input with the method-change message.
    form.KDInpCB->setCurrentIndex(2);
    EXPECT_EQ(form.currentItem().KDInpMode, 2);
    EXPECT_TRUE(form.BarCodeBtn->isVisible());
    const qsizetype before = messages.recorder.shown.size();
    form.KDTypeCB->setCurrentIndex(KdDateLong);
    ASSERT_EQ(messages.recorder.shown.size(), before + 1);
    EXPECT_EQ(messages.recorder.shown.last().caption, QStringLiteral("入力方法設定"));
    EXPECT_EQ(form.currentItem().KDInpMode, 0);
    EXPECT_EQ(form.KDInpCB->currentIndex(), 0);
    EXPECT_EQ(form.KDLenNE->text(), QStringLiteral("10"));
    EXPECT_FALSE(form.BarCodeBtn->isVisible());
}

TEST_F(EditorTest, ItemNameTypedFullWidthStopsAtTwentyBytes) {
    Beeps beeps;
    form.NewTBtn->click();
    showJobPage();
    form.KNameSE->clear();
    for (QChar c : QStringLiteral("あいうえおかきくけこさ")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(form.KNameSE, &press);
    }
    EXPECT_EQ(form.KNameSE->text(), QStringLiteral("あいうえおかきくけこ"));
    EXPECT_EQ(form.currentItem().KName, QStringLiteral("あいうえおかきくけこ"));
    EXPECT_EQ(form.DataList->item(0)->text(), QStringLiteral("あいうえおかきくけこ"));
    EXPECT_EQ(beeps.count, 1);
}

} // namespace

namespace {

TEST_F(EditorTest, ClickingAnItemMakesItCurrentAndClearsTheOtherList) {
    form.NewTBtn->click();
    showJobPage();
    form.editor().addItem(EditList::Group, QStringLiteral("棚"), 0);
    form.editor().addItem(EditList::Data, QStringLiteral("品番"), 0);
    form.showAll();
    EXPECT_EQ(form.DataList->currentRow(), 1);
    const QRect first = form.GroupList->visualItemRect(form.GroupList->item(0));
    QTest::mouseClick(form.GroupList->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(form.editor().currentItemList(), EditList::Group);
    EXPECT_EQ(form.KNameSE->text(), QStringLiteral("棚"));
    EXPECT_TRUE(form.DataList->selectedItems().isEmpty());
    const QRect data0 = form.DataList->visualItemRect(form.DataList->item(0));
    QTest::mouseClick(form.DataList->viewport(), Qt::LeftButton, {}, data0.center());
    EXPECT_EQ(form.editor().currentItemList(), EditList::Data);
    EXPECT_EQ(form.KNameSE->text(), QStringLiteral("新しいデータ項目"));
    EXPECT_TRUE(form.GroupList->selectedItems().isEmpty());
}

} // namespace

namespace {

TEST_F(EditorTest, EnterMovesThroughTheJobFields) {
    form.NewTBtn->click();
    showJobPage();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.GNameSE->setFocus();
    QTest::keyClick(form.GNameSE, Qt::Key_Return);
    EXPECT_TRUE(form.GModeCB->hasFocus());
    QTest::keyClick(form.GModeCB, Qt::Key_Return);
    EXPECT_TRUE(form.FNameSE->hasFocus());
    QTest::keyClick(form.FNameSE, Qt::Key_Return);   // empty: the focus stays
    EXPECT_TRUE(form.FNameSE->hasFocus());
    QTest::keyClicks(form.FNameSE, QStringLiteral("d.dat"));
    QTest::keyClick(form.FNameSE, Qt::Key_Return);
    EXPECT_TRUE(form.AddIDChk->hasFocus());
    QTest::keyClick(form.AddIDChk, Qt::Key_Return);
    EXPECT_TRUE(form.TStampCB->hasFocus());
    QTest::keyClick(form.TStampCB, Qt::Key_Return);   // no time stamp: the position is hidden
    EXPECT_TRUE(form.KNameSE->hasFocus());
    QTest::keyClick(form.KNameSE, Qt::Key_Return);
    EXPECT_TRUE(form.KNfColorCB->hasFocus());
    // Combo boxes take no typed keys.
    QTest::keyClicks(form.KNfColorCB, QStringLiteral("w"));
    EXPECT_EQ(form.KNfColorCB->currentIndex(), 0);
}

TEST_F(EditorTest, RightClickOpensThePopupExceptOnModeOneDataItems) {
    form.NewTBtn->click();
    showJobPage();
    QTest::mouseClick(form.DataList->viewport(), Qt::RightButton, {}, QPoint(10, 8));
    EXPECT_EQ(form.TmpList, EditList::Data);
    EXPECT_TRUE(form.PopupMenu->isVisible());
    EXPECT_TRUE(form.CopyMItem->isEnabled());
    EXPECT_FALSE(form.DelMItem->isEnabled());
    form.PopupMenu->close();

    form.GModeCB->setCurrentIndex(GyItemQty);
    form.TmpList = EditList::Jobs;
    QTest::mouseClick(form.DataList->viewport(), Qt::RightButton, {}, QPoint(10, 8));
    EXPECT_FALSE(form.PopupMenu->isVisible());
    EXPECT_EQ(form.TmpList, EditList::Jobs);
    EXPECT_EQ(form.editor().itemCount(EditList::Data), 2);
}

} // namespace
