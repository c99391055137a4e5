// zel1300 send and receive against lrzsz's rb and sb in YMODEM mode.
#include "tests/manager/comm/lrzszline.h"
#include "tests/manager/comm/ymodem_e2e_support.h"

#include "tests/support/needs.h"

#include <gtest/gtest.h>

using namespace e2e;

// rb gets two separate zel1300 sends over the same line: a record file whose layout comes only
// from --widths, then a whole file. zel1300 also sends a definition file ahead of the record file,
// so DATA.FLD is expected in rb's folder.
TEST(CliInteropLrzsz, RbReceivesWhatZel1300Sends) {
    const QString rb = lrzszTool("rb");
    NEEDS(!rb.isEmpty(), kLrzszMissing);
    QTemporaryDir dir;
    const QString out = dir.filePath("rb");
    QDir().mkpath(out);
    Batch batch(dir.path());
    LrzszLine line(dir.path());
    ASSERT_TRUE(line.ready());

    auto sendToRb = [&](const QStringList &args) {
        QProcess receiver;
        receiver.setWorkingDirectory(out);
        // rb runs in out, so every file it receives lands in that folder.
        receiver.start(rb, {"--ymodem", "-u", "-y", "-b", "-q"});
        QProcess sender;
        sender.start(QStringLiteral(ZEL1300_EXE), QStringList{"send", "--device", line.ours()} + args);
        // qWaitFor keeps polling for up to 90 s and relays the line to rb on every poll. It stops
        // as soon as zel1300 has exited, so done says nothing about rb; line.finish and rb's exit
        // code check that separately.
        const bool done = QTest::qWaitFor([&] {
            line.relay(receiver);
            return sender.state() == QProcess::NotRunning;
        }, 90000);
        EXPECT_TRUE(done);
        EXPECT_TRUE(line.finish(receiver));
        EXPECT_EQ(receiver.exitCode(), 0) << receiver.readAllStandardError().toStdString();
        EXPECT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();
    };
    // The widths must match Batch's records, which are compared byte for byte. The definition in
    // the sb test gives 40 records in 1440 bytes for fields 8 20 6: 36 bytes each, which is 34
    // columns plus CR LF.
    sendToRb({"--widths", "8,20,6", batch.recordPath});
    sendToRb({batch.programPath});

    EXPECT_EQ(readFile(QDir(out).filePath("DATA.TXT")), batch.records);
    EXPECT_EQ(readFile(QDir(out).filePath("ZELPK130.PD4")), batch.program);
    // Only the head of the definition is fixed: its header line and the file name it describes.
    EXPECT_TRUE(readFile(QDir(out).filePath("DATA.FLD")).startsWith("* created by VAZ\r\nfile\tDATA.TXT\r\n"));
}

TEST(CliInteropLrzsz, ZelReceivesWhatSbSends) {
    const QString sb = lrzszTool("sb");
    NEEDS(!sb.isEmpty(), kLrzszMissing);
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    const QString rx = dir.filePath("rx");
    QDir().mkpath(out);
    QDir().mkpath(rx);
    Batch batch(out);
    // The definition travels in front of its data file, as the terminal sends it.
    QFile fld(QDir(out).filePath("data.fld"));
    ASSERT_TRUE(fld.open(QIODevice::WriteOnly));
    fld.write("* created by VAZ\r\nfile\tDATA.TXT\r\nsize\t1440\r\nrecords\t40\r\nfields\t8 20 6\r\n");
    fld.close();
    LrzszLine line(dir.path());
    ASSERT_TRUE(line.ready());

    QProcess sender;
    sender.setWorkingDirectory(out);
    // sb sends one YMODEM batch of three lowercase names with 1K blocks (-k). The receive stores
    // them as DATA.TXT and ZELPK130.PD4.
    sender.start(sb, {"--ymodem", "-k", "-q", "data.fld", "data.txt", "zelpk130.pd4"});
    QProcess receiver;
    receiver.start(QStringLiteral(ZEL1300_EXE), {"receive", "--device", line.ours(), "--folder", rx, "--once"});
    const bool done = QTest::qWaitFor([&] {
        line.relay(sender);
        return receiver.state() == QProcess::NotRunning;
    }, 90000);
    EXPECT_TRUE(done);
    EXPECT_TRUE(line.finish(sender));
    EXPECT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();
    EXPECT_EQ(receiver.exitCode(), 0) << receiver.readAllStandardError().toStdString();
    // Standard output names only the whole file, not the definition or the record file.
    EXPECT_EQ(receiver.readAllStandardOutput(), "ZELPK130.PD4\n");

    EXPECT_EQ(readFile(QDir(rx).filePath("DATA.TXT")), batch.records);
    EXPECT_EQ(readFile(QDir(rx).filePath("ZELPK130.PD4")), batch.program);
    // The definition is taken in but not stored, so exactly two files remain.
    EXPECT_EQ(QDir(rx).entryList(QDir::Files), (QStringList{"DATA.TXT", "ZELPK130.PD4"}));
}
