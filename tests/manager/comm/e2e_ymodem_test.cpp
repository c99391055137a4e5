// The send worker against the terminal simulator over a pseudo-terminal.
#include "tests/manager/comm/ymodem_e2e_support.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace e2e;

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

