/*
 * Tests opening a port session on a pseudo-terminal pair. It covers refusals of bad names, speeds,
 * held devices, failed setup steps, temporary folders and the log file, and name normalisation. It
 * checks temporary files in a private folder per session and exclusive use of the device. It also
 * covers sweeping of old leftovers, log naming, mapping a port through the settings, and how
 * finishing waits on a busy transfer. CountingOpener wraps the real POSIX open to count calls and
 * inject a failing step. The fixture's environment fixes the date and maps COM9 to a missing
 * device and every other number to the pty. PosixSerialPort is also tested alone at every speed
 * and against non-terminals.
 */
#include "ptypair.h"

#include "common/clock.h"
#include "manager/comm/comio.h"
#include "manager/comm/commsettings.h"
#include "manager/comm/link/posixserialport.h"
#include "manager/comm/ostrell.h"
#include "manager/comm/portsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The salt makes the pattern differ per speed, so a stale byte from an earlier speed would not
// match.
QByteArray pattern(int n, int salt) {
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = char(i * 13 + salt);
    return b;
}

// Counts how often the device was touched; can fail at a given step of opening.
class CountingOpener final : public SerialLinkOpener {
public:
    // Records every call and device path. When failAt is set it returns no link with that step;
    // otherwise it opens the device for real.
    LinkOpenResult open(const QString &device, qint32 speed) override {
        ++calls;
        devices << device;
        if (failAt != LinkOpenStep::Ok)
            return {nullptr, failAt};
        return PosixSerialPort::open(device, speed);
    }
    int calls = 0;
    QStringList devices;
    LinkOpenStep failAt = LinkOpenStep::Ok;
};

class OpenComTest : public ::testing::Test {
protected:
    // Every test in the fixture needs the pty pair.
    void SetUp() override { ASSERT_TRUE(pty.ok()); }

    // A null folder means the fixture's temporary folder. An empty but non-null string is passed
    // through unchanged, which the NoTemp case relies on.
    ostrel::OpenEnvironment env(QString tempFolder = {}) {
        if (tempFolder.isNull())
            tempFolder = temp.path();
        // The fixed date feeds the log file name checked in LogFileIsNamedAndCreatedWhenLogging.
        return {opener, tempFolder, QDate(2024, 5, 17), [this](int n) { return n == 9 ? QStringLiteral("/nonexistent/tty") : pty.path(); }};
    }

    PtyPair pty;
    QTemporaryDir temp;
    FakeClock clock;
    CountingOpener opener;
    TComMode mode;

    PortSession::Opened open(QByteArrayView name, qint32 speed, const ostrel::OpenEnvironment &e) {
        return PortSession::open(mode, name, speed, e, &clock);
    }
    PortSession::Opened open(QByteArrayView name, qint32 speed = 115200) { return open(name, speed, env()); }
};

// Nothing stays open: the device can be taken again at once.
// The private temporary folders in a temporary folder.
QStringList privateFolders(const QString &tempFolder) {
    // Only real directories match; NoSymLinks keeps out the planted Pelcor-link. Pelcor-new is a
    // folder a test plants, so it does not count as a session's folder.
    QStringList names = QDir(tempFolder).entryList({QStringLiteral("Pelcor-*")}, QDir::Dirs | QDir::NoSymLinks);
    names.removeAll(QStringLiteral("Pelcor-new"));
    return names;
}

// Succeeds only if nothing holds the device; a held pty fails at the Open step, as the opening
// tests show.
void expectNothingOpen(const QString &device) {
    EXPECT_EQ(PosixSerialPort::open(device, 115200).step, LinkOpenStep::Ok);
}

// The name the system gives this process (at most 15 characters on Linux).
QString ownCommand() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15); }

} // namespace

// Name and speed checks refuse before the device is touched. All other refusals touch it. Every
// case must leave the device free and no private folder behind.
TEST_F(OpenComTest, Refusals) {
    struct Case {
        const char *name;
        qint32 speed;
        enum { None, HeldElsewhere, NoTemp, TempIsAFile, LogBlocked, StepQueues, StepMask,
               StepTimeouts, StepLine } setup;
        QString message;
        bool touchesDevice;
    };
    const QString busy = QStringLiteral(" は既に使用されているか\r\n使用不可の状態です。");
    const QString badName = QStringLiteral("COMﾎﾟｰﾄ名が不良です。");
    const QString badSpeed = QStringLiteral("通信スピード設定に誤りがあります。");
    // COM0, COM10, a wrong prefix, an empty name, a trailing space and a sign are all refused,
    // while COM9 passes the name check. 4800 and 230400 are refused speeds.
    const Case cases[] = {
        {"COM10", 115200, Case::None, badName, false},
        {"COM0", 115200, Case::None, badName, false},
        {"CO1", 115200, Case::None, badName, false},
        {"", 115200, Case::None, badName, false},
        {"XYZ1", 115200, Case::None, badName, false},
        {"COM1 ", 115200, Case::None, badName, false},
        {"COM+1", 115200, Case::None, badName, false},
        {"COM1", 4800, Case::None, badSpeed, false},
        {"COM1", 230400, Case::None, badSpeed, false},
        // The port held by this very process: the holder is found and named.
        {"COM3", 115200, Case::HeldElsewhere,
         QStringLiteral("COM3") + busy + QStringLiteral("\r\nデバイス %1 は %2（プロセス番号 %3）が使用中です。")
             .arg(pty.path(), ownCommand()).arg(QCoreApplication::applicationPid()),
         true},
        {"COM9", 115200, Case::None,
         QStringLiteral("COM9") + busy +
             QStringLiteral("\r\nデバイス /nonexistent/tty が見つかりません。接続とデバイス名を確認してください。"),
         true},
        {"COM1", 115200, Case::StepQueues, QStringLiteral("メモリ獲得失敗"), true},
        {"COM1", 115200, Case::StepMask, QStringLiteral("通信マスク設定失敗"), true},
        {"COM1", 115200, Case::StepTimeouts, QStringLiteral("通信タイマー設定失敗"), true},
        {"COM1", 115200, Case::StepLine, QStringLiteral("通信条件設定失敗"), true},
        {"COM1", 115200, Case::NoTemp, QStringLiteral("ﾃﾝﾎﾟﾗﾘﾌｧｲﾙ1が作成できません"), true},
        {"COM1", 115200, Case::TempIsAFile, QStringLiteral("ﾃﾝﾎﾟﾗﾘﾌｧｲﾙ1が作成できません"), true},
        {"COM1", 115200, Case::LogBlocked, QStringLiteral("通信履歴保存ﾌｧｲﾙにｱｸｾｽできません"), true},
    };
    for (const auto &c : cases) {
        QTemporaryDir tmp;
        QString tempFolder = tmp.path();
        // Keeps the pty open from this process for the HeldElsewhere case, so the refusal can name
        // this process as the holder.
        std::unique_ptr<SerialLink> holder;
        opener.calls = 0;
        opener.failAt = LinkOpenStep::Ok;
        mode = TComMode();
        switch (c.setup) {
        case Case::None: break;
        case Case::HeldElsewhere: holder = PosixSerialPort::open(pty.path(), 115200).link; break;
        // Empty rather than null, so env keeps it instead of substituting the fixture folder.
        case Case::NoTemp: tempFolder = QString(""); break;
        case Case::TempIsAFile:
            tempFolder = tmp.filePath(QStringLiteral("file"));
            // A plain file where the temporary folder should be, so no folder can be made inside
            // it.
            QFile(tempFolder).open(QIODevice::WriteOnly);
            break;
        case Case::LogBlocked:
            mode.LogEnable = true;
            // Logging into a folder that does not exist must refuse the open.
            mode.LogFolder = tmp.filePath(QStringLiteral("missing/"));
            break;
        case Case::StepQueues: opener.failAt = LinkOpenStep::Queues; break;
        case Case::StepMask: opener.failAt = LinkOpenStep::EventMask; break;
        case Case::StepTimeouts: opener.failAt = LinkOpenStep::Timeouts; break;
        case Case::StepLine: opener.failAt = LinkOpenStep::LineSettings; break;
        }
        const auto out = open(c.name, c.speed, env(tempFolder));
        EXPECT_FALSE(out.session) << c.name;
        EXPECT_EQ(out.error, c.message) << c.name << " " << c.speed;
        EXPECT_EQ(opener.calls > 0, c.touchesDevice) << c.name << " " << c.speed;
        // The holder is released before checking that the device can be taken again.
        holder.reset();
        expectNothingOpen(pty.path());
        EXPECT_EQ(privateFolders(tmp.path()), QStringList()) << c.name;
    }
}

TEST_F(OpenComTest, OpensNormalisedNamesAndMakesTheTemporaryFilesInAPrivateFolder) {
    struct Case {
        const char *name;
        const char *opened;
    };
    // Lower case, mixed case and a leading zero are all accepted and normalised to COMn.
    for (const Case &c : {Case{"com2", "COM2"}, Case{"COM01", "COM1"}, Case{"CoM5", "COM5"}}) {
        auto out = open(c.name);
        ASSERT_TRUE(out.session) << c.name;
        const PortSession &session = *out.session;
        EXPECT_EQ(session.portName(), QString::fromLatin1(c.opened));
        const QStringList folders = privateFolders(temp.path());
        ASSERT_EQ(folders.size(), 1);
        const QDir folder(temp.filePath(folders[0]));
        // Both temporary files sit in the one private folder. The first exists and is empty; the
        // second exists.
        EXPECT_EQ(session.tmp1File(), folder.filePath(QStringLiteral("ostrx1.tmp")));
        EXPECT_EQ(session.tmp2File(), folder.filePath(QStringLiteral("ostrx2.tmp")));
        EXPECT_EQ(QFileInfo(session.tmp1File()).size(), 0);
        EXPECT_TRUE(QFileInfo::exists(session.tmp2File()));
        // The private folder grants no permission to group or others.
        EXPECT_EQ(QFileInfo(folder.path()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                            QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
                  QFile::Permissions());
        // The device is ours alone while open.
        EXPECT_EQ(PosixSerialPort::open(pty.path(), 115200).step, LinkOpenStep::Open);
        out.session.reset();
        expectNothingOpen(pty.path());
        EXPECT_EQ(privateFolders(temp.path()), QStringList());   // removed with what it held
    }
}

TEST_F(OpenComTest, ASecondTransferAtTheSameTimeGetsTemporaryFilesOfItsOwn) {
    // Another session (a second port, or the command line beside the manager) opens a port too;
    // two receives writing into one temporary file would corrupt both.
    auto first = open("COM1");
    ASSERT_TRUE(first.session);
    PtyPair otherPty;
    ASSERT_TRUE(otherPty.ok());
    ostrel::OpenEnvironment otherEnv = env();
    // Maps every port number of the second session to its own pty, so both can be open at once.
    otherEnv.devicePath = [&otherPty](int) { return otherPty.path(); };
    auto second = open("COM2", 115200, otherEnv);
    ASSERT_TRUE(second.session);
    const QString otherTmp1 = second.session->tmp1File();
    EXPECT_NE(QFileInfo(otherTmp1).path(), QFileInfo(first.session->tmp1File()).path());
    EXPECT_TRUE(QFileInfo::exists(otherTmp1));
    second.session.reset();
    EXPECT_FALSE(QFileInfo::exists(otherTmp1));
    EXPECT_TRUE(QFileInfo::exists(first.session->tmp1File()));   // the other's folder is in use: not swept
}

// The second open of COM1 is refused as busy after reaching the opener, so the opener counts two
// calls.
TEST_F(OpenComTest, AnOpenPortIsNotOpenedTwice) {
    auto first = open("COM1");
    ASSERT_TRUE(first.session);
    const auto again = open("COM1");
    EXPECT_FALSE(again.session);
    EXPECT_TRUE(again.error.startsWith(QStringLiteral("COM1 は既に使用されているか"))) << again.error.toStdString();
    EXPECT_EQ(first.session->portName(), QStringLiteral("COM1"));
    EXPECT_EQ(opener.calls, 2);
}

// Another user's folder under the old fixed name, holding links named like the temporary files,
// is never written through; an unlocked folder of ours that is old is swept, a recent one kept.
TEST_F(OpenComTest, PlantedNamesAreNotUsedAndLeftoversAreSwept) {
    // Plants links to a victim file at the old fixed folder name and at the top level under both
    // temporary file names. It also makes an old Pelcor-old, aged two hours with touch, a fresh
    // Pelcor-new, and a link Pelcor-link pointing at the old folder.
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim"));
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("keep");
    v.close();
    QDir(temp.path()).mkdir(QStringLiteral("Pelcor"));
    for (const char *name : {"Pelcor/ostrx1.tmp", "Pelcor/ostrx2.tmp", "ostrx1.tmp", "ostrx2.tmp"})
        ASSERT_TRUE(QFile::link(victim, temp.filePath(QString::fromLatin1(name))));
    QDir(temp.path()).mkdir(QStringLiteral("Pelcor-old"));
    QDir(temp.path()).mkdir(QStringLiteral("Pelcor-new"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("touch"), {QStringLiteral("-d"), QStringLiteral("2 hours ago"),
                                                           temp.filePath(QStringLiteral("Pelcor-old"))}), 0);
    ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("Pelcor-old")), temp.filePath(QStringLiteral("Pelcor-link"))));

    auto out = open("COM1");
    ASSERT_TRUE(out.session);
    EXPECT_FALSE(QFileInfo(out.session->tmp1File()).isSymLink());
    EXPECT_FALSE(QFileInfo(out.session->tmp2File()).isSymLink());
    // The aged unlocked folder is removed, the recent one is kept, and the victim still reads keep
    // after the session ends.
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("Pelcor-old"))));
    EXPECT_TRUE(QFileInfo::exists(temp.filePath(QStringLiteral("Pelcor-new"))));
    EXPECT_TRUE(QFileInfo(temp.filePath(QStringLiteral("Pelcor-link"))).isSymLink());   // a link is not followed
    out.session.reset();
    QFile check(victim);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "keep");
}

// With LogFileMode 0 the log is OSL plus the port name plus the fixed date, in LogFolder, and it
// is created at open.
TEST_F(OpenComTest, LogFileIsNamedAndCreatedWhenLogging) {
    mode.LogEnable = true;
    mode.LogFolder = temp.path();
    mode.LogFileMode = 0;
    const auto out = open("COM1");
    ASSERT_TRUE(out.session);
    EXPECT_EQ(out.session->logFile(), temp.path() + QDir::separator() + QStringLiteral("OSLCOM1_2024_05_17.log"));
    EXPECT_TRUE(QFileInfo::exists(out.session->logFile()));
}

TEST_F(OpenComTest, Com1MappedThroughTheSettingsOpens) {
    // COM1 is mapped to the pty through the settings. The mapping is cleared at the end so it does
    // not leak into other tests.
    commsettings::setDevicePath(1, pty.path());
    ostrel::OpenEnvironment e = env();
    e.devicePath = commsettings::devicePath;
    const auto out = open("COM1", 115200, e);
    ASSERT_TRUE(out.session);
    EXPECT_EQ(opener.devices, QStringList{pty.path()});
    ComIo io(out.session->link(), clock);
    io.WriteBlock("hello");
    EXPECT_EQ(pty.read(5), "hello");
    commsettings::setDevicePath(1, QString());
}

TEST_F(OpenComTest, FinishingAsksARunningTransferToEndAndWaitsAtMostTenSeconds) {
    const auto out = open("COM1");
    ASSERT_TRUE(out.session);
    PortSession &session = *out.session;
    int pumps = 0;
    EXPECT_EQ(session.finish([&] { ++pumps; }), 0);   // idle: nothing to wait for
    EXPECT_EQ(pumps, 0);
    EXPECT_FALSE(session.endRequested);

    session.busy = true;
    const qint64 start = clock.ticks();
    EXPECT_EQ(session.finish([&] { ++pumps; }), 2);
    EXPECT_TRUE(session.endRequested);
    EXPECT_GE(clock.ticks() - start, 10000);
    EXPECT_LT(clock.ticks() - start, 10200);
    EXPECT_GT(pumps, 0);
    EXPECT_EQ(PosixSerialPort::open(pty.path(), 115200).step, LinkOpenStep::Open);   // everything stays open
    EXPECT_TRUE(pty.read(1, 0).isEmpty());  // and nothing was written to the port from here

    // A worker that answers while the GUI waits lets the port close.
    session.endRequested = false;
    pumps = 0;
    // The worker clears busy on the third pump, so finish returns 0 without waiting the full time.
    EXPECT_EQ(session.finish([&] { if (++pumps == 3) session.busy = false; }), 0);
}

// For each speed, 1029 bytes are written through ComIo and 3000 are read back in chunks of at most
// MaxRead. The read loop stops after 10000 attempts so a lost byte fails the test instead of
// hanging.
TEST(PosixSerialPort, RoundTripAtEverySpeed) {
    for (const qint32 speed : LinkSpeeds) {
        PtyPair pty;
        ASSERT_TRUE(pty.ok());
        auto opened = PosixSerialPort::open(pty.path(), speed);
        ASSERT_EQ(opened.step, LinkOpenStep::Ok) << speed;
        SystemClock clock;
        ComIo io(*opened.link, clock);

        const QByteArray out = pattern(1029, speed % 251);
        io.WriteBlock(out);
        EXPECT_EQ(pty.read(out.size()), out) << speed;

        const QByteArray in = pattern(3000, speed % 97);
        ASSERT_TRUE(pty.write(in));
        opened.link->waitForInput(60000);   // returns as soon as the bytes are there
        QByteArray got;
        char buffer[2048];
        for (int reads = 0; got.size() < in.size() && reads < 10000; ++reads) {
            const int n = io.ReadCom(buffer);
            EXPECT_LE(n, SerialLink::MaxRead);
            got.append(buffer, n);
        }
        EXPECT_EQ(got, in) << speed;
    }
}

// A plain file fails at the Open step as NotAPort; a missing path fails at the same step as
// Missing.
TEST(PosixSerialPort, RefusesWhatIsNotATerminal) {
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const LinkOpenResult notATerminal = PosixSerialPort::open(plain.fileName(), 115200);
    EXPECT_EQ(notATerminal.step, LinkOpenStep::Open);
    EXPECT_EQ(notATerminal.failure.fault, PortFault::NotAPort);
    const LinkOpenResult missing = PosixSerialPort::open(QStringLiteral("/nonexistent/ttyS0"), 115200);
    EXPECT_EQ(missing.step, LinkOpenStep::Open);
    EXPECT_EQ(missing.failure.fault, PortFault::Missing);
}
