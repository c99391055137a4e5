// The receive worker against the terminal simulator sending its folder over a pseudo-terminal:
// a data file behind its definition and a whole file, then the simulator's misbehaving batches.
#include "tests/manager/comm/ymodem_rx_e2e_support.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace e2e;

namespace {

// Each record is an 8-digit number, then 20 copies of letter 'a'+i%26 with positions 10 to 12
// replaced by spaces, then a 6-digit number and CR LF, for 36 bytes. This gives 40 × 36 = 1440
// bytes, matching the size in DATA.FLD; record 39 uses 'n' (39 % 26 = 13), which the append test
// looks for.
QByteArray records() {   // 40 records of 8,20,6 + CR LF: 1440 bytes, two blocks
    QByteArray out;
    for (int i = 0; i < 40; ++i)
        out += QByteArray::number(10000000 + i) + QByteArray(20, char('a' + i % 26)).replace(10, 3, "   ")
               + QByteArray::number(100000 + i) + "\r\n";
    return out;
}

// 5120 bytes computed from each index, so the content can be rebuilt exactly for comparison; char
// keeps only the low byte of each value.
QByteArray program() {
    QByteArray out;
    for (int i = 0; i < 5120; ++i)
        out += char((i * 31) ^ (i >> 8));
    return out;
}

// A simulator sending the folder "terminal" on request; the test reads its report lines.
class Terminal {
public:
    // Writes DATA.TXT, its definition and a program into the folder, then starts the simulator
    // with --folder, --send and any extra arguments. It waits up to 10 s for the first line and
    // keeps that line minus its first four characters as the device. If the simulator never starts
    // or prints, device_ stays empty, and every test asserts against that.
    Terminal(const QTemporaryDir &dir, const QStringList &extra = {}) : folder_(dir.filePath("terminal")) {
        const QString &folder = folder_;
        QDir().mkpath(folder);
        putFile(QDir(folder).filePath("DATA.TXT"), records());
        putFile(QDir(folder).filePath("DATA.FLD"),
                "* created by VAZ\r\nfile\tDATA.TXT\r\nsize\t1440\r\nrecords\t40\r\nfields\t8 20 6\r\n");
        putFile(QDir(folder).filePath("ZELPK130.PD4"), program());
        sim_.start(VAZSIM_PATH, QStringList{"--folder", folder, "--send"} + extra);
        if (sim_.waitForStarted() && sim_.waitForReadyRead(10000))
            device_ = QString::fromUtf8(sim_.readLine()).trimmed().mid(4);
    }
    // Ends the simulator and waits for it, so the process does not outlive the temporary folder it
    // reads from.
    ~Terminal() {
        sim_.terminate();
        sim_.waitForFinished();
    }
    const QString &device() const { return device_; }
    QStringList files() const { return QDir(folder_).entryList(QDir::Files, QDir::Name); }
    // Report lines so far.
    QStringList lines() {
        while (sim_.canReadLine())
            seen_ << QString::fromUtf8(sim_.readLine()).trimmed();
        return seen_;
    }

private:
    QString folder_;
    QProcess sim_;
    QString device_;
    QStringList seen_;
};

class E2eReceive : public testing::Test {
protected:
    // Creates the rx folder and points the job at it before any test body runs.
    E2eReceive() {
        QDir(dir.path()).mkdir("rx");
        job.RxFolder = dir.filePath("rx");
    }
    QString rx(const QString &name) const { return QDir(dir.filePath("rx")).filePath(name); }

    QTemporaryDir dir;
    YmReceiveJob job;
};

} // namespace

// Three receives each get a batch, as the three batch-end lines show. The first replaces the file
// with fixed-length records and reports the program as the last file, and the definition itself is
// not stored. The second, as CSV with append, adds comma-separated copies, giving 80 line ends.
// The third restores exactly the original records.
TEST_F(E2eReceive, DataFileAsFixedLengthOrCsvReplacedOrAppendedAndAWholeFile) {
    Terminal terminal(dir, {"--resend"});
    ASSERT_FALSE(terminal.device().isEmpty());

    RxRun run = receiveOver(terminal.device(), job, dir.path());
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.rcvFile, "ZELPK130.PD4");
    EXPECT_EQ(contentOf(rx("DATA.TXT")), records());
    EXPECT_EQ(contentOf(rx("ZELPK130.PD4")), program());
    EXPECT_FALSE(QFile::exists(rx("DATA.FLD")));

    job.CsvFlg = true;
    job.append = true;
    run = receiveOver(terminal.device(), job, dir.path());
    EXPECT_EQ(run.result, 0);
    const QByteArray both = contentOf(rx("DATA.TXT"));
    EXPECT_TRUE(both.startsWith(records()));
    EXPECT_TRUE(both.endsWith("10000039,nnnnnnnnnn   nnnnnnn,100039\r\n")) << both.right(60).toStdString();
    EXPECT_EQ(both.count("\r\n"), 80);

    job.CsvFlg = false;
    job.append = false;
    run = receiveOver(terminal.device(), job, dir.path());
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(contentOf(rx("DATA.TXT")), records());
    EXPECT_EQ(terminal.lines().count("SENT BATCH END"), 3);
    EXPECT_TRUE(terminal.lines().contains("SENT DATA.TXT 1440"));
}

// After the first receive the terminal's folder is empty, so the second receive gets an empty
// batch: result 0, no file name, and an unchanged DATA.TXT despite append.
TEST_F(E2eReceive, TheTerminalSendsItsDataOnceSoAnAppendingReceiveNeverDoublesIt) {
    Terminal terminal(dir, {"--rest", "0"});
    ASSERT_FALSE(terminal.device().isEmpty());
    job.append = true;
    RxRun run = receiveOver(terminal.device(), job, dir.path());
    ASSERT_EQ(run.result, 0);
    EXPECT_EQ(contentOf(rx("DATA.TXT")), records());
    EXPECT_EQ(terminal.files(), QStringList());

    run = receiveOver(terminal.device(), job, dir.path());
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.rcvFile.isEmpty());
    EXPECT_EQ(contentOf(rx("DATA.TXT")), records());
    EXPECT_EQ(terminal.lines().count("SENT BATCH END"), 2);
}

// Each case rewrites the old contents and starts a fresh simulator. The callback stops the worker
// once, as soon as a SILENT report line appears, which only the silence case needs. Every case
// must end with its result code, the old DATA.TXT intact and no received file name.
TEST_F(E2eReceive, MisbehavingBatchesFailWithTheirResultAndLeaveOldFilesAsTheyWere) {
    struct Case { const char *mode; int result; };
    const Case cases[] = {
        {"bad-name", 14},   // "..\EVIL.PD4": refused ten times
        {"fld-size", 15},   // a definition whose size is no multiple of its records
        {"short", 16},      // EOT after the first of two blocks
        {"can", 2},         // CAN, CAN from the terminal during the data
        {"silence", 2},     // nothing more after a block: the user stops
    };
    const QByteArray old = "old data\r\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        putFile(rx("DATA.TXT"), old);
        Terminal terminal(dir, {"--misbehave", c.mode});
        ASSERT_FALSE(terminal.device().isEmpty());
        bool stopped = false;
        const RxRun run = receiveOver(terminal.device(), job, dir.path(), [&](TYmThread &worker) {
            if (!stopped && !terminal.lines().filter("SILENT").isEmpty()) {
                worker.StopCom();
                stopped = true;
            }
        });
        EXPECT_EQ(run.result, c.result) << terminal.lines().join(" | ").toStdString();
        EXPECT_EQ(contentOf(rx("DATA.TXT")), old);
        EXPECT_TRUE(run.rcvFile.isEmpty());
    }
    // Nothing was written beside the receive folder (the temporary files excepted).
    QStringList now = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    now.removeAll("ostrx1.tmp");
    now.removeAll("ostrx2.tmp");
    now.removeAll("terminal");
    EXPECT_EQ(now, QStringList{"rx"});
    EXPECT_FALSE(QFile::exists(dir.filePath("EVIL.PD4")));
}
