// The send worker against lrzsz's rb in YMODEM mode.
#include "tests/manager/comm/lrzszline.h"
#include "tests/manager/comm/ymodem_e2e_support.h"

#include <QStandardPaths>

#include "tests/support/needs.h"

#include <gtest/gtest.h>

using namespace e2e;

// Our send worker sends a record file with widths and a program file without them, each to a fresh
// rb. Both must arrive unchanged, and the record file must also bring a definition file.
TEST(InteropLrzsz, RbReceivesTheBatchByteIdentical) {
    const QString rb = lrzszTool("rb");
    NEEDS(!rb.isEmpty(), kLrzszMissing);
    QTemporaryDir dir;
    const QString out = dir.filePath("rb");
    QDir().mkpath(out);
    Batch batch(dir.path());
    LrzszLine line(dir.path());
    ASSERT_TRUE(line.ready());

    // Each call starts its own rb in out, through the first callback of sendOver, and relays
    // through the second. It then waits until rb exits cleanly and returns sendOver's result.
    auto receiveWithRb = [&](const QString &path, const QString &termName, const QString &widths) {
        QProcess receiver;
        receiver.setWorkingDirectory(out);
        const int result = sendOver(line.ours(), path, termName, widths,
                                    [&] { receiver.start(rb, {"--ymodem", "-u", "-y", "-b", "-q"}); },
                                    [&] { line.relay(receiver); });
        EXPECT_TRUE(line.finish(receiver));
        EXPECT_EQ(receiver.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(receiver.exitCode(), 0) << receiver.readAllStandardError().toStdString();
        return result;
    };
    // Widths go only with the record file. The empty widths for the program make it a whole-file
    // send.
    EXPECT_EQ(receiveWithRb(batch.recordPath, "DATA.TXT", "8,20,6"), 0);
    EXPECT_EQ(receiveWithRb(batch.programPath, "ZELPK130.PD4", {}), 0);

    EXPECT_EQ(readFile(QDir(out).filePath("DATA.TXT")), batch.records);
    EXPECT_EQ(readFile(QDir(out).filePath("ZELPK130.PD4")), batch.program);
    // The widths produce a DATA.FLD next to DATA.TXT. Its first lines are a header and the name of
    // the record file.
    EXPECT_TRUE(readFile(QDir(out).filePath("DATA.FLD")).startsWith("* created by VAZ\r\nfile\tDATA.TXT\r\n"));
}
