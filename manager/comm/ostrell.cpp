#include "manager/comm/ostrell.h"

#include "common/clock.h"
#include "common/platform/safefile.h"
#include "manager/comm/comstate.h"
#include "manager/comm/translog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ostrel {

namespace {

constexpr int CloseWaitMs = 10000;
constexpr int BusyCheckMs = 100;
constexpr int BusySleepMs = 50;

QString stepMessage(LinkOpenStep step, const QString &portName) {
    switch (step) {
    case LinkOpenStep::Ok: break;
    case LinkOpenStep::Open:
        return portName + QStringLiteral(" は既に使用されているか\r\n使用不可の状態です。");
    case LinkOpenStep::Queues: return QStringLiteral("メモリ獲得失敗");
    case LinkOpenStep::EventMask: return QStringLiteral("通信マスク設定失敗");
    case LinkOpenStep::Timeouts: return QStringLiteral("通信タイマー設定失敗");
    case LinkOpenStep::LineSettings: return QStringLiteral("通信条件設定失敗");
    }
    return {};
}

bool createEmpty(const QString &path) {
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

const QString TempPrefix = QStringLiteral("Pelcor-");
const QString OwnerLock = QStringLiteral("owner.lock");
// A folder without its lock is one whose maker was killed before taking it, or is taking it now.
constexpr qint64 UnlockedFolderAgeSecs = 3600;

} // namespace

QString caption() { return QStringLiteral("Ostrel通信ﾌﾟﾛｸﾞﾗﾑ"); }

std::optional<int> portNumber(QByteArrayView portName) {
    if (portName.size() != 4 && portName.size() != 5)
        return std::nullopt;
    if (QByteArrayView(portName.first(3)).compare("COM", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    int value = 0;
    for (const char c : portName.sliced(3)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 9)
        return std::nullopt;
    return value;
}

TempFiles makeTempFiles(const QString &tempFolder) {
    if (tempFolder.isEmpty())
        return {};
    const platform::PrivateFolder made = platform::makePrivateFolder(tempFolder, TempPrefix);
    if (made.path.isEmpty())
        return {};
    const QDir folder(made.path);
    auto lock = std::make_unique<QLockFile>(folder.filePath(OwnerLock));
    if (!lock->tryLock(0)) {
        QDir(made.path).removeRecursively();
        return {};
    }
    return {made.path, folder.filePath(QStringLiteral("ostrx1.tmp")), folder.filePath(QStringLiteral("ostrx2.tmp")),
            std::move(lock)};
}

void sweepTempFolders(const QString &tempFolder) {
    if (tempFolder.isEmpty())
        return;
    const QDir temp(tempFolder);
    const QStringList names = temp.entryList({TempPrefix + u'*'}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    for (const QString &name : names) {
        const QString path = temp.filePath(name);
        if (!platform::isOwnFolder(path))
            continue;
        const QString lockPath = QDir(path).filePath(OwnerLock);
        if (QFileInfo::exists(lockPath)) {
            QLockFile lock(lockPath);
            lock.setStaleLockTime(0);   // taken only when the process that holds it has ended
            if (!lock.tryLock(0))
                continue;
            lock.unlock();
        } else if (QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()) < UnlockedFolderAgeSecs) {
            continue;
        }
        QDir(path).removeRecursively();
    }
}

void removeTempFiles(TempFiles &files) {
    files.lock.reset();
    if (!files.folder.isEmpty())
        QDir(files.folder).removeRecursively();
    files = {};
}

OpenOutcome openPort(ComState &state, QByteArrayView portName, qint32 speed, const OpenEnvironment &env) {
    static int lastHandle = 0;
    if (!state.initialised)
        return {};
    if (state.handle != -1)
        return {state.handle, {}};

    const std::optional<int> number = portNumber(portName);
    if (!number)
        return {-1, QStringLiteral("COMﾎﾟｰﾄ名が不良です。")};
    const QString name = QStringLiteral("COM%1").arg(*number);
    if (!isLinkSpeed(speed))
        return {-1, QStringLiteral("通信スピード設定に誤りがあります。")};

    const QString device = env.devicePath(*number);
    LinkOpenResult opened = env.opener.open(device, speed);
    if (opened.step != LinkOpenStep::Ok || !opened.link) {
        const QString message = stepMessage(opened.step == LinkOpenStep::Ok ? LinkOpenStep::Open : opened.step,
                                            env.shownName.isEmpty() ? name : env.shownName);
        return {-1, withFaultDetail(message, device, opened.failure)};
    }
    opened.link->purge();

    sweepTempFolders(env.tempFolder);
    TempFiles temp = makeTempFiles(env.tempFolder);
    QString failure;
    if (temp.tmp1.isEmpty())
        failure = QStringLiteral("ﾃﾝﾎﾟﾗﾘﾌｧｲﾙ1が作成できません");
    else if (!createEmpty(temp.tmp1))
        failure = QStringLiteral("ﾃﾝﾎﾟﾗﾘﾌｧｲﾙ1にｱｸｾｽできません");
    else if (!createEmpty(temp.tmp2))
        failure = QStringLiteral("ﾃﾝﾎﾟﾗﾘﾌｧｲﾙ2にｱｸｾｽできません");
    const QString logFile = GetLogFileName(state.mode, name, env.today);
    if (failure.isEmpty() && state.mode.LogEnable && !TransLog::touch(logFile))
        failure = QStringLiteral("通信履歴保存ﾌｧｲﾙにｱｸｾｽできません");
    if (!failure.isEmpty()) {
        opened.link->close();
        removeTempFiles(temp);
        return {-1, failure};
    }

    state.link = std::move(opened.link);
    state.tmp1File = temp.tmp1;
    state.tmp2File = temp.tmp2;
    state.tempFiles = std::move(temp);
    state.logFile = logFile;
    state.portName = name;
    // Any positive number but the last one will do as a token; -1 stays "no port".
    lastHandle = lastHandle % 0x7FFFFFFF + 1;
    state.handle = lastHandle;
    return {state.handle, {}};
}

int closePort(ComState &state, int handle, const std::function<void()> &pumpEvents,
              const std::function<void()> &closeWindow) {
    if (!state.initialised)
        return 3;
    if (handle == -1)
        return 1;
    if (handle != state.handle)
        return 3;

    Clock &clock = state.time();
    const qint64 start = clock.ticks();
    while (state.busy && clock.ticks() - start < CloseWaitMs) {
        // The worker answers at its next step: it sends the abort sequence itself, so no CAN
        // is ever written from here into the middle of a frame.
        state.endRequested = true;
        const qint64 checkStart = clock.ticks();
        while (state.busy && clock.ticks() - checkStart < BusyCheckMs) {
            if (pumpEvents)
                pumpEvents();
            clock.sleep(BusySleepMs);
        }
    }
    if (state.busy)
        return 2;

    if (closeWindow)
        closeWindow();
    if (state.link)
        state.link->close();
    state.link.reset();
    removeTempFiles(state.tempFiles);
    state.tmp1File.clear();
    state.tmp2File.clear();
    state.portName.clear();
    state.handle = -1;
    return 0;
}

} // namespace ostrel
