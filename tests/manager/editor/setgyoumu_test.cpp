/*
 * Drives TSetGyForm, the job settings editor, through its named toolbar buttons, lists and edits.
 * Recorders replace message boxes and file dialogs, logging what is asked and returning scripted
 * answers. EditorTest clears the remembered folder and file, shows the form, and opens or saves
 * through the same dialogs a user meets. Its checks cover captions, questions, bytes on disk, the
 * window title and the change flag. FakeTransfer is installed in place of the terminal link, so
 * send and receive run without a port. Later tests also reach through form.editor() to add jobs
 * and items directly, then check the lists, the preview panel and what survives a save and reopen.
 */
#include "common/nedit.h"
#include "common/sjis.h"
#include "common/settingsstore.h"
#include "common/ui/filedialogs.h"
#include "common/ui/messages.h"
#include "manager/model/settingskeys.h"
#include "manager/editor/addgyoumu.h"
#include "manager/editor/editwidgets.h"
#include "tests/manager/editor/beeps.h"
#include "manager/editor/jobsettransfer.h"
#include "manager/editor/setgyoumu.h"
#include "manager/jobfile/bnffile.h"
#include "common/ui/gamenpanel.h"
#include "manager/rehearsal/rehearsalform.h"

#include "tests/support/filesizelimit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>


namespace {

// The question shown when a changed set would be lost. Its two lines are joined by CR LF.
const QString kDiscardChanged = QStringLiteral("業務設定が変更されています。\r\n現在のデータを破棄してもいいですか？");

void clearRecent() {
    // Removing the remembered folder and file keeps one test's save from becoming the next test's
    // dialog start path.
    SettingsStore key(QString::fromUtf16(keys::kManagerKey));
    key.remove(QStringLiteral("BnfFolder"));
    key.remove(QStringLiteral("BnfFile"));
}

// A job settings file of jobs named as given, written through the file API.
QString writeJobSet(const QString &path, const QStringList &jobs) {
    // The file is written through bnffile::SaveBnf, not the editor, so the open tests read a file
    // the editor did not produce. SaveBnf returns an empty optional on success.
    TJobSet set = newJobSet();
    set.GyCount = int(jobs.size());
    for (int i = 0; i < jobs.size(); ++i)
        set.GyData[i].GyName = jobs[i];
    EXPECT_FALSE(bnffile::SaveBnf(path, set, QDateTime::currentDateTime(), std::nullopt).has_value());
    return path;
}

QByteArray readAll(const QString &path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so a missing file compares equal to an empty
    // QByteArray.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}


// The only control of the form that carries the name.
template <typename T>
T *onlyChild(const QObject &form, const char *name) {
    // Exactly one match is expected. With none, value(0) gives nullptr, and with several the first
    // match is used.
    const QList<T *> found = form.findChildren<T *>(QLatin1String(name));
    EXPECT_EQ(found.size(), 1) << name;
    return found.value(0);
}

// The editor's controls, found by the object names they carry.
struct EditorControls {
    // Declared first because the initializers below run in declaration order and all search form.
    const QObject &form;
    QToolButton *NewTBtn = onlyChild<QToolButton>(form, "NewTBtn");
    QToolButton *OpenTBtn = onlyChild<QToolButton>(form, "OpenTBtn");
    QToolButton *OwSaveTBtn = onlyChild<QToolButton>(form, "OwSaveTBtn");
    QToolButton *SaveTBtn = onlyChild<QToolButton>(form, "SaveTBtn");
    QToolButton *SDataTBtn = onlyChild<QToolButton>(form, "SDataTBtn");
    QToolButton *SGDatTBtn = onlyChild<QToolButton>(form, "SGDatTBtn");
    QToolButton *RGDatTBtn = onlyChild<QToolButton>(form, "RGDatTBtn");
    QToolButton *CloseTBtn = onlyChild<QToolButton>(form, "CloseTBtn");
    QToolButton *EndTBtn = onlyChild<QToolButton>(form, "EndTBtn");
    QToolButton *GyNewBtn = onlyChild<QToolButton>(form, "GyNewBtn");
    QToolButton *GrNewBtn = onlyChild<QToolButton>(form, "GrNewBtn");
    QToolButton *DaNewBtn = onlyChild<QToolButton>(form, "DaNewBtn");
    QListWidget *DspList = onlyChild<QListWidget>(form, "DspList");
    QListWidget *GMenuList = onlyChild<QListWidget>(form, "GMenuList");
    QListWidget *GroupList = onlyChild<QListWidget>(form, "GroupList");
    QListWidget *DataList = onlyChild<QListWidget>(form, "DataList");
    QWidget *BasePage = onlyChild<QWidget>(form, "BasePage");
    QWidget *JobPage = onlyChild<QWidget>(form, "JobPage");
    QWidget *ItemArea = onlyChild<QWidget>(form, "ItemArea");
    QWidget *ProtoPanel = onlyChild<QWidget>(form, "ProtoPanel");
    QMenu *PopupMenu = onlyChild<QMenu>(form, "PopupMenu");
    QAction *DelMItem = onlyChild<QAction>(form, "DelMItem");
    QAction *InsMItem = onlyChild<QAction>(form, "InsMItem");
    QAction *CopyMItem = onlyChild<QAction>(form, "CopyMItem");
    TNEdit *APOffTimeNE = onlyChild<TNEdit>(form, "APOffTimeNE");
    TNEdit *Bar2ReadNE = onlyChild<TNEdit>(form, "Bar2ReadNE");
    TNEdit *KDLenNE = onlyChild<TNEdit>(form, "KDLenNE");
    TNEdit *KDMaxNE = onlyChild<TNEdit>(form, "KDMaxNE");
    TNEdit *KDNextTmNE = onlyChild<TNEdit>(form, "KDNextTmNE");
    CheckedEdit *GNameSE = onlyChild<CheckedEdit>(form, "GNameSE");
    CheckedEdit *FNameSE = onlyChild<CheckedEdit>(form, "FNameSE");
    CheckedEdit *KNameSE = onlyChild<CheckedEdit>(form, "KNameSE");
    QComboBox *GModeCB = onlyChild<QComboBox>(form, "GModeCB");
    QComboBox *TStampCB = onlyChild<QComboBox>(form, "TStampCB");
    QComboBox *KNfColorCB = onlyChild<QComboBox>(form, "KNfColorCB");
    QComboBox *KDTypeCB = onlyChild<QComboBox>(form, "KDTypeCB");
    QComboBox *KDInpCB = onlyChild<QComboBox>(form, "KDInpCB");
    QCheckBox *AddIDChk = onlyChild<QCheckBox>(form, "AddIDChk");
    QPushButton *BarCodeBtn = onlyChild<QPushButton>(form, "BarCodeBtn");
};

class EditorTest : public testing::Test {
protected:
    // The form is constructed before SetUp runs, so the remembered file is cleared before show and
    // before any dialog reads it.
    void SetUp() override {
        clearRecent();
        form.show();
    }

    // Opens path through "開く" with the scripted file dialog.
    void open(const QString &path) {
        // The answer is queued before the click because the click shows the dialog at once and
        // takes the next scripted answer.
        dialogs.recorder.answers = {path};
        ui.OpenTBtn->click();
    }
    // Saves through "保存" choosing the name.
    void save(const QString &chosen) {
        dialogs.recorder.answers = {chosen};
        ui.SaveTBtn->click();
    }
    // Row 1 of DspList is the job page, and row 0 is the base settings page.
    void showJobPage() { ui.DspList->setCurrentRow(1); }

    QTemporaryDir dir;
    ScopedRecordingMessages messages;
    ScopedRecordingFileDialogs dialogs;
    // The form is declared after the recorders, so it is built after them and destroyed before
    // them. ui comes last because its initializers search the form.
    TSetGyForm form;
    EditorControls ui{form};
};

TEST_F(EditorTest, StartsClosedAndNewOpensANewJobSet) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("業務設定[*]"));
    EXPECT_FALSE(ui.DspList->isVisible());
    EXPECT_FALSE(ui.SaveTBtn->isEnabled());
    EXPECT_TRUE(ui.RGDatTBtn->isEnabled());
    ui.NewTBtn->click();
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("業務設定(新規作成)[*]"));
    EXPECT_TRUE(ui.BasePage->isVisible());
    EXPECT_FALSE(ui.GMenuList->isVisible());
    EXPECT_FALSE(ui.GyNewBtn->isEnabled());
    showJobPage();
    EXPECT_TRUE(ui.JobPage->isVisible());
    EXPECT_TRUE(ui.GMenuList->isVisible());
    EXPECT_TRUE(ui.GrNewBtn->isEnabled());
    EXPECT_FALSE(form.editor().ChangeFlag());

    // When open, "新規作成" asks first; No keeps the set.
    form.currentJob().GyName = QStringLiteral("KEEP");
    messages.recorder.answers = {MsgAnswer::No};
    ui.NewTBtn->click();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("新規作成"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("現在のデータを破棄してもいいですか？"));
    EXPECT_EQ(form.currentJob().GyName, QStringLiteral("KEEP"));
}

TEST_F(EditorTest, ClosingAnUnchangedSetAsksNothingAChangedOneAsks) {
    const QString path = writeJobSet(dir.filePath(QStringLiteral("A.BNF")), {QStringLiteral("J0")});
    open(path);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("業務設定(A.BNF)[*]"));
    EXPECT_EQ(dialogs.recorder.asked[0].caption, QStringLiteral("業務設定ファイルを開く"));
    ui.CloseTBtn->click();
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
    EXPECT_FALSE(form.editor().EditFlag());

    open(path);
    showJobPage();
    ui.GNameSE->setFocus();
    // Typing into the job name marks the set changed and updates the job list entry at once.
    QTest::keyClicks(ui.GNameSE, QStringLiteral("X"));
    EXPECT_TRUE(form.editor().ChangeFlag());
    EXPECT_EQ(ui.GMenuList->item(0)->text(), QStringLiteral("J0X"));
    messages.recorder.answers = {MsgAnswer::No};
    ui.CloseTBtn->click();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("業務設定"));
    EXPECT_EQ(messages.recorder.shown[0].text, kDiscardChanged);
    EXPECT_TRUE(form.editor().EditFlag());

    // Ending asks the same question. No keeps the window, and only Yes closes it.
    messages.recorder.answers = {MsgAnswer::No};
    ui.EndTBtn->click();
    EXPECT_EQ(messages.recorder.shown.size(), 2);
    EXPECT_TRUE(form.isVisible());
    messages.recorder.answers = {MsgAnswer::Yes};
    ui.EndTBtn->click();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(EditorTest, SaveAppliesTheBnfExtensionAndRemembersTheFile) {
    ui.NewTBtn->click();
    form.editor().changed();
    // A name without an extension gets ".bnf", and the chosen file is remembered under BnfFile.
    save(dir.filePath(QStringLiteral("JOBS")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("JOBS.bnf"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("JOBS"))));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("業務設定(JOBS.bnf)[*]"));
    EXPECT_FALSE(form.editor().ChangeFlag());
    EXPECT_EQ(form.BnfFile(), dir.filePath(QStringLiteral("JOBS.bnf")));
    SettingsStore key(QString::fromUtf16(keys::kManagerKey));
    EXPECT_EQ(key.readString(QStringLiteral("BnfFile")), dir.filePath(QStringLiteral("JOBS.bnf")));

    // The dialog starts on the remembered file; JOBS.TXT also becomes JOBS.bnf, after asking.
    const QByteArray before = readAll(dir.filePath(QStringLiteral("JOBS.bnf")));
    form.currentJob().GyName = QStringLiteral("OTHER");
    messages.recorder.answers = {MsgAnswer::No};
    // ".TXT" is replaced as well, so the target is the existing JOBS.bnf and the question comes
    // before it is written. No leaves its bytes unchanged, and Yes replaces them without creating
    // JOBS.TXT.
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
    EXPECT_EQ(form.windowTitle(), QStringLiteral("業務設定(OLD.BNF)[*]"));
    EXPECT_EQ(form.BnfFile(), path);
    EXPECT_EQ(readAll(path), before);
}

// "上書き保存" writes the open file where it is, without a dialog or a question, through the same
// checked replacement as "名前を付けて保存": a link under the name is replaced, not followed; a
// write that fails part way leaves the old file whole and the set unsaved.
TEST_F(EditorTest, SaveInPlaceWritesTheOpenFileThroughTheCheckedReplacement) {
    enum class Where { Plain, Link, FullDisk };
    // Plain saves over a plain file. Link makes A.BNF a link to a file in another folder. FullDisk
    // limits file size to the old file's size, so writing the set with three more jobs fails part
    // way.
    for (Where where : {Where::Plain, Where::Link, Where::FullDisk}) {
        SCOPED_TRACE(int(where));
        const QTemporaryDir here, outside;
        const QString path = here.filePath(QStringLiteral("A.BNF"));
        const QString target = where == Where::Link ? outside.filePath(QStringLiteral("T.BNF")) : path;
        writeJobSet(target, {QStringLiteral("J0")});
        if (where == Where::Link) {
            ASSERT_TRUE(QFile::link(target, path));
        }
        const QByteArray before = readAll(target);
        open(path);
        for (int i = 0; i < 3; ++i)
            form.editor().addJob(TAddGyDat());
        EXPECT_TRUE(form.isWindowModified());
        dialogs.recorder.asked.clear();
        messages.recorder.shown.clear();
        {
            std::optional<FileSizeLimit> full;
            if (where == Where::FullDisk)
                full.emplace(rlim_t(before.size()));
            ui.OwSaveTBtn->click();
        }
        EXPECT_TRUE(dialogs.recorder.asked.isEmpty());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("業務設定(A.BNF)[*]"));
        // Only A.BNF is left in the folder, whether the save succeeded or failed.
        EXPECT_EQ(QDir(here.path()).entryList(QDir::Files), QStringList{QStringLiteral("A.BNF")});
        if (where == Where::FullDisk) {
            ASSERT_EQ(messages.recorder.shown.size(), 1);
            EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("フォルダまたはファイル名を変更してください。"));
            EXPECT_EQ(readAll(path), before);
            EXPECT_TRUE(form.isWindowModified());
            continue;
        }
        EXPECT_TRUE(messages.recorder.shown.isEmpty());
        // A.BNF is now a plain file and the link's target keeps its old bytes, so the link was
        // replaced, not written through.
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        if (where == Where::Link) {
            EXPECT_EQ(readAll(target), before);
        }
        const auto saved = bnffile::OpenBnf(path);
        ASSERT_TRUE(std::holds_alternative<TJobSet>(saved));
        // The file had one job and three were added, so reopening it must find four.
        EXPECT_EQ(std::get<TJobSet>(saved).GyCount, 4);
        EXPECT_FALSE(form.isWindowModified());
        EXPECT_FALSE(form.editor().ChangeFlag());
    }
}

// Without a file where it is (new, received), "上書き保存" asks for a name as "名前を付けて保存"
// does; choosing the open file there asks nothing more.
TEST_F(EditorTest, SaveInPlaceOfANewSetAsksForANameAndTheOpenFileIsNotAskedAbout) {
    EXPECT_EQ(ui.OwSaveTBtn->text(), QStringLiteral("上書き保存"));
    EXPECT_EQ(ui.OwSaveTBtn->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(ui.SaveTBtn->text(), QStringLiteral("名前を付けて保存"));
    EXPECT_EQ(ui.SaveTBtn->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ui.NewTBtn->click();
    dialogs.recorder.answers = {dir.filePath(QStringLiteral("JOBS"))};
    // A new set has no file yet, so "上書き保存" opens the same save dialog as "名前を付けて保存".
    ui.OwSaveTBtn->click();
    ASSERT_EQ(dialogs.recorder.asked.size(), 1);
    EXPECT_EQ(dialogs.recorder.asked[0].caption, QStringLiteral("業務設定ファイルを保存"));
    const QString path = dir.filePath(QStringLiteral("JOBS.bnf"));
    ASSERT_TRUE(QFile::exists(path));

    form.currentJob().GyName = QStringLiteral("OTHER");
    form.editor().changed();
    // Choosing the open file in "名前を付けて保存" writes it without a question, because the dialog was
    // told which file is open.
    dialogs.recorder.answers = {path};
    ui.SaveTBtn->click();
    ASSERT_EQ(dialogs.recorder.asked.size(), 2);
    // The dialog knows which file is open, so it asks about no other file than that one.
    EXPECT_TRUE(dialogs.recorder.asked[0].openFile.isEmpty());
    EXPECT_EQ(dialogs.recorder.asked[1].openFile, path);
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
    EXPECT_FALSE(form.editor().ChangeFlag());
    EXPECT_TRUE(readAll(path).contains("OTHER"));
}

TEST_F(EditorTest, OpenRefusesOtherExtensionsAndBadFilesWithoutMixingSets) {
    QFile bad(dir.filePath(QStringLiteral("BAD.BNF")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(500, ' ') + "\r\n");
    bad.close();
    // A wrong extension is refused with the file error before anything else happens.
    open(dir.filePath(QStringLiteral("JOBS.TXT")));
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("ファイル エラー"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("業務データではありません。"));

    ui.NewTBtn->click();
    form.currentJob().GyName = QStringLiteral("MINE");
    // Yes lets the bad file replace "MINE". After the refusal the editor is closed, showing
    // neither the old set nor a mix.
    messages.recorder.answers = {MsgAnswer::Yes};
    open(bad.fileName());
    EXPECT_EQ(messages.recorder.shown.last().text, QStringLiteral("VAZ-1300の業務データではありません。"));
    EXPECT_FALSE(form.editor().EditFlag());
    EXPECT_EQ(form.BnfFile(), QString());
}

// Plays the terminal: sends back prepared bytes, and tries to close the editor while it runs.
class FakeTransfer : public JobSetTransfer {
public:
    // The object is installed as the form's transfer for its lifetime and removed on destruction,
    // before the form it refers to. send and receive each try to close the form while running and
    // record whether it stayed visible.
    explicit FakeTransfer(TSetGyForm &form) : form_(form) { install(this); }
    ~FakeTransfer() override { install(nullptr); }
    void send(QWidget *, const QString &port, int, const QByteArray &bnf) override {
        sentPort = port;
        sent = bnf;
        form_.close();
        stayedOpen = form_.isVisible();
    }
    bool receive(QWidget *, const QString &, int, const Take &take) override {
        form_.close();
        stayedOpen = form_.isVisible();
        // Without prepared bytes the receive fails. Otherwise the bytes go to take under a
        // terminal file name, and its refusal is kept for the test to inspect.
        if (!received)
            return false;
        refusal = take({QStringLiteral("CNF1300.BNF"), *received});
        return !refusal;
    }
    QString sentPort;
    QByteArray sent;
    std::optional<QByteArray> received;
    std::optional<JobFileError> refusal;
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
    // Yes answers the discard question for the changed set. The close attempted during the
    // transfer is ignored.
    messages.recorder.answers = {MsgAnswer::Yes};
    ui.RGDatTBtn->click();
    EXPECT_TRUE(transfer.stayedOpen);
    EXPECT_EQ(messages.recorder.shown.size(), 1);   // only the discard question
    EXPECT_EQ(form.windowTitle(), QStringLiteral("業務設定(業務設定受信ファイル.Bnf)[*]"));
    EXPECT_EQ(form.editor().GyCount(), 2);
    EXPECT_FALSE(form.editor().ChangeFlag());
    // The received set is named in the folder of the last opened file, R.BNF's folder. Nothing is
    // written there, and the save dialog starts on that name.
    EXPECT_EQ(form.BnfFile(), dir.path() + QStringLiteral("/業務設定受信ファイル.Bnf"));
    EXPECT_FALSE(QFile::exists(form.BnfFile()));
    // An empty answer leaves the save dialog without a file, and only its start path is checked.
    save(QString());
    EXPECT_EQ(dialogs.recorder.asked.last().startPath, form.BnfFile());

    form.ComPort = QStringLiteral("COM3");
    ui.SGDatTBtn->click();
    EXPECT_EQ(transfer.sentPort, QStringLiteral("COM3"));
    // The set is sent as encoded bytes through the port chosen on the form.
    EXPECT_EQ(transfer.sent.size(), 5 * 502);   // header, two jobs of one item each
    EXPECT_TRUE(transfer.stayedOpen);

    transfer.received = QByteArray("not a job set");
    messages.recorder.answers = {MsgAnswer::Yes};
    const qsizetype shownBefore = messages.recorder.shown.size();
    ui.RGDatTBtn->click();
    // For bytes that are not a job set, the form shows only the discard question. The refusal is
    // handed back to the transfer, and the editor ends closed.
    EXPECT_EQ(messages.recorder.shown.size(), shownBefore + 1);   // the discard question only
    EXPECT_EQ(messages.recorder.shown.last().caption, QStringLiteral("業務設定受信"));
    ASSERT_TRUE(transfer.refusal);
    EXPECT_EQ(transfer.refusal->message, QStringLiteral("VAZ-1300の業務データではありません。"));
    EXPECT_FALSE(form.editor().EditFlag());
}

TEST_F(EditorTest, PopupDeleteAsksWithTheJobName) {
    open(writeJobSet(dir.filePath(QStringLiteral("P.BNF")), {QStringLiteral("J0"), QStringLiteral("J1")}));
    showJobPage();
    ui.GMenuList->setCurrentRow(1);
    // With J1 current, the jobs popup allows delete and refuses insert.
    form.preparePopup(EditList::Jobs);
    EXPECT_TRUE(ui.DelMItem->isEnabled());
    EXPECT_FALSE(ui.InsMItem->isEnabled());
    messages.recorder.answers = {MsgAnswer::Yes};
    ui.DelMItem->trigger();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("業務削除"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("「J1」の業務を\r\n削除してもいいですか？"));
    EXPECT_EQ(ui.GMenuList->count(), 1);
    EXPECT_TRUE(form.editor().ChangeFlag());
    // Once one job remains, the popup refuses delete.
    form.preparePopup(EditList::Jobs);
    EXPECT_FALSE(ui.DelMItem->isEnabled());
}

TEST_F(EditorTest, DraggingAJobMovesIt) {
    open(writeJobSet(dir.filePath(QStringLiteral("D.BNF")),
                     {QStringLiteral("J0"), QStringLiteral("J1"), QStringLiteral("J2"), QStringLiteral("J3"),
                      QStringLiteral("J4")}));
    showJobPage();
    QWidget *viewport = ui.GMenuList->viewport();
    // The press at y 8 is on row 0, and the release at 3 × 16 + 8 is on row 3 if rows are 16
    // pixels high. J0 moves to index 3 and stays current.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(20, 8));
    QTest::mouseMove(viewport, QPoint(20, 30));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(20, 3 * 16 + 8));
    QStringList names;
    for (int i = 0; i < ui.GMenuList->count(); ++i)
        names << ui.GMenuList->item(i)->text();
    EXPECT_EQ(names, (QStringList{"J1", "J2", "J3", "J0", "J4"}));
    EXPECT_EQ(ui.GMenuList->currentRow(), 3);
}

TEST_F(EditorTest, AddJobThroughItsDialogAndModeLayout) {
    ui.NewTBtn->click();
    showJobPage();
    // GyNewBtn opens the add dialog modally, so this zero-time timer fills and confirms the dialog
    // once it runs.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TAdGyForm *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->GNameSE->setText(QStringLiteral("送信"));
        dialog->GModeCB->setCurrentIndex(GySend);
        dialog->RNameSE->setText(QStringLiteral("ITEM.DAT"));
        dialog->AddBtn->click();
    });
    ui.GyNewBtn->click();
    // The new send job is appended after the default job and made current. A send job shows the
    // protocol panel instead of items, and disables the layout and new-item buttons.
    EXPECT_EQ(form.editor().GyCount(), 2);
    EXPECT_EQ(ui.GMenuList->currentRow(), 1);
    EXPECT_EQ(form.currentJob().RName, QStringLiteral("ITEM.DAT"));
    EXPECT_TRUE(ui.ProtoPanel->isVisible());
    EXPECT_FALSE(ui.ItemArea->isVisible());
    EXPECT_FALSE(ui.SDataTBtn->isEnabled());
    EXPECT_FALSE(ui.DaNewBtn->isEnabled());
    ui.GMenuList->setCurrentRow(0);
    EXPECT_TRUE(ui.ItemArea->isVisible());
    EXPECT_TRUE(ui.SDataTBtn->isEnabled());
}

TEST_F(EditorTest, LayoutNeedsASaveFileName) {
    ui.NewTBtn->click();
    showJobPage();
    // The default job of a new set has no save file name, so the layout is refused with a message.
    ui.SDataTBtn->click();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("送信ﾃﾞｰﾀﾚｲｱｳﾄ表示"));
    EXPECT_EQ(messages.recorder.shown[0].text,
              QStringLiteral("この業務のファイル名が未入力なので\r\nデータ登録/送信ができません。"));
}

TEST_F(EditorTest, SaveStopsAtTheFirstValidationProblem) {
    ui.NewTBtn->click();
    // An empty auto power off time stops the save before the file dialog opens, so no file is
    // asked for or written.
    ui.APOffTimeNE->clear();
    save(dir.filePath(QStringLiteral("V.BNF")));
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("入力エラー"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("オートパワーオフ時間を入力してください。"));
    EXPECT_TRUE(dialogs.recorder.asked.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("V.BNF"))));
}

TEST_F(EditorTest, ABlankTimerIsZeroAndShowsSoWhenTheSetIsSaved) {
    ui.NewTBtn->click();
    showJobPage();
    ui.KDNextTmNE->selectAll();
    QTest::keyClick(ui.KDNextTmNE, Qt::Key_5);
    EXPECT_EQ(form.currentItem().KDNextTm, 5);
    // Emptying the timer stores 0 in the item. After the save the edit shows that 0.
    QTest::keyClick(ui.KDNextTmNE, Qt::Key_Backspace);
    ASSERT_EQ(ui.KDNextTmNE->text(), QString());
    EXPECT_EQ(form.currentItem().KDNextTm, 0);
    save(dir.filePath(QStringLiteral("T.BNF")));
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("T.BNF"))));
    EXPECT_EQ(ui.KDNextTmNE->text(), QStringLiteral("0"));
}

} // namespace

namespace {

TEST_F(EditorTest, BaseFieldRaisesZeroAndAsksForAnEmptyValueOnLeaving) {
    ui.NewTBtn->click();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ui.APOffTimeNE->setFocus();
    ui.APOffTimeNE->selectAll();
    // Typing 0 is raised to 1 in both the edit and the base settings, which marks the set changed.
    QTest::keyClick(ui.APOffTimeNE, Qt::Key_0);
    EXPECT_EQ(ui.APOffTimeNE->text(), QStringLiteral("1"));
    EXPECT_EQ(form.jobSet().BaseSet.APOffTime, 1);
    EXPECT_TRUE(form.editor().ChangeFlag());
    QTest::keyClick(ui.APOffTimeNE, Qt::Key_Backspace);
    // Leaving the emptied field by Tab shows the message and puts the focus back.
    ui.Bar2ReadNE->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("入力エラー"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("オートパワーオフ時間を入力してください。"));
    EXPECT_TRUE(ui.APOffTimeNE->hasFocus());
}

TEST_F(EditorTest, ItemFieldsGoThroughTheItemRules) {
    Beeps beeps;
    ui.NewTBtn->click();
    showJobPage();
    // A maximum above the width is refused with its message.
    ui.KDMaxNE->setFocus();
    ui.KDMaxNE->selectAll();
    // The "3" is taken and the "0" that would make 30 is refused with its message and one beep, so
    // KDMax stays "3".
    QTest::keyClicks(ui.KDMaxNE, QStringLiteral("30"));
    ASSERT_FALSE(messages.recorder.shown.isEmpty());
    EXPECT_EQ(messages.recorder.shown.last().caption, QStringLiteral("入力最大桁数エラー"));
    EXPECT_EQ(form.currentItem().KDMax, QStringLiteral("3"));
    EXPECT_EQ(ui.KDMaxNE->text(), QStringLiteral("3"));
    EXPECT_EQ(beeps.count, 1);

    // A date type ends barcode input with the method-change message.
    ui.KDInpCB->setCurrentIndex(2);
    EXPECT_EQ(form.currentItem().KDInpMode, 2);
    EXPECT_TRUE(ui.BarCodeBtn->isVisible());
    const qsizetype before = messages.recorder.shown.size();
    // The date type ends barcode input with its message. Input mode goes to 0, the length becomes
    // 10 and the barcode button is hidden.
    ui.KDTypeCB->setCurrentIndex(KdDateLong);
    ASSERT_EQ(messages.recorder.shown.size(), before + 1);
    EXPECT_EQ(messages.recorder.shown.last().caption, QStringLiteral("入力方法設定"));
    EXPECT_EQ(form.currentItem().KDInpMode, 0);
    EXPECT_EQ(ui.KDInpCB->currentIndex(), 0);
    EXPECT_EQ(ui.KDLenNE->text(), QStringLiteral("10"));
    EXPECT_FALSE(ui.BarCodeBtn->isVisible());
}

TEST_F(EditorTest, ItemNameTypedFullWidthStopsAtTwentyBytes) {
    Beeps beeps;
    ui.NewTBtn->click();
    showJobPage();
    ui.KNameSE->clear();
    for (QChar c : QStringLiteral("あいうえおかきくけこさ")) {
        // Each character goes in as key code 0 with the character as text, the way typed
        // full-width input arrives. Ten full-width characters fill 20 bytes, and the eleventh is
        // refused with one beep.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(ui.KNameSE, &press);
    }
    EXPECT_EQ(ui.KNameSE->text(), QStringLiteral("あいうえおかきくけこ"));
    EXPECT_EQ(form.currentItem().KName, QStringLiteral("あいうえおかきくけこ"));
    EXPECT_EQ(ui.DataList->item(0)->text(), QStringLiteral("あいうえおかきくけこ"));
    EXPECT_EQ(beeps.count, 1);
}

// A key a field refuses beeps and shows, under the field, which characters and lengths it takes.
TEST_F(EditorTest, RefusedKeysShowWhatTheFieldTakes) {
    ui.NewTBtn->click();
    showJobPage();
    struct Case {
        CheckedLineEdit *field;
        QString typed, kept, hint;
    };
    // Each field keeps the longest accepted part of what is typed and shows its own hint. The file
    // name takes no full-width character at all, the item name ten and the job name seven.
    const Case cases[] = {
        {ui.FNameSE, QStringLiteral("商品マスター"), QString(),
         QStringLiteral("半角の英字・数字・「-」「_」「#」（4つまで）「*」（先頭は英字）、名前8文字＋「.」＋拡張子3文字まで")},
        {ui.KNameSE, QStringLiteral("あいうえおかきくけこさ"), QStringLiteral("あいうえおかきくけこ"),
         QStringLiteral("全角10文字・半角20文字まで")},
        {ui.GNameSE, QStringLiteral("あいうえおかきく"), QStringLiteral("あいうえおかき"),
         QStringLiteral("全角7文字・半角15文字まで")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        Beeps beeps;
        c.field->setFocus();
        c.field->clear();
        for (QChar ch : c.typed) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(c.field, &press);
        }
        EXPECT_EQ(c.field->text(), c.kept);
        EXPECT_GE(beeps.count, 1);
        ASSERT_NE(c.field->refusalHint(), nullptr);
        EXPECT_TRUE(c.field->refusalHint()->isVisible());
        EXPECT_EQ(c.field->refusalHint()->text(), c.hint);
    }
}

} // namespace

namespace {

TEST_F(EditorTest, ClickingAnItemMakesItCurrentAndClearsTheOtherList) {
    ui.NewTBtn->click();
    showJobPage();
    // showAll refreshes the lists after the direct additions. The new data item follows the
    // default one, so it is row 1.
    form.editor().addItem(EditList::Group, QStringLiteral("棚"), 0);
    form.editor().addItem(EditList::Data, QStringLiteral("品番"), 0);
    form.showAll();
    EXPECT_EQ(ui.DataList->currentRow(), 1);
    const QRect first = ui.GroupList->visualItemRect(ui.GroupList->item(0));
    // Clicking an item in one list makes that list current, shows the item in the edits, and
    // clears the other list's selection.
    QTest::mouseClick(ui.GroupList->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(form.editor().currentItemList(), EditList::Group);
    EXPECT_EQ(ui.KNameSE->text(), QStringLiteral("棚"));
    EXPECT_TRUE(ui.DataList->selectedItems().isEmpty());
    const QRect data0 = ui.DataList->visualItemRect(ui.DataList->item(0));
    QTest::mouseClick(ui.DataList->viewport(), Qt::LeftButton, {}, data0.center());
    EXPECT_EQ(form.editor().currentItemList(), EditList::Data);
    EXPECT_EQ(ui.KNameSE->text(), QStringLiteral("新しいデータ項目"));
    EXPECT_TRUE(ui.GroupList->selectedItems().isEmpty());
}

} // namespace

namespace {

TEST_F(EditorTest, NextItemShowsWhatIsStoredAfterReopening) {
    const struct {
        int mode;
        EditList list;
        int index;
        const char16_t *chosen;
        const char16_t *shown;   // before saving and after reopening
    } cases[] = {
        {GyCollect, EditList::Data, 0, u"次のデータ入力処理", u"次のデータ入力処理"},
        {GyCollect, EditList::Data, 1, u"備考", u"備考"},
        {GyCollect, EditList::Data, 2, u"次のデータ入力処理", u"次のデータ入力処理"},
        {GyCollect, EditList::Group, 0, u"データ入力処理", u"データ入力処理"},
        {GyItemQty, EditList::Data, 0, u"次のデータ入力処理", u"次のデータ入力処理"},
        {GyItemQty, EditList::Group, 0, u"データ入力処理", u"データ入力処理"},
        // The file of mode 6 holds no move: the list stays on the next item.
        {GyBarInfo, EditList::Data, 0, u"次のデータ入力処理", u"品番"},
        {GyBarInfo, EditList::Data, 1, u"次のデータ入力処理", u"備考"},
    };
    auto *next = onlyChild<QComboBox>(form, "KDNextCB");
    JobEditor &ed = form.editor();
    // Selecting by mouse click goes through the same handler as a user's click, and the asserts
    // stop the case if the click missed.
    auto select = [&](EditList list, int index) {
        QListWidget *view = list == EditList::Group ? ui.GroupList : ui.DataList;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(index)).center());
        ASSERT_EQ(ed.currentItemList(), list);
        ASSERT_EQ(ed.currentItemIndex(list), index);
    };
    for (int mode : {GyCollect, GyItemQty, GyBarInfo}) {
        SCOPED_TRACE(mode);
        ui.NewTBtn->click();
        showJobPage();
        ui.GModeCB->setCurrentIndex(mode);
        // GyBarInfo gets no group item and GyItemQty no extra data items, so the cases of each
        // mode only select rows that exist.
        if (mode != GyBarInfo)
            ed.addItem(EditList::Group, QStringLiteral("棚"), 0);
        if (mode != GyItemQty) {
            ed.addItem(EditList::Data, QStringLiteral("品番"), 0);
            ed.addItem(EditList::Data, QStringLiteral("備考"), 0);
        }
        form.showAll();
        for (const auto &c : cases) {
            if (c.mode != mode)
                continue;
            select(c.list, c.index);
            next->setCurrentIndex(next->findText(QString::fromUtf16(c.chosen)));
            EXPECT_EQ(next->currentText(), QString::fromUtf16(c.shown));
            EXPECT_EQ(next->isEnabled(), mode != GyBarInfo);
        }
        const QString path = dir.filePath(QStringLiteral("NEXT%1.BNF").arg(mode));
        messages.recorder.shown.clear();
        save(path);
        // On a failed save the message shown is printed with the failure.
        ASSERT_TRUE(messages.recorder.shown.isEmpty()) << messages.recorder.shown.last().text.toStdString();
        ui.CloseTBtn->click();
        open(path);
        showJobPage();
        for (const auto &c : cases) {
            if (c.mode != mode)
                continue;
            SCOPED_TRACE(c.index);
            select(c.list, c.index);
            EXPECT_EQ(next->currentText(), QString::fromUtf16(c.shown));
        }
    }
}

TEST_F(EditorTest, EnterMovesThroughTheJobFields) {
    ui.NewTBtn->click();
    showJobPage();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ui.GNameSE->setFocus();
    QTest::keyClick(ui.GNameSE, Qt::Key_Return);
    EXPECT_TRUE(ui.GModeCB->hasFocus());
    QTest::keyClick(ui.GModeCB, Qt::Key_Return);
    EXPECT_TRUE(ui.FNameSE->hasFocus());
    // An empty file name keeps the focus in its field when Enter is pressed.
    QTest::keyClick(ui.FNameSE, Qt::Key_Return);   // empty: the focus stays
    EXPECT_TRUE(ui.FNameSE->hasFocus());
    QTest::keyClicks(ui.FNameSE, QStringLiteral("d.dat"));
    QTest::keyClick(ui.FNameSE, Qt::Key_Return);
    EXPECT_TRUE(ui.AddIDChk->hasFocus());
    QTest::keyClick(ui.AddIDChk, Qt::Key_Return);
    EXPECT_TRUE(ui.TStampCB->hasFocus());
    // Without a time stamp the position field is hidden, so Enter skips to the item name.
    QTest::keyClick(ui.TStampCB, Qt::Key_Return);   // no time stamp: the position is hidden
    EXPECT_TRUE(ui.KNameSE->hasFocus());
    QTest::keyClick(ui.KNameSE, Qt::Key_Return);
    EXPECT_TRUE(ui.KNfColorCB->hasFocus());
    // Combo boxes take no typed keys.
    QTest::keyClicks(ui.KNfColorCB, QStringLiteral("w"));
    EXPECT_EQ(ui.KNfColorCB->currentIndex(), 0);
}

TEST_F(EditorTest, RightClickOpensThePopupExceptOnModeOneDataItems) {
    ui.NewTBtn->click();
    showJobPage();
    // A right click on the data list of a collecting job opens the popup for the data list. Copy
    // is allowed, and delete is not for the one item.
    QTest::mouseClick(ui.DataList->viewport(), Qt::RightButton, {}, QPoint(10, 8));
    EXPECT_EQ(form.TmpList, EditList::Data);
    EXPECT_TRUE(ui.PopupMenu->isVisible());
    EXPECT_TRUE(ui.CopyMItem->isEnabled());
    EXPECT_FALSE(ui.DelMItem->isEnabled());
    ui.PopupMenu->close();

    ui.GModeCB->setCurrentIndex(GyItemQty);
    // In GyItemQty the right click opens no popup and leaves TmpList at the value set before the
    // click.
    form.TmpList = EditList::Jobs;
    QTest::mouseClick(ui.DataList->viewport(), Qt::RightButton, {}, QPoint(10, 8));
    EXPECT_FALSE(ui.PopupMenu->isVisible());
    EXPECT_EQ(form.TmpList, EditList::Jobs);
    EXPECT_EQ(form.editor().itemCount(EditList::Data), 2);
}

} // namespace

namespace {

QString previewText(const TTermLabel &label) {
    // A hidden label reads as empty. Label bytes are Shift JIS, decoded leniently and trimmed of
    // their padding.
    return label.visible ? sjis::decodeLenient(label.text).trimmed() : QString();
}

TEST_F(EditorTest, ThePreviewFollowsEveryChange) {
    ui.NewTBtn->click();
    showJobPage();
    auto *preview = onlyChild<GamenPanel>(form, "GamenPanel");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    auto screen = [preview] { return preview->screen(); };
    EXPECT_EQ(previewText(screen().TitleLabel), QStringLiteral("新しい業務>入力"));
    EXPECT_EQ(previewText(screen().GLabel[2]), QStringLiteral("Ｆ４"));

    // Mode 8 shows the notice without keys; mode 3 the send question with "送信" on the fourth key.
    ui.GModeCB->setCurrentIndex(GyAddIn);
    EXPECT_EQ(previewText(screen().DLabel[4]), QStringLiteral("ｱﾄﾞｲﾝ業務ﾌﾟﾛｸﾞﾗﾑ"));
    for (const TTermLabel &key : screen().GLabel)
        EXPECT_FALSE(key.visible);
    ui.GModeCB->setCurrentIndex(GySendAll);
    EXPECT_EQ(previewText(screen().DLabel[5]), QStringLiteral("すべて送信しますか？"));
    EXPECT_EQ(previewText(screen().GLabel[3]), QStringLiteral("送信"));

    // A group item turns the title blue, a data item lime again.
    ui.GModeCB->setCurrentIndex(GyCollect);
    form.editor().addItem(EditList::Group, QStringLiteral("棚"), 0);
    form.showAll();
    // Selecting a group item turns the title blue. Selecting a data item turns it green again.
    ui.GroupList->setCurrentRow(0);
    EXPECT_EQ(screen().TitleLabel.bColor, TermBlue);
    EXPECT_EQ(previewText(screen().KLabel[0]), QStringLiteral("棚"));
    ui.DataList->setCurrentRow(0);
    EXPECT_EQ(screen().TitleLabel.bColor, TermGreen);
    EXPECT_EQ(previewText(screen().KLabel[0]), QStringLiteral("新しいデータ項目"));

    // Item settings and the save file name.
    ui.KNfColorCB->setCurrentIndex(TermRed);
    EXPECT_EQ(screen().KLabel[0].fColor, TermRed);
    ui.KDMaxNE->setFocus();
    ui.KDMaxNE->selectAll();
    // A maximum of 5 shows the input field as "A" followed by four dots. The S1 label appears only
    // once the job has a save file name.
    QTest::keyClicks(ui.KDMaxNE, QStringLiteral("5"));
    EXPECT_EQ(previewText(screen().DLabel[0]), QStringLiteral("A････"));
    EXPECT_FALSE(screen().S1Label.visible);
    QTest::keyClicks(ui.FNameSE, QStringLiteral("A.DAT"));
    EXPECT_TRUE(screen().S1Label.visible);
    EXPECT_EQ(previewText(screen().GLabel[5]), QStringLiteral("終了"));
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
}

} // namespace

// "業務テスト" (F5) runs the editor's set, unsaved changes included, and writes where it was told;
// the folder is remembered for the next test.
TEST_F(EditorTest, JobTestRunsTheOpenSetAndRemembersItsFolder) {
    auto *button = form.findChild<QToolButton *>(QStringLiteral("RehearseTBtn"));
    // With no set open the button is disabled.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->shortcut(), QKeySequence(Qt::Key_F5));
    ui.NewTBtn->click();
    form.currentJob().GyName = QStringLiteral("未保存");
    form.currentJob().FName = QStringLiteral("T.DAT");
    // The queued answer is the folder chosen through FolderBtnClick. The rehearsal writes T.DAT
    // there and remembers the folder as RehearsalFolder.
    dialogs.recorder.answers = {dir.path()};
    // The rehearsal runs modally, so this timer drives it once it is shown, and closing it ends
    // the click.
    QTimer::singleShot(0, [] {
        auto *test = qobject_cast<TRehearsalForm *>(QApplication::activeModalWidget());
        ASSERT_NE(test, nullptr);
        EXPECT_EQ(test->windowTitle(), QStringLiteral("業務テスト"));
        test->FolderBtnClick();
        auto *input = test->findChild<QLineEdit *>(QStringLiteral("InputSE"));
        for (const char *text : {"1", "ABC"}) {
            input->setText(QString::fromLatin1(text));
            test->KeyBtnClick();
        }
        test->close();
    });
    button->click();
    QFile data(QDir(dir.path()).filePath(QStringLiteral("T.DAT")));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    // The job name and file name were set directly and never saved, yet the run writes T.DAT, so
    // the unsaved set is what runs. "ABC" is stored padded with 17 blanks to 20 characters and
    // ended with CR LF.
    EXPECT_EQ(data.readAll(), QByteArray("ABC") + QByteArray(17, ' ') + "\r\n");
    EXPECT_EQ(SettingsStore(QString::fromUtf16(keys::kManagerKey)).readString(QStringLiteral("RehearsalFolder")), dir.path());
}

// Backspace in the program name sets the add-in block aside; however the job is shown again
// before the name is typed back (another job, the other page, a refused save, a mode change),
// the block comes back with the name.
TEST_F(EditorTest, TheAddInBlockSetAsideSurvivesEveryShowingOfTheJob) {
    struct Case {
        const char *what;
        std::function<void()> showAgain;
    };
    const Case cases[] = {
        {"another job", [this] { ui.GMenuList->setCurrentRow(1); ui.GMenuList->setCurrentRow(0); }},
        {"the other page", [this] { ui.DspList->setCurrentRow(0); ui.DspList->setCurrentRow(1); }},
        {"a refused save", [this] {
             save(dir.filePath(QStringLiteral("V.BNF")));
             EXPECT_EQ(messages.recorder.shown.size(), 1);
             EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("V.BNF"))));
         }},
        {"a mode there and back", [this] { ui.GModeCB->setCurrentIndex(GyCollect); ui.GModeCB->setCurrentIndex(GyAddIn); }},
    };
    for (const Case &c : cases) {
        TJobSet set = newJobSet();
        set.GyCount = 2;
        TAddGyDat t;
        t.GyName = QStringLiteral("照合");
        t.GyMode = GyAddIn;
        t.PName = QStringLiteral("DATAMTCH.PD4");
        InitGyData(set.GyData[0], t);
        set.GyData[0].AddInCount = 1;
        // The block is copied as a whole, so after restoring it can be compared line by line.
        set.GyData[0].AddInData[0] = QByteArray(465, ' ') + "bp0";
        set.GyData[0].AddInData[1] = "LINE 1";
        const std::array<QByteArray, kAddInLines> block = set.GyData[0].AddInData;
        // opened loads the set directly under a file name, without any file on disk.
        form.editor().opened(set, QStringLiteral("A.BNF"));
        showJobPage();
        form.showAll();
        messages.recorder.shown.clear();

        auto *name = onlyChild<CheckedEdit>(form, "PNameSE");
        name->setFocus();
        name->end(false);
        // Removing the last character of the program name sets the add-in block aside, so
        // AddInCount drops to 0.
        QTest::keyClick(name, Qt::Key_Backspace);
        ASSERT_EQ(form.currentJob().AddInCount, 0) << c.what;
        c.showAgain();
        // Every way of showing the job again must keep job 0 current and the shortened name in the
        // edit.
        ASSERT_EQ(form.editor().TmpGyNo(), 0) << c.what;
        EXPECT_EQ(name->text(), QStringLiteral("DATAMTCH.PD")) << c.what;
        name->setFocus();
        name->end(false);
        // Typing the "4" back restores the same program name, the count of 1 and the same block.
        QTest::keyClicks(name, QStringLiteral("4"));
        EXPECT_EQ(form.currentJob().PName, QStringLiteral("DATAMTCH.PD4")) << c.what;
        EXPECT_EQ(form.currentJob().AddInCount, 1) << c.what;
        EXPECT_EQ(form.currentJob().AddInData, block) << c.what;
    }
}
