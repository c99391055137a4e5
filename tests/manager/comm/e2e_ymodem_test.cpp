// The send worker against the terminal simulator over a pseudo-terminal.
#include "tests/manager/comm/ymodem_e2e_support.h"

#include "manager/comm/portsession.h"
#include "manager/comm/requests.h"
#include "manager/comm/transferhost.h"
#include "manager/comm/transferrun.h"

#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

using namespace e2e;

// The simulator makes a link at the given path, which must point to the pseudo-terminal named in
// its first line. Three sends follow: a record file through the link with widths 8,20,6, a whole
// program through the device, and a CSV file. Eight report lines confirm that each definition goes
// before its data and that the data matches it. The CSV's three records become 34-byte padded
// lines plus CR LF, which gives the 108 bytes reported, and its blank line arrives as 34 spaces.
TEST(E2eVazsim, RecordFileAndWholeFileArriveIntactAndTheFldMatches) {
    QTemporaryDir dir;
    const QString out = dir.filePath("terminal");
    Batch batch(dir.path());
    QProcess sim;
    sim.start(VAZSIM_PATH, {"--folder", out, "--link", dir.filePath("port")});
    ASSERT_TRUE(sim.waitForStarted());
    const QStringList first = linesOf(sim, 1);
    ASSERT_EQ(first.size(), 1);
    ASSERT_TRUE(first[0].startsWith("PTY /dev/"));
    EXPECT_EQ(QFileInfo(dir.filePath("port")).symLinkTarget(), first[0].mid(4));

    EXPECT_EQ(sendOver(dir.filePath("port"), batch.recordPath, "DATA.TXT", "8,20,6"), 0);
    EXPECT_EQ(sendOver(first[0].mid(4), batch.programPath, "ZELPK130.PD4", {}), 0);
    // A CSV source: what the definition announces is what arrives.
    QFile csv(dir.filePath("in.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("10000001,first,123456\r\n\r\n10000003,third,1\r\n");
    csv.close();
    EXPECT_EQ(sendOver(first[0].mid(4), csv.fileName(), "IN.CSV", "8,20,6"), 0);

    const QStringList lines = linesOf(sim, 8);
    sim.terminate();
    sim.waitForFinished();
    EXPECT_EQ(lines, (QStringList{"FLD DATA.FLD 71", "DATA DATA.TXT 1440 records=40 fields=8,20,6 OK",
                                  "BATCH END", "FILE ZELPK130.PD4 5120", "BATCH END", "FLD IN.FLD 67",
                                  "DATA IN.CSV 108 records=3 fields=8,20,6 OK", "BATCH END"}));
    EXPECT_EQ(readFile(QDir(out).filePath("IN.CSV")), "10000001first               123456\r\n"
                                                      "                                  \r\n"
                                                      "10000003third               1     \r\n");
    EXPECT_EQ(readFile(QDir(out).filePath("DATA.TXT")), batch.records);
    EXPECT_EQ(readFile(QDir(out).filePath("ZELPK130.PD4")), batch.program);
    EXPECT_EQ(readFile(QDir(out).filePath("DATA.FLD")),
              "* created by VAZ\r\nfile\tDATA.TXT\r\nsize\t1440\r\nrecords\t40\r\nfields\t8 20 6\r\n");
}


namespace {

// Runs a session's transfers as the program's hosts do: the worker on its thread, its result
// stored in the session when it ends.
class WorkerHost final : public QObject, public TransferHost {
public:
    // Creates the worker through TransferRun for this session and job. When transferEnded fires,
    // the lambda stores the result in the session, releases the run and clears busy, in that
    // order. Because this is the context object, the connection is dropped if the host is
    // destroyed first.
    void start(PortSession &session, const TransferJob &job) override {
        TYmThread &worker = run_.create(session, job);
        connect(&worker, &TYmThread::transferEnded, this,
                [this, &session](int errorNo, const QString &rcvFile, const QStringList &stored) {
                    TransferRun::storeResult(session, errorNo, rcvFile, stored);
                    run_.release();
                    session.busy = false;
                });
        worker.start(QThread::HighPriority);
    }

private:
    TransferRun run_;
};

} // namespace

// Two simulators each get their own folder and 96 KiB of distinct content (multipliers 7 and 13),
// so swapped or mixed output would not match. Each session opens with the system opener and a
// resolver that maps any port number to that terminal's device, and the two sessions must use
// different tmp1 files.
TEST(E2eVazsim, TwoSessionsOnTwoPortsSendAtTheSameTime) {
    struct Terminal {
        QProcess sim;
        QString device;
        QString folder;
        QByteArray content;
        QString path;
        WorkerHost host;
        std::unique_ptr<PortSession> session;
        int result = -1;
    };
    QTemporaryDir dir;
    Terminal terminals[2];
    for (int i = 0; i < 2; ++i) {
        Terminal &t = terminals[i];
        t.folder = dir.filePath(QStringLiteral("terminal%1").arg(i));
        t.sim.start(VAZSIM_PATH, {"--folder", t.folder});
        ASSERT_TRUE(t.sim.waitForStarted());
        const QStringList first = linesOf(t.sim, 1);
        ASSERT_EQ(first.size(), 1);
        t.device = first[0].mid(4);
        for (int n = 0; n < 96 * 1024; ++n)   // many blocks each, so the two transfers overlap
            t.content += char((n * (7 + i * 6)) ^ (n >> 9));
        t.path = dir.filePath(QStringLiteral("prog%1.pd4").arg(i));
        QFile f(t.path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(t.content);
        f.close();
        // The resolver ignores the port number it is given and always returns this terminal's
        // device.
        PortSession::Opened opened = PortSession::open(
            TComMode(), QStringLiteral("COM%1").arg(i + 1).toLatin1(), 115200,
            {SerialLinkOpener::system(), dir.path(), QDate::currentDate(), [&t](int) { return t.device; }});
        ASSERT_TRUE(opened.session) << opened.error.toStdString();
        t.session = std::move(opened.session);
        t.session->setHost(&t.host);
    }
    ASSERT_NE(terminals[0].session->tmp1File(), terminals[1].session->tmp1File());

    // The second send starts while the first one waits for its end.
    bool bothBusy = false;
    // This zero timer fires inside the first SendTermFile's wait. It records whether the first
    // session is busy and then starts the second send; the test afterwards waits up to 60 s for
    // the second result.
    QTimer::singleShot(0, [&] {
        Terminal &t = terminals[1];
        bothBusy = terminals[0].session->busy;
        t.result = SendTermFile(*t.session, t.path, "ZELPK130.PD4", {});
    });
    terminals[0].result = SendTermFile(*terminals[0].session, terminals[0].path, "ZELPK130.PD4", {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminals[1].result >= 0; }, 60000));

    EXPECT_TRUE(bothBusy);
    for (Terminal &t : terminals) {
        EXPECT_EQ(t.result, 0);
        EXPECT_EQ(linesOf(t.sim, 2), (QStringList{QStringLiteral("FILE ZELPK130.PD4 %1").arg(t.content.size()), "BATCH END"}));
        EXPECT_EQ(readFile(QDir(t.folder).filePath("ZELPK130.PD4")), t.content);
        t.session.reset();
        t.sim.terminate();
        t.sim.waitForFinished();
    }
}
