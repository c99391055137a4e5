// The send worker against lrzsz's rb in YMODEM mode over a socat pseudo-terminal pair.
#include "tests/manager/comm/ymodem_e2e_support.h"

#include <QStandardPaths>

#include "tests/support/needs.h"

#include <gtest/gtest.h>

using namespace e2e;

TEST(InteropLrzsz, RbReceivesTheBatchByteIdentical) {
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

    // rb talks through pipes that this test joins to the far end of the pair. On a tty of its own,
    // rb flushes its output queue when it exits, which on a pty can throw away its last ACK before
    // socat has read it; a real line would have sent it.
    auto receiveWithRb = [&](const QString &path, const QString &termName, const QString &widths) {
        QProcess receiver;
        receiver.setWorkingDirectory(out);
        const int result = sendOver(ours, path, termName, widths,
                                    [&] { receiver.start(rb, {"--ymodem", "-u", "-y", "-b", "-q"}); },
                                    [&] { relay(*far.link, receiver); });
        EXPECT_TRUE(receiver.state() == QProcess::NotRunning || receiver.waitForFinished(30000));
        EXPECT_EQ(receiver.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(receiver.exitCode(), 0) << receiver.readAllStandardError().toStdString();
        return result;
    };
    EXPECT_EQ(receiveWithRb(batch.recordPath, "DATA.TXT", "8,20,6"), 0);
    EXPECT_EQ(receiveWithRb(batch.programPath, "ZELPK130.PD4", {}), 0);
    pair.terminate();
    pair.waitForFinished();

    EXPECT_EQ(readFile(QDir(out).filePath("DATA.TXT")), batch.records);
    EXPECT_EQ(readFile(QDir(out).filePath("ZELPK130.PD4")), batch.program);
    EXPECT_TRUE(readFile(QDir(out).filePath("DATA.FLD")).startsWith("* created by VAZ\r\nfile\tDATA.TXT\r\n"));
}
