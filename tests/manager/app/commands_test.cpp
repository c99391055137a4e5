// The main window's transfer commands, clicked, against the terminal simulator on a pty.
#include "common/ui/filedialogs.h"
#include "common/ui/messages.h"
#include "manager/app/jobsettransfercom.h"
#include "manager/app/mainform.h"
#include "manager/app/programfolder.h"
#include "manager/app/transfercommands.h"
#include "manager/comm/commsettings.h"
#include "manager/comm/ui/commain.h"
#include "manager/comm/ui/ostrelui.h"

#include <QDir>
#include <QProgressBar>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An ASSERT failure here returns only from this helper, so the calling test carries on.
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each test runs the main window against a terminal simulator started on a pseudo-terminal, with
// file dialogs answered and messages recorded instead of shown.
class MainCommands : public testing::Test {
protected:
    // Order matters: the simulator must report its device before port 1 is mapped to it and the
    // comm mode is saved, and the form is built only after comm init, the progress window and the
    // program folder are in place.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(dir.filePath("terminal")));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("received")));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("program/Prog")));
        sim.start(QStringLiteral(ZEL_VAZSIM_EXE), {QStringLiteral("--folder"), dir.filePath("terminal"), QStringLiteral("--send")});
        ASSERT_TRUE(sim.waitForReadyRead(10000));
        const QString first = QString::fromUtf8(sim.readLine()).trimmed();
        // The simulator's first line is "PTY " followed by the device path, taken with mid(4).
        ASSERT_TRUE(first.startsWith(QLatin1String("PTY "))) << first.toStdString();
        commsettings::setDevicePath(1, first.mid(4));
        TComMode mode;
        mode.DefRxFolder = dir.filePath("received") + QDir::separator();
        mode.DefTxFolder = dir.path() + QDir::separator();
        ASSERT_TRUE(commsettings::saveComMode(mode));
        // Clears any comm setup left by an earlier test before InitCom reads it.
        comSetup() = ComSetup();
        ASSERT_EQ(InitCom(nullptr), 0);
        installProgressWindow();
        setProgramFolder(dir.filePath("program") + QDir::separator());
        form = std::make_unique<TMainForm>();
        form->ComPort = QStringLiteral("COM1");
        form->ComSpeed = 115200;
    }
    // The form is destroyed before the simulator is killed, and the shared comm setup is cleared
    // for the next test.
    void TearDown() override {
        form.reset();
        sim.kill();
        sim.waitForFinished();
        comSetup() = ComSetup();
    }

    // What the simulator said about the files it got, up to the line that starts with `until`.
    QStringList simulatorLines(const QString &until = QStringLiteral("BATCH END")) {
        QStringList lines;
        // The wait result is discarded, so a timeout returns whatever lines arrived; callers check
        // for the expected content themselves.
        static_cast<void>(QTest::qWaitFor([&] {
            while (sim.canReadLine())
                lines << QString::fromUtf8(sim.readLine()).trimmed();
            return !lines.isEmpty() && lines.last().startsWith(until);
        }, 30000));
        return lines;
    }

    // Declared first, so the temporary folder is removed only after everything else is torn down.
    QTemporaryDir dir;
    QProcess sim;
    std::unique_ptr<TMainForm> form;
    ScopedRecordingMessages messages;
    // Dialogs return the queued answers in order and record what each one asked.
    ScopedRecordingFileDialogs dialogs;
};

TEST_F(MainCommands, SendsADataFileWithItsLayoutAndRemembersIt) {
    const QString data = dir.filePath("nyuka.dat");
    // Two 18-byte records make the 36 bytes reported; the .fld beside the file supplies the widths
    // 13,1,2.
    writeFile(data, "4901234567894 12\r\n4909876543210 03\r\n");
    writeFile(dir.filePath("nyuka.fld"), "13,1,2\r\n");
    dialogs.recorder.answers << data;

    QTest::mouseClick(form->SendBtn, Qt::LeftButton);

    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("データ送信"));
    // The file is named to the terminal in upper case.
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("正常終了\n\n送信したファイル: NYUKA.DAT"));
    EXPECT_EQ(dialogs.recorder.asked[0].caption, QStringLiteral("送信ファイル選択"));
    EXPECT_TRUE(simulatorLines().join('\n').contains(QStringLiteral("DATA NYUKA.DAT 36 records=2 fields=13,1,2 OK")));
    EXPECT_EQ(form->SendFile, data);
    EXPECT_TRUE(form->isEnabled());
    // A null progress window shows the port was closed after the transfer.
    EXPECT_EQ(progressWindow(), nullptr);   // the port is closed again
}

TEST_F(MainCommands, ADataFileWithoutWidthsNamesTheWidthListItLookedForAndTheFirstChoiceStartsInTheSendFolder) {
    // With nothing remembered, the first dialog is expected to start in the send folder set as
    // DefTxFolder in SetUp.
    form->SendFolder.clear();
    form->SendFile.clear();
    const QString data = dir.filePath("SHUKKA.DAT");
    writeFile(data, "4901234567894 12\r\n");
    dialogs.recorder.answers << data;

    QTest::mouseClick(form->SendBtn, Qt::LeftButton);

    EXPECT_EQ(dialogs.recorder.asked[0].startPath, dir.path() + QDir::separator());
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_TRUE(messages.recorder.shown[0].text.startsWith(
        QStringLiteral("ﾌｨｰﾙﾄﾞﾌｧｲﾙ(ﾃﾞｰﾀ)ｴﾗｰ\n\nフィールドファイル %1 がありません。").arg(QDir::toNativeSeparators(dir.filePath("SHUKKA.fld")))))
        << messages.recorder.shown[0].text.toStdString();
}

TEST_F(MainCommands, RefusesUnsendableExtensionsAndClosesThePort) {
    const QString setup = dir.filePath("SETUP.EXE");
    writeFile(setup, "MZ");
    dialogs.recorder.answers << setup;

    QTest::mouseClick(form->SendBtn, Qt::LeftButton);

    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("データ送信"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("拡張子.EXEのファイルは送信できません"));
    EXPECT_EQ(progressWindow(), nullptr);
    // A refused file is not remembered as the send file.
    EXPECT_TRUE(form->SendFile.isEmpty());
}

TEST_F(MainCommands, SendsTheAiCodeTableAsARecordFile) {
    // Each record is 9 bytes, so two give 18; the simulator also receives a generated AICODE.FLD
    // before the data.
    writeFile(dir.filePath("program/AiCode.Tbl"), "00  F18\r\n01  F14\r\n");
    QTest::mouseClick(form->AiCdTblBtn, Qt::LeftButton);
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("正常終了\n\n送信したファイル: AICODE.TBL"));
    const QString lines = simulatorLines().join('\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("FLD AICODE.FLD"))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("DATA AICODE.TBL 18 records=2 fields=4,1,2 OK"))) << lines.toStdString();
}

TEST_F(MainCommands, AMissingJobRunnerSaysWhereItWasLookedFor) {
    QTest::mouseClick(form->ZelPrgBtn, Qt::LeftButton);
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("プログラム転送"));
    // The message names the full native path where the job runner was expected.
    EXPECT_TRUE(messages.recorder.shown[0].text.contains(QDir::toNativeSeparators(dir.filePath("program/Prog/ZelPk130.PD4"))));
}

TEST_F(MainCommands, SendsTheJobRunnerWholeUnderItsTerminalName) {
    QByteArray program;
    // 3000 bytes covering all byte values, to show the file arrives unchanged.
    for (int i = 0; i < 3000; ++i)
        program += char(i * 7);
    writeFile(dir.filePath("program/Prog/ZelPk130.PD4"), program);
    QTest::mouseClick(form->ZelPrgBtn, Qt::LeftButton);
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("プログラム転送"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("正常終了\n\n送信したファイル: ZELPK130.PD4"));
    // Waits for the batch to end before reading what the simulator stored.
    simulatorLines();
    QFile got(dir.filePath("terminal/ZELPK130.PD4"));
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.readAll(), program);
}

TEST_F(MainCommands, StopDuringAFileEndsItWithoutAMessage) {
    // 400 KiB keeps the transfer running long enough for the poll to catch the gauge above 2.
    QByteArray big(400 * 1024, 'x');   // long enough to be stopped on the way
    writeFile(dir.filePath("big.lcs"), big);
    dialogs.recorder.answers << dir.filePath("big.lcs");
    QTimer poll;
    bool stopped = false;
    // Clicks Stop once, only when the progress window is visible and has moved; this relies on the
    // send running inside the click while events are still processed.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TComForm *w = progressWindow();
        if (!stopped && w && w->isVisible() && w->Gauge1->value() > 2) {
            stopped = true;
            QTest::mouseClick(w->StopButton, Qt::LeftButton);
        }
    });
    poll.start(5);

    QTest::mouseClick(form->SendBtn, Qt::LeftButton);

    EXPECT_TRUE(stopped);
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
    const QString lines = simulatorLines(QStringLiteral("ABORTED")).join('\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("ABORTED BIG.LCS"))) << lines.toStdString();
    // A stopped file must not be left on the terminal.
    EXPECT_FALSE(QFile::exists(dir.filePath("terminal/BIG.LCS")));
    EXPECT_EQ(progressWindow(), nullptr);
}

TEST_F(MainCommands, TheJobEditorSendsItsSetAsCnf1300) {
    QByteArray bnf;
    for (int i = 0; i < 3; ++i)
        bnf += QByteArray(500, char('A' + i)) + "\r\n";
    JobSetTransferCom().send(form.get(), QStringLiteral("COM1"), 115200, bnf);
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("業務設定データ送信"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("正常終了\n\n送信したファイル: CNF1300.BNF"));
    EXPECT_TRUE(simulatorLines().join('\n').contains(QStringLiteral("DATA CNF1300.BNF 1506 records=3 fields=500 OK")));
    // Temporary BNF*.tmp files must be gone once the send returns.
    EXPECT_TRUE(QDir::temp().entryList({QStringLiteral("BNF*.tmp")}).isEmpty());
}

TEST_F(MainCommands, ReceivesTheTerminalsDataIntoTheReceiveFolder) {
    const QByteArray records = "4901234567894 12\r\n4909876543210 03\r\n";
    writeFile(dir.filePath("terminal/NYUKA.DAT"), records);
    writeFile(dir.filePath("terminal/NYUKA.FLD"),
              "* created by VAZ\r\nfile\tNYUKA.DAT\r\nsize\t36\r\nrecords\t2\r\nfields\t13 1 2\r\n");
    form->RcvMode = 0;   // one batch
    form->WrMode = 0;    // replace

    QTest::mouseClick(form->RcvBtn, Qt::LeftButton);

    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("データ受信"));
    EXPECT_EQ(messages.recorder.shown[0].text,
              QStringLiteral("正常終了\n\n受信したファイル: NYUKA.DAT\n受信フォルダ: ")
                  + QDir::toNativeSeparators(dir.filePath("received") + QDir::separator()));
    QFile got(dir.filePath("received/NYUKA.DAT"));
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.readAll(), records);
    EXPECT_FALSE(QFile::exists(dir.filePath("received/NYUKA.FLD")));
    EXPECT_EQ(progressWindow(), nullptr);
}

TEST_F(MainCommands, AJobSetReceiveThatBringsAnotherFileSaysWhichOnceAndNeverSuccess) {
    writeFile(dir.filePath("terminal/AICODE.PD4"), "not a job set");
    bool taken = false;
    const bool result = JobSetTransferCom().receive(form.get(), QStringLiteral("COM1"), 115200,
                                                    [&](const JobSetTransfer::Received &file) -> std::optional<JobFileError> {
        taken = file.name == QStringLiteral("AICODE.PD4") && file.bytes == "not a job set";
        return JobFileError{QStringLiteral("VAZ-1300の業務データではありません。"), QStringLiteral("業務データエラー"),
                            JobFileError::Icon::Warning};
    });
    EXPECT_FALSE(result);
    EXPECT_TRUE(taken);
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("業務設定データ受信"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("「AICODE.PD4」を受信しましたが、VAZ-1300の業務データではありません。"));
}

TEST(SendExtensions, WholeExtensionsAreRefusedNotSubstrings) {
    struct Case { const char *ext; bool refused; };
    // Matching is case-insensitive and on the whole extension, so ".B" and ".EX" pass although
    // ".BNF" and ".EXE" are refused.
    const Case cases[] = {{".EXE", true}, {".exe", true}, {".FLD", true}, {".BNF", true}, {".DLL", true},
                          {".B", false}, {".EX", false}, {"", false}, {".DAT", false}, {".CSV", false}};
    for (const auto &c : cases)
        EXPECT_EQ(transfercommands::isUnsendableExtension(QString::fromLatin1(c.ext)), c.refused) << c.ext;
}

} // namespace
