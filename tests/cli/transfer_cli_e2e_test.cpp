// zel1300 send against the terminal simulator over a pseudo-terminal.
#include "tests/manager/comm/ptypair.h"
#include "tests/cli/rehearsejob.h"
#include "tests/manager/comm/ymodem_e2e_support.h"
#include "tests/support/needs.h"

#include <QLockFile>

#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

using namespace e2e;

namespace {

struct CliRun {
    int exitCode;
    QString err;
};

CliRun zel1300(const QStringList &args, QString *out = nullptr) {
    QProcess p;
    p.start(QStringLiteral(ZEL1300_EXE), args);
    if (!p.waitForFinished(90000))
        return {-1, {}};
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput());
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

void write(const QString &path, QByteArrayView bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), bytes.size());
}

// A simulator that sends the files of its folder when asked, on a pseudo-terminal linked as port.
class SendingSim {
public:
    SendingSim(const QString &folder, const QString &port, const QStringList &extra = {}) {
        sim_.start(VAZSIM_PATH, QStringList{"--folder", folder, "--link", port, "--send"} + extra);
        started_ = sim_.waitForStarted() && linesOf(sim_, 1).size() == 1;
    }
    ~SendingSim() {
        sim_.terminate();
        sim_.waitForFinished();
    }
    bool started() const { return started_; }

private:
    QProcess sim_;
    bool started_ = false;
};

// A record file of 200 records of the layout 4,1,2 (1800 bytes, two blocks) and its definition;
// mark tells the records of one terminal from another's.
QByteArray recordsOnTerminal(const QString &folder, const QString &name, char mark = 'K') {
    QByteArray records;
    for (int i = 0; i < 200; ++i)
        records += QByteArray::number(1000 + i) + mark + QByteArray::number(10 + i % 90) + "\r\n";
    write(QDir(folder).filePath(name), records);
    write(QDir(folder).filePath(QFileInfo(name).completeBaseName() + ".FLD"),
          "* created by VAZ\r\nfile\t" + name.toLatin1() + "\r\nsize\t1800\r\nrecords\t200\r\nfields\t4 1 2\r\n");
    return records;
}

// A transfer's private temporary folder with its files is in the temporary folder.
bool temporaryFilesIn(const QString &tempFolder) {
    const QDir temp(tempFolder);
    for (const QString &name : temp.entryList({"Pelcor-*"}, QDir::Dirs))
        if (QFileInfo::exists(temp.filePath(name + "/ostrx2.tmp")))
            return true;
    return false;
}

QByteArray asCsv(const QByteArray &records) {
    QByteArray csv;
    for (qsizetype at = 0; at < records.size(); at += 9)
        csv += records.mid(at, 4) + "," + records.mid(at + 4, 1) + "," + records.mid(at + 5, 2) + "\r\n";
    return csv;
}

} // namespace

TEST(CliE2eVazsim, ReceiveStoresDatedCsvAndWholeFilesAndAppendsOlderFirst) {
    QTemporaryDir dir;
    const QString terminal = dir.filePath("terminal");
    const QString rx = dir.filePath("rx");
    QDir().mkpath(terminal);
    QDir().mkpath(rx);
    const QByteArray records = recordsOnTerminal(terminal, "DYYMMDD.TXT");
    const QByteArray program(1500, 'p');
    write(QDir(terminal).filePath("P.PD4"), program);
    SendingSim sim(terminal, dir.filePath("port"), {"--resend"});
    ASSERT_TRUE(sim.started());

    const QString stored = "D" + QDate::currentDate().toString("yyMMdd") + ".TXT";
    for (int round = 1; round <= 2; ++round) {
        QString out;
        const CliRun r = zel1300({"receive", "--device", dir.filePath("port"), "--folder", rx, "--once", "--csv",
                                  "--append"}, &out);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(out, "P.PD4\n");
        EXPECT_EQ(r.err, "正常終了\n");
    }
    EXPECT_EQ(readFile(QDir(rx).filePath(stored)), asCsv(records) + asCsv(records));
    EXPECT_EQ(readFile(QDir(rx).filePath("P.PD4")), program);
    EXPECT_EQ(QDir(rx).entryList(QDir::Files), (QStringList{stored, "P.PD4"}));
}

// The terminal cancels after the first data block of the record file: the file of that name in
// the receive folder stays byte for byte, whether replacing or appending, and nothing is left.
TEST(CliE2eVazsim, CancelledReceiveLeavesTheOldFile) {
    for (const char *mode : {"replace", "append"}) {
        SCOPED_TRACE(mode);
        QTemporaryDir dir;
        const QString terminal = dir.filePath("terminal");
        const QString rx = dir.filePath("rx");
        QDir().mkpath(terminal);
        QDir().mkpath(rx);
        recordsOnTerminal(terminal, "DATA.TXT");
        const QByteArray old = "older line\r\nno line end";
        write(QDir(rx).filePath("DATA.TXT"), old);
        SendingSim sim(terminal, dir.filePath("port"), {"--misbehave", "can"});
        ASSERT_TRUE(sim.started());

        QStringList args{"receive", "--device", dir.filePath("port"), "--folder", rx, "--once"};
        if (QLatin1String(mode) == QLatin1String("append"))
            args << "--append";
        const CliRun r = zel1300(args);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_EQ(readFile(QDir(rx).filePath("DATA.TXT")), old);
        EXPECT_EQ(QDir(rx).entryList(QDir::Files | QDir::Hidden), QStringList{"DATA.TXT"});
    }
}

// Design, rehearse and receive: a job rehearsed into the simulator's outbox comes back to the PC
// as CSV, record by record.
TEST(CliE2eVazsim, ARehearsedJobsDataIsReceivedAsCsv) {
    QTemporaryDir dir;
    const QString terminal = dir.filePath("terminal");
    const QString rx = dir.filePath("rx");
    QDir().mkpath(terminal);
    QDir().mkpath(rx);
    const QString bnf = rehearsejob::write(dir.path());
    ASSERT_FALSE(bnf.isEmpty());
    const QString script = dir.filePath("answers.txt");
    write(script, rehearsejob::kScript);
    const CliRun rehearsed = zel1300({"job", "rehearse", bnf, "--job", "1", "--input", script, "--out", terminal});
    ASSERT_EQ(rehearsed.exitCode, 0) << rehearsed.err.toStdString();
    SendingSim sim(terminal, dir.filePath("port"));
    ASSERT_TRUE(sim.started());

    const CliRun r = zel1300({"receive", "--device", dir.filePath("port"), "--folder", rx, "--once", "--csv"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readFile(QDir(rx).filePath("DATA.TXT")), "A001,Apple,5\r\nB001,Banana,12\r\n");
    // The terminal sends its data once.
    EXPECT_TRUE(QDir(terminal).isEmpty());
}

// Two terminals on two ports append to one file of the receive folder at once. While the name is
// held by a third receive both wait for it; then each appends in turn and no record is lost.
TEST(CliE2eVazsim, TwoReceivesAppendingToOneFileLoseNoRecord) {
    QTemporaryDir dir;
    const QString rx = dir.filePath("rx");
    QDir().mkpath(rx);
    QByteArray old;
    for (int i = 0; i < 100000; ++i)
        old += "OLD" + QByteArray::number(1000 + i % 9000) + "\r\n";
    write(QDir(rx).filePath("DATA.TXT"), old);
    QLockFile held(QDir(rx).filePath(".DATA.TXT.lock"));
    ASSERT_TRUE(held.tryLock(0));

    QByteArray sent[2];
    std::unique_ptr<SendingSim> sims[2];
    QProcess receivers[2];
    for (int t = 0; t < 2; ++t) {
        const QString terminal = dir.filePath(QStringLiteral("terminal%1").arg(t));
        const QString temp = dir.filePath(QStringLiteral("temp%1").arg(t));
        QDir().mkpath(terminal);
        QDir().mkpath(temp);
        sent[t] = recordsOnTerminal(terminal, "DATA.TXT", t ? 'B' : 'A');
        const QString port = dir.filePath(QStringLiteral("port%1").arg(t));
        sims[t] = std::make_unique<SendingSim>(terminal, port);
        ASSERT_TRUE(sims[t]->started());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", temp);
        receivers[t].setProcessEnvironment(env);
        receivers[t].start(QStringLiteral(ZEL1300_EXE), {"receive", "--device", port, "--folder", rx, "--once", "--append"});
        ASSERT_TRUE(receivers[t].waitForStarted());
    }
    // Both have the whole file in their temporary folder: both are waiting for the name.
    const auto received = [&](int t) {
        const QStringList folders = QDir(dir.filePath(QStringLiteral("temp%1").arg(t))).entryList({"Pelcor-*"}, QDir::Dirs);
        return folders.size() == 1 &&
               QFileInfo(dir.filePath(QStringLiteral("temp%1/%2/ostrx1.tmp").arg(t).arg(folders[0]))).size() == 1800;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return received(0) && received(1); }, 30000));
    EXPECT_EQ(readFile(QDir(rx).filePath("DATA.TXT")), old);
    held.unlock();

    for (QProcess &r : receivers) {
        ASSERT_TRUE(r.waitForFinished(60000));
        EXPECT_EQ(r.exitCode(), 0) << r.readAllStandardError().toStdString();
    }
    const QByteArray stored = readFile(QDir(rx).filePath("DATA.TXT"));
    EXPECT_TRUE(stored == old + sent[0] + sent[1] || stored == old + sent[1] + sent[0]) << stored.size();
    EXPECT_EQ(QDir(rx).entryList(QDir::Files | QDir::Hidden), QStringList{"DATA.TXT"});
}

TEST(CliE2eVazsim, SendMovesRecordCsvAndWholeFiles) {
    QTemporaryDir dir;
    const QString terminal = dir.filePath("terminal");
    const QString port = dir.filePath("port");
    Batch batch(dir.path());
    write(dir.filePath("data.fld"), "8,20,6\r\n");
    write(dir.filePath("in.csv"), "\"1,2\",first,123456789\r\n3\r\n");
    QProcess sim;
    sim.start(VAZSIM_PATH, {"--folder", terminal, "--link", port});
    ASSERT_TRUE(sim.waitForStarted());
    ASSERT_EQ(linesOf(sim, 1).size(), 1);

    // The record file takes its layout from its companion file.
    const CliRun sent = zel1300({"send", "--device", port, batch.recordPath, batch.programPath});
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    EXPECT_EQ(sent.err, batch.recordPath + ": 正常終了\n" + batch.programPath + ": 正常終了\n");
    const CliRun csv = zel1300({"send", "--device", port, "--widths", "4,3,6", "--as", "csvin.csv",
                                dir.filePath("in.csv")});
    EXPECT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    // Refused before anything travels: no widths for a CSV file without a companion.
    const CliRun refused = zel1300({"send", "--device", port, dir.filePath("in.csv")});
    EXPECT_EQ(refused.exitCode, 7);
    EXPECT_EQ(refused.err, dir.filePath("in.csv") + ": ﾌｨｰﾙﾄﾞﾌｧｲﾙ(ﾃﾞｰﾀ)ｴﾗｰ\n");

    const QStringList lines = linesOf(sim, 8);
    sim.terminate();
    sim.waitForFinished();
    EXPECT_EQ(lines.join(u'|').toStdString(), (QStringList{"FLD DATA.FLD 71", "DATA DATA.TXT 1440 records=40 fields=8,20,6 OK", "BATCH END",
                                  "FILE ZELPK130.PD4 5120", "BATCH END", "FLD CSVIN.FLD 68",
                                  "DATA CSVIN.CSV 30 records=2 fields=4,3,6 OK", "BATCH END"}).join(u'|').toStdString());
    EXPECT_EQ(readFile(QDir(terminal).filePath("DATA.TXT")), batch.records);
    EXPECT_EQ(readFile(QDir(terminal).filePath("ZELPK130.PD4")), batch.program);
    // The CSV option of the settings is off: a quoted comma splits the value.
    EXPECT_EQ(readFile(QDir(terminal).filePath("CSVIN.CSV")), "\"1  2\" first \r\n3            \r\n");
}

// A terminal that never answers: an interrupt (Ctrl-C or a termination request) ends the send
// at once with result 1, and the terminal is told with CAN, pause, CAN.
TEST(CliE2ePty, InterruptEndsTheSendAndAbortsIt) {
    for (const int signal : {SIGTERM, SIGINT}) {
        PtyPair terminal;
        ASSERT_TRUE(terminal.ok());
        QTemporaryDir dir;
        const QString file = dir.filePath("prog.pd4");
        write(file, QByteArray(3000, 'p'));
        QProcess sender;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", dir.path());
        sender.setProcessEnvironment(env);
        sender.start(QStringLiteral(ZEL1300_EXE), {"send", "--device", terminal.path(), file});
        ASSERT_TRUE(sender.waitForStarted());
        // The port is open once its temporary files exist; block 0 of a whole file would come only
        // after the first minute.
        ASSERT_TRUE(QTest::qWaitFor([&] { return temporaryFilesIn(dir.path()); }, 10000));
        ::kill(pid_t(sender.processId()), signal);
        ASSERT_TRUE(sender.waitForFinished(10000)) << signal;
        EXPECT_EQ(sender.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(sender.exitCode(), 1) << signal;
        EXPECT_EQ(terminal.read(2, 2000), QByteArray("\x18\x18")) << signal;
    }
}

// A continuous receive waits for ever; an interrupt while it waits ends it with result 1 and
// sends nothing but the "C" requests.
TEST(CliE2ePty, InterruptEndsAWaitingReceive) {
    PtyPair terminal;
    ASSERT_TRUE(terminal.ok());
    QTemporaryDir dir;
    QProcess receiver;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", dir.path());
    receiver.setProcessEnvironment(env);
    receiver.start(QStringLiteral(ZEL1300_EXE), {"receive", "--device", terminal.path(), "--folder", dir.path()});
    ASSERT_TRUE(receiver.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return temporaryFilesIn(dir.path()); }, 10000));
    EXPECT_EQ(terminal.read(1, 10000), QByteArray("C"));
    receiver.terminate();
    ASSERT_TRUE(receiver.waitForFinished(10000));
    EXPECT_EQ(receiver.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(receiver.exitCode(), 1);
    EXPECT_EQ(receiver.readAllStandardError(), "取消\n");
    EXPECT_FALSE(terminal.read(1, 300).contains('\x18'));
    EXPECT_FALSE(temporaryFilesIn(dir.path()));   // removed at the end
}

// A receive killed outright leaves its temporary folder; the next run sweeps it.
TEST(CliE2ePty, TheTemporaryFolderOfAKilledRunIsSweptByTheNext) {
    PtyPair terminal;
    ASSERT_TRUE(terminal.ok());
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", dir.path());
    QProcess killed;
    killed.setProcessEnvironment(env);
    killed.start(QStringLiteral(ZEL1300_EXE), {"receive", "--device", terminal.path(), "--folder", dir.path()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return temporaryFilesIn(dir.path()); }, 10000));
    const QStringList left = QDir(dir.path()).entryList({"Pelcor-*"}, QDir::Dirs);
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(10000));
    EXPECT_EQ(QDir(dir.path()).entryList({"Pelcor-*"}, QDir::Dirs), left);

    QProcess next;
    next.setProcessEnvironment(env);
    next.start(QStringLiteral(ZEL1300_EXE), {"receive", "--device", terminal.path(), "--folder", dir.path()});
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QStringList now = QDir(dir.path()).entryList({"Pelcor-*"}, QDir::Dirs);
        return now.size() == 1 && now != left;
    }, 10000));
    next.terminate();
    ASSERT_TRUE(next.waitForFinished(10000));
    EXPECT_FALSE(temporaryFilesIn(dir.path()));
}

TEST(CliE2ePty, ADeviceTheUserMayNotOpenNamesTheGroupThatGrantsIt) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ASSERT_TRUE(QFile::setPermissions(pty.path(), QFileDevice::Permissions()));
    QString program = QStringLiteral(ZEL1300_EXE);
    QStringList args{"receive", "--device", pty.path(), "--once"};
    if (geteuid() == 0) {
        // Root opens any device; without the capabilities that override file modes it is held to
        // them like any user.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        NEEDS(!setpriv.isEmpty(), "setpriv (util-linux), to run zel1300 as root without overriding file modes");
        const QString dropped = QStringLiteral("-dac_override,-dac_read_search");
        args = QStringList{"--bounding-set", dropped, "--inh-caps", dropped, program} + args;
        program = setpriv;
    }
    QProcess p;
    p.start(program, args);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    const QString device = pty.path();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
              device + QStringLiteral(" は既に使用されているか\r\n使用不可の状態です。\r\n") +
                  QStringLiteral("デバイス %1 を開く権限がありません。Debianでは dialout グループのユーザーが使用できます"
                                 "（sudo adduser ユーザー名 dialout の後、ログインし直してください）。\n")
                      .arg(device) +
                  device + QStringLiteral("をオープンできません\n"));
}
