// zel1300 send / receive: what is refused before a port is touched.
#include "tests/cli/clirun.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Each case must end with 64, the sysexits usage code, and a first line on standard error of
// "zel1300: " plus the message. Options are checked per command: --folder is unknown to send, and
// --widths is unknown to receive.
TEST(TransferCli, UsageErrorsSayWhatIsWrong) {
    struct Case { QStringList args; const char *error; };
    const Case cases[] = {
        {{"send"}, "no FILE to send"},
        {{"send", "--port", "COM12", "a"}, "COM12: the port is COM1 to COM9"},
        {{"send", "--speed", "9600", "a"}, "9600: the speed is 115200 or 460800"},
        {{"send", "--port", "COM1", "--device", "/dev/null", "a"}, "--port and --device exclude each other"},
        {{"send", "--as", "X.TXT", "a", "b"}, "--as names a single FILE"},
        {{"send", "--widths"}, "--widths needs a value"},
        {{"send", "--folder", "x", "a"}, "--folder: unknown option"},
        {{"receive", "--widths", "4"}, "--widths: unknown option"},
        {{"receive", "file"}, "file: unexpected argument"},
    };
    for (const Case &c : cases) {
        const CliRun r = zel1300(c.args);
        EXPECT_EQ(r.exitCode, 64) << c.error;   // never a result code: 2 is "stopped"
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("zel1300: ") + QString::fromUtf8(c.error) + u'\n'))
            << r.err.toStdString();
    }
}

// --help on either command exits 0 and prints its usage to standard output.
TEST(TransferCli, HelpOnEachCommand) {
    for (const char *command : {"send", "receive"}) {
        const CliRun r = zel1300({command, "--help"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: zel1300 ") + QString::fromLatin1(command)));
    }
}

// The device path lies in a fresh temporary folder, so it cannot exist.
TEST(TransferCli, DeviceThatCannotBeOpenedIsResultOne) {
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("no-such-tty"));
    for (const char *command : {"send", "receive"}) {
        QStringList args{command, "--device", device};
        // send also needs a FILE, or it stops at the usage check with 64. That a.pd4 does not
        // exist either does not change the result, which is the device error with 1.
        if (QLatin1String(command) == QLatin1String("send"))
            args << dir.filePath(QStringLiteral("a.pd4"));
        const CliRun r = zel1300(args);
        EXPECT_EQ(r.exitCode, 1);
        // Every line names the device given, never the port name it is mapped to internally.
        EXPECT_TRUE(r.err.startsWith(device + QStringLiteral(" は既に使用されているか"))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("COM"))) << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith(device + QStringLiteral("をオープンできません\n"))) << r.err.toStdString();
    }
}
