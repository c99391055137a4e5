// The receive worker against lrzsz's sb in YMODEM mode over a socat pseudo-terminal pair.
#include "tests/manager/comm/ymodem_e2e_support.h"
#include "tests/manager/comm/ymodem_rx_e2e_support.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "tests/support/needs.h"

#include <gtest/gtest.h>

using namespace e2e;

TEST(InteropLrzsz, SbSendsWholeFilesThatArriveByteIdentical) {
    const QString sb = QStandardPaths::findExecutable("sb");
    const QString socat = QStandardPaths::findExecutable("socat");
    NEEDS(!sb.isEmpty() && !socat.isEmpty(), "lrzsz or socat missing (scripts/install-deps.sh installs them)");
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("rx");
    QDir(dir.path()).mkdir("out");
    QByteArray program, image;
    for (int i = 0; i < 5120; ++i)
        program += char((i * 31) ^ (i >> 8));
    for (int i = 0; i < 1500; ++i)   // a 1024-byte block and the rest
        image += char(i * 7);
    putFile(dir.filePath("out/zelpk130.pd4"), program);
    putFile(dir.filePath("out/logo.bmp"), image);

    const QString ours = dir.filePath("a");
    const QString theirs = dir.filePath("b");
    QProcess pair;
    pair.start(socat, {"pty,raw,echo=0,link=" + ours, "pty,raw,echo=0,link=" + theirs});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ours) && QFile::exists(theirs); }, 10000));
    LinkOpenResult far = SerialLinkOpener::system().open(theirs, 115200);
    ASSERT_TRUE(far.link);

    // sb talks through pipes that this test joins to the far end of the pair, as for rb.
    QProcess sender;
    sender.setWorkingDirectory(dir.filePath("out"));
    sender.start(sb, {"--ymodem", "-k", "-q", "zelpk130.pd4", "logo.bmp"});
    ASSERT_TRUE(sender.waitForStarted());
    YmReceiveJob job;
    job.RxFolder = dir.filePath("rx");
    const RxRun run = receiveOver(ours, job, dir.path(), [&](TYmThread &) {
        relay(*far.link, sender);
    });
    EXPECT_TRUE(sender.state() == QProcess::NotRunning || sender.waitForFinished(10000));
    EXPECT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();
    pair.terminate();
    pair.waitForFinished();

    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.rcvFile, "LOGO.BMP");
    EXPECT_EQ(contentOf(QDir(job.RxFolder).filePath("ZELPK130.PD4")), program);
    EXPECT_EQ(contentOf(QDir(job.RxFolder).filePath("LOGO.BMP")), image);
}
