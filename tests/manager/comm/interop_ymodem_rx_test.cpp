// The receive worker against lrzsz's sb in YMODEM mode.
#include "tests/manager/comm/ymodem_e2e_support.h"
#include "tests/manager/comm/ymodem_rx_e2e_support.h"
#include "tests/manager/comm/lrzszline.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "tests/support/needs.h"

#include <gtest/gtest.h>

using namespace e2e;

// sb sends two files in one batch. The receive worker stores each under an upper-case name in
// RxFolder and reports the last file of the batch as rcvFile.
TEST(InteropLrzsz, SbSendsWholeFilesThatArriveByteIdentical) {
    const QString sb = lrzszTool("sb");
    NEEDS(!sb.isEmpty(), kLrzszMissing);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("rx");
    QDir(dir.path()).mkdir("out");
    QByteArray program, image;
    // 5120 bytes of varied content fill exactly five 1024-byte blocks, so there is no partial last
    // block.
    for (int i = 0; i < 5120; ++i)
        program += char((i * 31) ^ (i >> 8));
    for (int i = 0; i < 1500; ++i)   // a 1024-byte block and the rest
        image += char(i * 7);
    putFile(dir.filePath("out/zelpk130.pd4"), program);
    putFile(dir.filePath("out/logo.bmp"), image);

    LrzszLine line(dir.path());
    ASSERT_TRUE(line.ready());

    QProcess sender;
    sender.setWorkingDirectory(dir.filePath("out"));
    // -k asks sb for 1024-byte blocks. The files are named relative to the working directory set
    // just above.
    sender.start(sb, {"--ymodem", "-k", "-q", "zelpk130.pd4", "logo.bmp"});
    ASSERT_TRUE(sender.waitForStarted());
    YmReceiveJob job;
    job.RxFolder = dir.filePath("rx");
    // The callback relays bytes between the far end of the line and sb while the worker runs on
    // our end.
    const RxRun run = receiveOver(line.ours(), job, dir.path(), [&](TYmThread &) { line.relay(sender); });
    // Keeps relaying after our side is done, so sb gets its last answer and can exit with code 0.
    EXPECT_TRUE(line.finish(sender));
    EXPECT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();

    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.rcvFile, "LOGO.BMP");
    EXPECT_EQ(contentOf(QDir(job.RxFolder).filePath("ZELPK130.PD4")), program);
    EXPECT_EQ(contentOf(QDir(job.RxFolder).filePath("LOGO.BMP")), image);
}
