// zel1300 send against lrzsz's rb in YMODEM mode over a socat pseudo-terminal pair.
#include "tests/manager/comm/ymodem_e2e_support.h"

#include "tests/support/needs.h"

#include <gtest/gtest.h>

using namespace e2e;

TEST(CliInteropLrzsz, RbReceivesWhatZel1300Sends) {
    const QString rb = QStandardPaths::findExecutable("rb");
    const QString socat = QStandardPaths::findExecutable("socat");
    NEEDS(!rb.isEmpty() && !socat.isEmpty(), "lrzsz or socat missing (scripts/install-deps.sh installs them)");
    QTemporaryDir dir;
    const QString out = dir.filePath("rb");
    QDir().mkpath(out);
    Batch batch(dir.path());
    const QString ours = dir.filePath("a");
    const QString theirs = dir.filePath("b");
    QProcess pair;
    pair.start(socat, {"pty,raw,echo=0,link=" + ours, "pty,raw,echo=0,link=" + theirs});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ours) && QFile::exists(theirs); }, 10000));
    LinkOpenResult far = SerialLinkOpener::system().open(theirs, 115200);
    ASSERT_TRUE(far.link);

    // rb runs on pipes relayed to the far end of the pair (see the worker's interop test for why).
    auto sendToRb = [&](const QStringList &args) {
        QProcess receiver;
        receiver.setWorkingDirectory(out);
        receiver.start(rb, {"--ymodem", "-u", "-y", "-b", "-q"});
        QProcess sender;
        sender.start(QStringLiteral(ZEL1300_EXE), QStringList{"send", "--device", ours} + args);
        const bool done = QTest::qWaitFor([&] {
            relay(*far.link, receiver);
            return sender.state() == QProcess::NotRunning;
        }, 90000);
        EXPECT_TRUE(done);
        EXPECT_TRUE(receiver.state() == QProcess::NotRunning || receiver.waitForFinished(30000));
        EXPECT_EQ(receiver.exitCode(), 0) << receiver.readAllStandardError().toStdString();
        EXPECT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();
    };
    sendToRb({"--widths", "8,20,6", batch.recordPath});
    sendToRb({batch.programPath});
    pair.terminate();
    pair.waitForFinished();

    EXPECT_EQ(readFile(QDir(out).filePath("DATA.TXT")), batch.records);
    EXPECT_EQ(readFile(QDir(out).filePath("ZELPK130.PD4")), batch.program);
    EXPECT_TRUE(readFile(QDir(out).filePath("DATA.FLD")).startsWith("* created by VAZ\r\nfile\tDATA.TXT\r\n"));
}

TEST(CliInteropLrzsz, ZelReceivesWhatSbSends) {
    const QString sb = QStandardPaths::findExecutable("sb");
    const QString socat = QStandardPaths::findExecutable("socat");
    NEEDS(!sb.isEmpty() && !socat.isEmpty(), "lrzsz or socat missing (scripts/install-deps.sh installs them)");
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
    const QString ours = dir.filePath("a");
    const QString theirs = dir.filePath("b");
    QProcess pair;
    pair.start(socat, {"pty,raw,echo=0,link=" + ours, "pty,raw,echo=0,link=" + theirs});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ours) && QFile::exists(theirs); }, 10000));
    LinkOpenResult far = SerialLinkOpener::system().open(theirs, 115200);
    ASSERT_TRUE(far.link);

    QProcess sender;
    sender.setWorkingDirectory(out);
    sender.start(sb, {"--ymodem", "-k", "-q", "data.fld", "data.txt", "zelpk130.pd4"});
    QProcess receiver;
    receiver.start(QStringLiteral(ZEL1300_EXE), {"receive", "--device", ours, "--folder", rx, "--once"});
    const bool done = QTest::qWaitFor([&] {
        relay(*far.link, sender);
        return receiver.state() == QProcess::NotRunning;
    }, 90000);
    EXPECT_TRUE(done);
    EXPECT_TRUE(sender.state() == QProcess::NotRunning || sender.waitForFinished(10000));
    EXPECT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();
    EXPECT_EQ(receiver.exitCode(), 0) << receiver.readAllStandardError().toStdString();
    EXPECT_EQ(receiver.readAllStandardOutput(), "ZELPK130.PD4\n");
    pair.terminate();
    pair.waitForFinished();

    EXPECT_EQ(readFile(QDir(rx).filePath("DATA.TXT")), batch.records);
    EXPECT_EQ(readFile(QDir(rx).filePath("ZELPK130.PD4")), batch.program);
    EXPECT_EQ(QDir(rx).entryList(QDir::Files), (QStringList{"DATA.TXT", "ZELPK130.PD4"}));
}
