// The job editor and the add-job dialog run a settings program in a second process: the minimal
// add-in of the handshake tests, copied into a program folder of its own and named by its list.
#include "manager/editor/addgyoumu.h"
#include "manager/editor/addinsetuprunner.h"
#include "manager/editor/addinwaitpanel.h"
#include "manager/editor/editwidgets.h"
#include "manager/editor/setgyoumu.h"
#include "manager/jobfile/addinlist.h"
#include "common/ui/messages.h"
#include "tests/addins/common/handshakefixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {

// Caption of the messages from the settings run when the program lookup or the read-back refuses.
const QString kSetupCaption = u"アドインプログラム設定"_qs;
// The text that both a second run in this process and a run from a second process must show while
// one run is waiting.
const QString kBusy = u"他のアドインプログラム設定が実行中です。\r\nその設定プログラムを終了してから、もう一度実行してください。"_qs;
// Environment variable that carries the folder to the second process; SecondManager skips the test
// when it is empty.
const char *kSecondManager = "ZEL_SECOND_MANAGER";

// This test program started again as a second manager, which runs one exchange on the folder;
// what it reports on standard output.
QString secondManager(const QString &folder) {
    // Runs synchronously, so the caller's event loop is blocked until the child ends or a minute
    // passes.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kSecondManager), folder);
    p.setProcessEnvironment(env);
    // The gtest filter makes the child run only the SecondManager tests.
    p.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=SecondManager.*"_qs});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

class AddInRunTest : public HandshakeFixture {
protected:
    // Each test begins with a list that names DATAMTCH.PD4, and with DataMatch1300 copied from the
    // built test add-in into the program folder and made executable for the owner.
    void SetUp() override {
        HandshakeFixture::SetUp();
        // A list line has the program name in its first 12 bytes, then the settings program, then
        // CR-LF; DATAMTCH.PD4 fills exactly 12 bytes.
        writeList("DATAMTCH.PD4DataMatch1300\r\n");
        const QString program = folder_.filePath(u"DataMatch1300"_qs);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEL_TEST_ADDIN), program));
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    }
    void TearDown() override {
        // plays() sets this variable for the whole process, so it is removed before the next test
        // runs.
        qunsetenv("ZEL_TEST_ADDIN");
        HandshakeFixture::TearDown();
    }

    void writeList(const QByteArray &lines) {
        QFile list(folder_.filePath(u"AddIn.lst"_qs));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write(lines);
    }
    // A DataMatch1300 block as an earlier version saved it: its settings program re-marks it.
    static AddInParams dataMatchBlock() {
        AddInParams p;
        p.count = 1;
        // Marked bp1 where the read-back expects bp0, so a block that the run took differs from
        // this one.
        p.data[0] = para0("bp1", u"EARLIER"_qs).toLatin1();
        p.data[1] = "B";
        return p;
    }
    // What the settings program does when it is started.
    static void plays(const QString &action) { qputenv("ZEL_TEST_ADDIN", ("DataMatch1300 " + action).toUtf8()); }

    QTemporaryDir folder_;
    ScopedRecordingMessages messages;
    // The folder path ends in a slash.
    AddInSetupRunner runner{folder_.path() + u'/'};
    // Declared after runner, so it is destroyed before the runner it points to.
    AddInSetup::Scoped installed{&runner};
};

// The job editor on one add-in job, showing its page.
struct Editor {
    // Opens a new job set as A.BNF whose first job is an add-in job on DATAMTCH.PD4 with the given
    // block, and shows the job page.
    explicit Editor(const AddInParams &params) {
        TJobSet set = newJobSet();
        TAddGyDat t;
        t.GyName = u"照合"_qs;
        t.GyMode = GyAddIn;
        t.PName = u"DATAMTCH.PD4"_qs;
        InitGyData(set.GyData[0], t);
        setAddInParams(set.GyData[0], params);
        form.editor().opened(set, u"A.BNF"_qs);
        form.editor().setPage(EditPage::Job);
        form.showAll();
        form.show();
    }
    QPushButton *button() { return form.findChild<QPushButton *>(u"AddInBtn"_qs); }
    // Reads the block back from the job the form is editing, so that tests see what the button
    // stored.
    AddInParams params() { return addInParamsOf(form.currentJob()); }

    TSetGyForm form;
};

TEST_F(AddInRunTest, TheEditorTakesOnlyWhatTheProgramJustRunSaved) {
    struct Case {
        const char *action;
        bool taken;
    };
    // save and flood both lead to a taken block; cancel, close and crash take nothing.
    const Case cases[] = {{"save", true}, {"flood", true}, {"cancel", false}, {"close", false}, {"crash", false}};
    AddInParams saved = dataMatchBlock();
    // The program re-marks the block as bp0 and leaves the rest as it was handed over.
    saved.data[0] = para0("bp0", u"EARLIER"_qs).toLatin1();
    for (const Case &c : cases) {
        freshKey();
        // An earlier run left a save behind.
        managerWrites(u"earlier"_qs, 1, {para0("bp0", u"STALE"_qs), u"S"_qs});
        // This stale save with Result 1 must not be taken, because the handover before the start
        // replaces it.
        SettingsStore(HandshakeKey::path()).writeInteger(u"Result"_qs, 1);
        plays(QString::fromLatin1(c.action));
        Editor e(dataMatchBlock());
        e.button()->click();
        EXPECT_TRUE(messages.recorder.shown.isEmpty()) << c.action;
        EXPECT_EQ(e.params(), c.taken ? saved : dataMatchBlock()) << c.action;
        // ChangeFlag follows whether a block was taken.
        EXPECT_EQ(e.form.editor().ChangeFlag(), c.taken) << c.action;
        // The job name is handed over in every case.
        EXPECT_EQ(string(u"GyName"_qs).value, u"照合"_qs) << c.action;
        EXPECT_TRUE(e.form.isEnabled()) << c.action;
    }
}

TEST_F(AddInRunTest, AProgramThatIsNotThereOrCannotStartIsTold) {
    // A file that is not a program, so a list that names it finds the file but cannot start it.
    QFile noExec(folder_.filePath(u"ScanMatch1300"_qs));
    ASSERT_TRUE(noExec.open(QIODevice::WriteOnly));
    noExec.write("not a program");
    noExec.close();
    struct Case {
        const char *what;
        std::optional<QByteArray> list;
        QString text;
        MsgIcon icon;
        bool handedOver;
    };
    auto cannotRun = [this](const QString &name) {
        return u"設定プログラムを実行できません。\r\n"_qs + QDir::toNativeSeparators(folder_.filePath(name));
    };
    // Only the case whose program exists but will not start has handed over the job name. A
    // missing list or an unlisted name gives a warning and every other case a stop. A listed entry
    // with a path is refused, with the entry shown as written.
    const Case cases[] = {
        {"no list", std::nullopt, u"設定プログラムはありません。"_qs, MsgIcon::Warning, false},
        {"not listed", "SCANMTCH.PD4DataMatch1300\r\n", u"設定プログラムはありません。"_qs, MsgIcon::Warning, false},
        {"listed but missing", "DATAMTCH.PD4Missing1300\r\n", cannotRun(u"Missing1300"_qs), MsgIcon::Stop, false},
        {"listed but cannot start", "DATAMTCH.PD4ScanMatch1300\r\n", cannotRun(u"ScanMatch1300"_qs), MsgIcon::Stop, true},
        {"no settings program", "DATAMTCH.PD4AddIn.lst\r\n", cannotRun(u"AddIn.lst"_qs), MsgIcon::Stop, false},
        {"listed outside the folder", "DATAMTCH.PD4../DataMatch1300\r\n",
         u"設定プログラムはプログラムフォルダーの中のファイル名で指定してください。\r\n../DataMatch1300"_qs, MsgIcon::Stop,
         false},
        {"a path elsewhere", "DATAMTCH.PD4/bin/true\r\n",
         u"設定プログラムはプログラムフォルダーの中のファイル名で指定してください。\r\n/bin/true"_qs, MsgIcon::Stop, false},
    };
    // Set once, because the variable stays for the whole test.
    plays(u"save"_qs);
    for (const Case &c : cases) {
        freshKey();
        if (c.list)
            writeList(*c.list);
        else
            QFile::remove(folder_.filePath(u"AddIn.lst"_qs));
        messages.recorder.shown.clear();
        Editor e(dataMatchBlock());
        e.button()->click();
        ASSERT_EQ(messages.recorder.shown.size(), 1) << c.what;
        EXPECT_EQ(messages.recorder.shown[0].caption, kSetupCaption) << c.what;
        EXPECT_EQ(messages.recorder.shown[0].text, c.text) << c.what;
        EXPECT_EQ(messages.recorder.shown[0].icon, c.icon) << c.what;
        // In every case the job keeps its block.
        EXPECT_EQ(e.params(), dataMatchBlock()) << c.what;
        EXPECT_EQ(string(u"GyName"_qs).presence == SettingsStore::Presence::Present, c.handedOver) << c.what;
    }
}

TEST_F(AddInRunTest, TheEditorAsksForAProgramNameItCanLookUp) {
    struct Case {
        QString name;
        QString text;
    };
    // An empty name, a bare extension and a name that does not end in .PD4 each give one warning.
    const Case cases[] = {
        {QString(), u"プログラム名を入力してください。"_qs},
        {u".PD4"_qs, u"プログラム名を再入力してください。"_qs},
        {u"ITEM.DAT"_qs, u"プログラム名を再入力してください。"_qs},
    };
    plays(u"save"_qs);
    for (const Case &c : cases) {
        messages.recorder.shown.clear();
        Editor e(dataMatchBlock());
        // The name is changed on the job, and showAll is called again, as the constructor does,
        // before the click.
        e.form.currentJob().PName = c.name;
        e.form.showAll();
        e.button()->click();
        ASSERT_EQ(messages.recorder.shown.size(), 1) << c.name.toStdString();
        EXPECT_EQ(messages.recorder.shown[0].caption, u"アドインプログラム"_qs);
        EXPECT_EQ(messages.recorder.shown[0].text, c.text);
        EXPECT_EQ(messages.recorder.shown[0].icon, MsgIcon::Warning);
        // Nothing is handed over for a refused name.
        EXPECT_EQ(string(u"GyName"_qs).presence, SettingsStore::Presence::Absent);
    }
}

TEST_F(AddInRunTest, TheEditorWaitsDisabledAndRunsOneProgramAtATime) {
    const QString go = folder_.filePath(u"go"_qs);
    // The add-in holds until the go file exists, so the run keeps waiting until the timer's checks
    // are done.
    plays(u"hold "_qs + go);
    Editor e(dataMatchBlock());
    bool checked = false;
    // The zero timer first fires while the click is inside the run's wait, so the checks see the
    // form during that wait.
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(e.form.isEnabled());
        const auto *panel = e.form.findChild<AddInWaitPanel *>();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        // Closing the form is refused while the program runs.
        EXPECT_FALSE(e.form.close());
        // A second run while the first one waits, in this manager or in another, starts nothing,
        // hands nothing over and says why.
        AddInParams other = dataMatchBlock();
        EXPECT_EQ(runner.run(&e.form, AddInCaller::Editor, u"DATAMTCH.PD4"_qs, u"other"_qs, other),
                  AddInSetup::Result::NotSaved);
        ASSERT_EQ(messages.recorder.shown.size(), 1);
        EXPECT_EQ(messages.recorder.shown[0].text, kBusy);
        // The second process must print result 1 and the busy text.
        const QString second = secondManager(folder_.path() + u'/');
        EXPECT_TRUE(second.contains(u"result 1\n"_qs)) << second.toStdString();
        EXPECT_TRUE(second.contains(u"message: "_qs + kBusy)) << second.toStdString();
        // The job name is still this editor's, so neither refused run handed anything over.
        EXPECT_EQ(string(u"GyName"_qs).value, u"照合"_qs);
        checked = true;
        // Creating go lets the add-in finish and the click return.
        QFile(go).open(QIODevice::WriteOnly);
    });
    e.button()->click();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(e.form.isEnabled());
    EXPECT_TRUE(e.form.isVisible());
    EXPECT_EQ(e.form.findChild<AddInWaitPanel *>(), nullptr);
    // Once the program is released, its save is taken.
    EXPECT_EQ(e.params().data[0].right(3), "bp0");
}

// Replaces the last characters of the field key by key, as the user does.
void retype(QLineEdit *field, const QString &end) {
    // Deleting as many characters as end has and then typing it sends each key through the field's
    // edit handling. For example, retype with "2.PD4" turns DATAMTCH.PD4 into DATAMTC2.PD4 and
    // passes through DATAMTCH.PD and shorter names on the way.
    field->end(false);
    for (qsizetype i = 0; i < end.size(); ++i)
        QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, end);
}

TEST_F(AddInRunTest, AnotherProgramNameTakesTheBlockAwayUntilTheNameComesBack) {
    plays(u"save"_qs);
    Editor e(dataMatchBlock());
    auto *name = e.form.findChild<QLineEdit *>(u"PNameSE"_qs);
    name->setFocus();
    name->end(false);
    // One backspace turns DATAMTCH.PD4 into DATAMTCH.PD, which takes the block away.
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(e.params().count, 0);
    QTest::keyClicks(name, u"4"_qs);
    EXPECT_EQ(e.params(), dataMatchBlock());

    // Another program's settings program gets a new job; what it saves belongs to that name.
    retype(name, u"2.PD4"_qs);
    EXPECT_EQ(e.form.currentJob().PName, u"DATAMTC2.PD4"_qs);
    EXPECT_EQ(e.params().count, 0);
    // The new name is listed so that the button finds its settings program.
    writeList("DATAMTC2.PD4DataMatch1300\r\n");
    e.button()->click();
    EXPECT_EQ(e.params().count, 1);
    // The new block's Para0 is 468 bytes: 465 spaces, then bp0.
    EXPECT_EQ(e.params().data[0], QByteArray(465, ' ') + "bp0");
    // Back at DATAMTCH.PD4 the count stays 0: after a save under DATAMTC2.PD4, the earlier block
    // no longer comes back.
    retype(name, u"H.PD4"_qs);
    EXPECT_EQ(e.params().count, 0);
}

TEST_F(AddInRunTest, TheAddJobDialogTakesASaveAndStaysOpenWithout) {
    struct Case {
        const char *action;
        bool added;
    };
    for (const Case &c : {Case{"save", true}, Case{"cancel", false}}) {
        freshKey();
        plays(QString::fromLatin1(c.action));
        TAddGyDat t;
        TAdGyForm form(t, ProtocolList(QString(), QString()));
        form.show();
        form.GModeCB->setCurrentIndex(GyAddIn);
        form.PNameSE->setFocus();
        // The name is typed in lower case, and a save stores it as DATAMTCH.PD4.
        QTest::keyClicks(form.PNameSE, u"datamtch.pd4"_qs);
        form.AddBtn->click();
        EXPECT_TRUE(messages.recorder.shown.isEmpty()) << c.action;
        EXPECT_EQ(form.result() == QDialog::Accepted, c.added) << c.action;
        EXPECT_EQ(integer(u"SetCount"_qs).value, c.added ? 1 : 0) << c.action;
        EXPECT_EQ(t.AddInCount, c.added ? 1 : 0) << c.action;
        // With no save, Para0 ends in three spaces.
        EXPECT_EQ(t.AddInData[0].right(3), c.added ? QByteArray("bp0") : QByteArray("   ")) << c.action;
        if (c.added) {
            EXPECT_EQ(t.PName, u"DATAMTCH.PD4"_qs);
            continue;
        }
        // A name other than the one set up for takes the block away, and brings it back.
        plays(u"save"_qs);
        // The dialog is still open: a later save through its add-in button gives one line, and a
        // backspace followed by a 4 takes that line away and brings it back.
        form.AddInBtn->click();
        EXPECT_EQ(t.AddInCount, 1);
        QTest::keyClick(form.PNameSE, Qt::Key_Backspace);
        EXPECT_EQ(t.AddInCount, 0);
        QTest::keyClicks(form.PNameSE, u"4"_qs);
        EXPECT_EQ(t.AddInCount, 1);
    }
}

// Only the set that the program just started saved, marked as its own, is taken; a stale or a
// foreign set is told and the job keeps its block.
TEST_F(AddInRunTest, TheEditorRefusesStaleAndForeignSets) {
    struct Case {
        const char *what;
        QString plays;
        AddInParams block;
        QString told;
    };
    // The handover replaces the stale bp0 save, so a program that writes only Result and SetCount
    // leaves what the manager wrote: no Para0 for an empty block, and the bp1 line for
    // dataMatchBlock. In the third case ScanMatch1300 acts, and its save carries mb0.
    const Case cases[] = {
        {"only Result and SetCount, after an earlier save", u"DataMatch1300 bare"_qs, addinowner::emptyParams(),
         u"設定プログラムが保存した Para0 を取り込めません。値がありません。"_qs},
        {"only Result and SetCount, on the lines handed over", u"DataMatch1300 bare"_qs, dataMatchBlock(),
         u"設定プログラムが保存した Para0 を取り込めません。データ識別子が「bp1」です（「bp0」でなければなりません）。"_qs},
        {"another program's set", u"ScanMatch1300 save"_qs, addinowner::emptyParams(),
         u"設定プログラムが保存した Para0 を取り込めません。データ識別子が「mb0」です（「bp0」でなければなりません）。"_qs},
    };
    for (const Case &c : cases) {
        freshKey();
        managerWrites(u"earlier"_qs, 1, {para0("bp0", u"STALE"_qs), u"S"_qs});
        SettingsStore(HandshakeKey::path()).writeInteger(u"Result"_qs, 1);
        qputenv("ZEL_TEST_ADDIN", c.plays.toUtf8());
        messages.recorder.shown.clear();
        Editor e(c.block);
        e.button()->click();
        ASSERT_EQ(messages.recorder.shown.size(), 1) << c.what;
        EXPECT_EQ(messages.recorder.shown[0].caption, kSetupCaption) << c.what;
        // The refusal is followed by a line saying that the job's add-in setting was not changed.
        EXPECT_EQ(messages.recorder.shown[0].text, c.told + u"\r\n業務のアドインプログラム設定は変更していません。"_qs)
            << c.what;
        EXPECT_EQ(e.params(), c.block) << c.what;
        EXPECT_FALSE(e.form.editor().ChangeFlag()) << c.what;
    }
}

// Result 0 of the settings run adds no job; only a program that is not there adds it as it is.
TEST_F(AddInRunTest, TheAddJobDialogAddsNoJobWhenNothingWasTaken) {
    // An empty file: once listed, it is found but cannot start.
    QFile noExec(folder_.filePath(u"ScanMatch1300"_qs));
    ASSERT_TRUE(noExec.open(QIODevice::WriteOnly));
    noExec.close();
    struct Case {
        const char *what;
        QByteArray list;
        QString plays;
        bool added;
    };
    const Case cases[] = {
        {"cannot start", "DATAMTCH.PD4ScanMatch1300\r\n", u"DataMatch1300 save"_qs, false},
        {"a foreign set", "DATAMTCH.PD4DataMatch1300\r\n", u"ScanMatch1300 save"_qs, false},
        {"missing", "DATAMTCH.PD4Missing1300\r\n", u"DataMatch1300 save"_qs, true},
    };
    for (const Case &c : cases) {
        freshKey();
        writeList(c.list);
        qputenv("ZEL_TEST_ADDIN", c.plays.toUtf8());
        messages.recorder.shown.clear();
        TAddGyDat t;
        TAdGyForm form(t, ProtocolList(QString(), QString()));
        form.show();
        form.GModeCB->setCurrentIndex(GyAddIn);
        form.PNameSE->setFocus();
        QTest::keyClicks(form.PNameSE, u"datamtch.pd4"_qs);
        form.AddBtn->click();
        // Each case shows one message, the dialog stays visible unless the job was added, and no
        // case leaves a block on the job.
        EXPECT_EQ(messages.recorder.shown.size(), 1) << c.what;
        EXPECT_EQ(form.result() == QDialog::Accepted, c.added) << c.what;
        EXPECT_EQ(form.isVisible(), !c.added) << c.what;
        EXPECT_EQ(t.AddInCount, 0) << c.what;
    }
}

// The second manager of TheEditorWaitsDisabledAndRunsOneProgramAtATime; it runs only when asked.
TEST(SecondManager, RunsOneExchange) {
    const QString folder = qEnvironmentVariable(kSecondManager);
    // Run directly, this test is skipped; only secondManager sets the variable.
    if (folder.isEmpty())
        GTEST_SKIP() << "started by another test";
    ScopedRecordingMessages messages;
    AddInSetupRunner runner(folder);
    // Hands over an empty block for a job named second.
    AddInParams params = addinowner::emptyParams();
    const AddInSetup::Result result =
        runner.run(nullptr, AddInCaller::Editor, u"DATAMTCH.PD4"_qs, u"second"_qs, params);
    QTextStream out(stdout);
    // Prints the result as its number, then each message shown, one per line, for the first
    // process to read.
    out << "result " << int(result) << '\n';
    for (const auto &shown : messages.recorder.shown)
        out << "message: " << shown.text << '\n';
}

// Checks the shipped list beside the manager: every name in it must resolve to a settings program
// in that same folder.
TEST(ProgramFolder, TheShippedListNamesProgramsBesideTheManager) {
    const QString folder = QStringLiteral(ZEL_PROGRAM_DIR) + u'/';
    QFile list(folder + u"AddIn.lst"_qs);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QStringList found;
    for (const QByteArray &line : list.readAll().split('\n')) {
        // Splitting on '\n' leaves each line's CR in place, but left(12) drops it along with the
        // rest of the line; trimmed() removes any padding, and blank lines are skipped.
        const QString addIn = QString::fromLatin1(line.left(12)).trimmed();
        if (addIn.isEmpty())
            continue;
        const SettingsProgramLookup lookup = GetAddInSetPrg(folder, addIn);
        ASSERT_EQ(lookup.outcome, SettingsProgramLookup::Outcome::Found) << addIn.toStdString();
        EXPECT_EQ(QFileInfo(lookup.path).absolutePath().toStdString(), QDir(folder).absolutePath().toStdString());
        found.append(QFileInfo(lookup.path).absoluteFilePath());
    }
    // Six names are expected. After that, each path in ZEL_BUILT_ADDINS, separated by |, must be
    // among the programs found.
    EXPECT_EQ(found.size(), 6);
    // The settings programs built so far are where the list looks for them.
    for (const QString &built : QStringLiteral(ZEL_BUILT_ADDINS).split(u'|', Qt::SkipEmptyParts))
        EXPECT_TRUE(found.contains(QFileInfo(built).absoluteFilePath())) << built.toStdString();
}

} // namespace
