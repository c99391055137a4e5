#include "ptypair.h"

#include "common/clock.h"
#include "manager/comm/comio.h"
#include "manager/comm/commsettings.h"
#include "manager/comm/comstate.h"
#include "manager/comm/link/posixserialport.h"
#include "manager/comm/ostrell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray pattern(int n, int salt) {
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = char(i * 13 + salt);
    return b;
}

// Counts how often the device was touched; can fail at a given step of opening.
class CountingOpener final : public SerialLinkOpener {
public:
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
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        state.reset();
        state.initialised = true;
        state.clock = &clock;
    }
    void TearDown() override { state.reset(); }

    ostrel::OpenEnvironment env(QString tempFolder = {}) {
        if (tempFolder.isNull())
            tempFolder = temp.path();
        return {opener, tempFolder, QDate(2024, 5, 17), [this](int n) { return n == 9 ? QStringLiteral("/nonexistent/tty") : pty.path(); }};
    }

    PtyPair pty;
    QTemporaryDir temp;
    FakeClock clock;
    CountingOpener opener;
    ComState &state = ComState::instance();
};

// Nothing stays open: the device can be taken again at once.
// The private temporary folders in a temporary folder.
QStringList privateFolders(const QString &tempFolder) {
    QStringList names = QDir(tempFolder).entryList({QStringLiteral("Pelcor-*")}, QDir::Dirs | QDir::NoSymLinks);
    names.removeAll(QStringLiteral("Pelcor-new"));
    return names;
}

void expectNothingOpen(const ComState &state, const QString &device) {
    EXPECT_EQ(state.handle, -1);
    EXPECT_TRUE(state.portName.isEmpty());
    EXPECT_FALSE(state.link);
    EXPECT_EQ(PosixSerialPort::open(device, 115200).step, LinkOpenStep::Ok);
}

// The name the system gives this process (at most 15 characters on Linux).
QString ownCommand() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15); }

} // namespace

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
        std::unique_ptr<SerialLink> holder;
        opener.calls = 0;
        opener.failAt = LinkOpenStep::Ok;
        state.mode = TComMode();
        switch (c.setup) {
        case Case::None: break;
        case Case::HeldElsewhere: holder = PosixSerialPort::open(pty.path(), 115200).link; break;
        case Case::NoTemp: tempFolder = QString(""); break;
        case Case::TempIsAFile:
            tempFolder = tmp.filePath(QStringLiteral("file"));
            QFile(tempFolder).open(QIODevice::WriteOnly);
            break;
        case Case::LogBlocked:
            state.mode.LogEnable = true;
            state.mode.LogFolder = tmp.filePath(QStringLiteral("missing/"));
            break;
        case Case::StepQueues: opener.failAt = LinkOpenStep::Queues; break;
        case Case::StepMask: opener.failAt = LinkOpenStep::EventMask; break;
        case Case::StepTimeouts: opener.failAt = LinkOpenStep::Timeouts; break;
        case Case::StepLine: opener.failAt = LinkOpenStep::LineSettings; break;
        }
        const auto out = ostrel::openPort(state, c.name, c.speed, env(tempFolder));
        EXPECT_EQ(out.handle, -1) << c.name;
        EXPECT_EQ(out.error, c.message) << c.name << " " << c.speed;
        EXPECT_EQ(opener.calls > 0, c.touchesDevice) << c.name << " " << c.speed;
        holder.reset();
        expectNothingOpen(state, pty.path());
        EXPECT_EQ(privateFolders(tmp.path()), QStringList()) << c.name;
    }
}

TEST_F(OpenComTest, NotInitialisedRefusesSilently) {
    state.initialised = false;
    const auto out = ostrel::openPort(state, "COM1", 115200, env());
    EXPECT_EQ(out.handle, -1);
    EXPECT_TRUE(out.error.isEmpty());
    EXPECT_EQ(opener.calls, 0);
}

TEST_F(OpenComTest, OpensNormalisedNamesAndMakesTheTemporaryFilesInAPrivateFolder) {
    struct Case {
        const char *name;
        const char *opened;
    };
    for (const Case &c : {Case{"com2", "COM2"}, Case{"COM01", "COM1"}, Case{"CoM5", "COM5"}}) {
        const auto out = ostrel::openPort(state, c.name, 115200, env());
        ASSERT_GT(out.handle, 0) << c.name;
        EXPECT_EQ(state.portName, QString::fromLatin1(c.opened));
        const QStringList folders = privateFolders(temp.path());
        ASSERT_EQ(folders.size(), 1);
        const QDir folder(temp.filePath(folders[0]));
        EXPECT_EQ(state.tmp1File, folder.filePath(QStringLiteral("ostrx1.tmp")));
        EXPECT_EQ(state.tmp2File, folder.filePath(QStringLiteral("ostrx2.tmp")));
        EXPECT_EQ(QFileInfo(state.tmp1File).size(), 0);
        EXPECT_TRUE(QFileInfo::exists(state.tmp2File));
        EXPECT_EQ(QFileInfo(folder.path()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                            QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
                  QFile::Permissions());
        // The device is ours alone while open.
        EXPECT_EQ(PosixSerialPort::open(pty.path(), 115200).step, LinkOpenStep::Open);
        EXPECT_EQ(ostrel::closePort(state, out.handle, {}, {}), 0);
        expectNothingOpen(state, pty.path());
        EXPECT_EQ(privateFolders(temp.path()), QStringList());   // removed with what it held
    }
}

TEST_F(OpenComTest, ASecondTransferAtTheSameTimeGetsTemporaryFilesOfItsOwn) {
    // Another process (the command line beside the manager) opens a port too; two receives
    // writing into one temporary file would corrupt both.
    const auto first = ostrel::openPort(state, "COM1", 115200, env());
    ASSERT_GT(first.handle, 0);
    PtyPair otherPty;
    ASSERT_TRUE(otherPty.ok());
    ComState other;
    other.initialised = true;
    other.clock = &clock;
    ostrel::OpenEnvironment otherEnv = env();
    otherEnv.devicePath = [&otherPty](int) { return otherPty.path(); };
    const auto second = ostrel::openPort(other, "COM2", 115200, otherEnv);
    ASSERT_GT(second.handle, 0);
    EXPECT_NE(QFileInfo(other.tmp1File).path(), QFileInfo(state.tmp1File).path());
    EXPECT_TRUE(QFileInfo::exists(other.tmp1File));
    EXPECT_EQ(ostrel::closePort(other, second.handle, {}, {}), 0);
    EXPECT_FALSE(QFileInfo::exists(other.tmp1File));
    EXPECT_TRUE(QFileInfo::exists(state.tmp1File));   // the other's folder is in use: not swept
    EXPECT_EQ(ostrel::closePort(state, first.handle, {}, {}), 0);
}

TEST_F(OpenComTest, OpenPortIsHandedBackWhateverIsAsked) {
    const auto first = ostrel::openPort(state, "COM1", 115200, env());
    ASSERT_GT(first.handle, 0);
    const auto again = ostrel::openPort(state, "COM7", 4800, env());
    EXPECT_EQ(again.handle, first.handle);
    EXPECT_EQ(state.portName, QStringLiteral("COM1"));
    EXPECT_EQ(opener.calls, 1);
}

// Another user's folder under the old fixed name, holding links named like the temporary files,
// is never written through; an unlocked folder of ours that is old is swept, a recent one kept.
TEST_F(OpenComTest, PlantedNamesAreNotUsedAndLeftoversAreSwept) {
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

    const auto out = ostrel::openPort(state, "COM1", 115200, env());
    ASSERT_GT(out.handle, 0);
    EXPECT_FALSE(QFileInfo(state.tmp1File).isSymLink());
    EXPECT_FALSE(QFileInfo(state.tmp2File).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("Pelcor-old"))));
    EXPECT_TRUE(QFileInfo::exists(temp.filePath(QStringLiteral("Pelcor-new"))));
    EXPECT_TRUE(QFileInfo(temp.filePath(QStringLiteral("Pelcor-link"))).isSymLink());   // a link is not followed
    EXPECT_EQ(ostrel::closePort(state, out.handle, {}, {}), 0);
    QFile check(victim);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "keep");
}

TEST_F(OpenComTest, LogFileIsNamedAndCreatedWhenLogging) {
    state.mode.LogEnable = true;
    state.mode.LogFolder = temp.path();
    state.mode.LogFileMode = 0;
    const auto out = ostrel::openPort(state, "COM1", 115200, env());
    ASSERT_GT(out.handle, 0);
    EXPECT_EQ(state.logFile, temp.path() + QDir::separator() + QStringLiteral("OSLCOM1_2024_05_17.log"));
    EXPECT_TRUE(QFileInfo::exists(state.logFile));
}

TEST_F(OpenComTest, Com1MappedThroughTheSettingsOpens) {
    commsettings::setDevicePath(1, pty.path());
    ostrel::OpenEnvironment e = env();
    e.devicePath = commsettings::devicePath;
    const auto out = ostrel::openPort(state, "COM1", 115200, e);
    ASSERT_GT(out.handle, 0);
    EXPECT_EQ(opener.devices, QStringList{pty.path()});
    ComIo io(*state.link, clock);
    io.WriteBlock("hello");
    EXPECT_EQ(pty.read(5), "hello");
    commsettings::setDevicePath(1, QString());
}

TEST_F(OpenComTest, CloseComResults) {
    EXPECT_EQ(ostrel::closePort(state, -1, {}, {}), 1);
    const auto out = ostrel::openPort(state, "COM1", 115200, env());
    ASSERT_GT(out.handle, 0);
    EXPECT_EQ(ostrel::closePort(state, out.handle + 1, {}, {}), 3);   // stale or foreign
    int windowCloses = 0;
    EXPECT_EQ(ostrel::closePort(state, out.handle, {}, [&] { ++windowCloses; }), 0);
    EXPECT_EQ(windowCloses, 1);
    EXPECT_EQ(ostrel::closePort(state, out.handle, {}, {}), 3);       // closed already
    state.initialised = false;
    EXPECT_EQ(ostrel::closePort(state, -1, {}, {}), 3);
}

TEST_F(OpenComTest, CloseComAsksARunningTransferToEndAndWaitsAtMostTenSeconds) {
    const auto out = ostrel::openPort(state, "COM1", 115200, env());
    ASSERT_GT(out.handle, 0);
    state.busy = true;
    int pumps = 0;
    const qint64 start = clock.ticks();
    EXPECT_EQ(ostrel::closePort(state, out.handle, [&] { ++pumps; }, {}), 2);
    EXPECT_TRUE(state.endRequested);
    EXPECT_GE(clock.ticks() - start, 10000);
    EXPECT_LT(clock.ticks() - start, 10200);
    EXPECT_GT(pumps, 0);
    EXPECT_EQ(state.handle, out.handle);    // everything stays open
    EXPECT_TRUE(state.link);
    EXPECT_TRUE(pty.read(1, 0).isEmpty());  // and nothing was written to the port from here

    // A worker that answers while the GUI waits lets the port close.
    state.endRequested = false;
    pumps = 0;
    EXPECT_EQ(ostrel::closePort(state, out.handle, [&] { if (++pumps == 3) state.busy = false; }, {}), 0);
    EXPECT_EQ(state.handle, -1);
}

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
