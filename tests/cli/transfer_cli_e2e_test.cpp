// zel1300 send against the terminal simulator over a pseudo-terminal.
#include "tests/manager/comm/ptypair.h"
#include "tests/manager/comm/ymodem_e2e_support.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

struct CliRun {
    int exitCode;
    QString err;
};

CliRun zel1300(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral(ZEL1300_EXE), args);
    if (!p.waitForFinished(90000))
        return {-1, {}};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

void write(const QString &path, QByteArrayView bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), bytes.size());
}

} // namespace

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

// A terminal that never answers: an interrupt ends the send at once with result 1, and the
// terminal is told with CAN, pause, CAN.
TEST(CliE2ePty, InterruptEndsTheSendAndAbortsIt) {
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("Pelcor/ostrx2.tmp")); }, 10000));
    sender.terminate();
    ASSERT_TRUE(sender.waitForFinished(10000));
    EXPECT_EQ(sender.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sender.exitCode(), 1);
    EXPECT_EQ(terminal.read(2, 2000), QByteArray("\x18\x18"));
}
