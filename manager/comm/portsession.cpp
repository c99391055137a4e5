/*
 * Opens a port and its session resources in a fixed order and tears them down together. open()
 * checks the port name and speed, opens the device through the environment's opener, sweeps stale
 * temporary folders, creates both temporary files empty and touches the log. On any failure after
 * the link is open, it closes the link and removes the temporary folder before returning the
 * message. finish() asks the transfer worker to end through the shared atomics and waits for busy
 * to drop.
 */
#include "manager/comm/portsession.h"

#include "common/clock.h"
#include "manager/comm/translog.h"

#include <QFile>

namespace {

constexpr int CloseWaitMs = 10000;
constexpr int BusyCheckMs = 100;
constexpr int BusySleepMs = 50;

// Ok gives no text; open() passes Open instead when the opener reports Ok without a link.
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
    // An empty path fails before any open; otherwise the file is created or truncated to zero
    // length.
    return !path.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

} // namespace

PortSession::PortSession(std::unique_ptr<SerialLink> link, QString portName, const TComMode &mode,
                         ostrel::TempFiles temp, QString logFile, Clock *clock)
    : link_(std::move(link)), portName_(std::move(portName)), mode_(mode), temp_(std::move(temp)),
      logFile_(std::move(logFile)), clock_(clock) {}

PortSession::~PortSession() {
    // The port is closed before the temporary folder is removed.
    link_->close();
    ostrel::removeTempFiles(temp_);
}

PortSession::Opened PortSession::open(const TComMode &mode, QByteArrayView portName, qint32 speed,
                                      const ostrel::OpenEnvironment &env, Clock *clock) {
    const std::optional<int> number = ostrel::portNumber(portName);
    if (!number)
        return {nullptr, QStringLiteral("COMﾎﾟｰﾄ名が不良です。")};
    // The name is rebuilt from the number, so "com01" appears as "COM1" in messages and in the log
    // file name.
    const QString name = QStringLiteral("COM%1").arg(*number);
    if (!isLinkSpeed(speed))
        return {nullptr, QStringLiteral("通信スピード設定に誤りがあります。")};

    const QString device = env.devicePath(*number);
    LinkOpenResult opened = env.opener.open(device, speed);
    // An Ok step that brings no link is treated as a refused open.
    if (opened.step != LinkOpenStep::Ok || !opened.link) {
        const QString message = stepMessage(opened.step == LinkOpenStep::Ok ? LinkOpenStep::Open : opened.step,
                                            env.shownName.isEmpty() ? name : env.shownName);
        return {nullptr, withFaultDetail(message, device, opened.failure)};
    }
    opened.link->purge();

    // Stale folders are swept only once the port is open, so a failed open leaves them in place.
    ostrel::sweepTempFolders(env.tempFolder);
    ostrel::TempFiles temp = ostrel::makeTempFiles(env.tempFolder);
    QString failure;
    // Checks stop at the first failure; the log is touched only when logging is on and both
    // temporary files were created.
    if (temp.tmp1.isEmpty())
        failure = QStringLiteral("ﾃﾝﾎﾟﾗﾘﾌｧｲﾙ1が作成できません");
    else if (!createEmpty(temp.tmp1))
        failure = QStringLiteral("ﾃﾝﾎﾟﾗﾘﾌｧｲﾙ1にｱｸｾｽできません");
    else if (!createEmpty(temp.tmp2))
        failure = QStringLiteral("ﾃﾝﾎﾟﾗﾘﾌｧｲﾙ2にｱｸｾｽできません");
    const QString logFile = GetLogFileName(mode, name, env.today);
    if (failure.isEmpty() && mode.LogEnable && !TransLog::touch(logFile))
        failure = QStringLiteral("通信履歴保存ﾌｧｲﾙにｱｸｾｽできません");
    if (!failure.isEmpty()) {
        opened.link->close();
        ostrel::removeTempFiles(temp);
        return {nullptr, failure};
    }
    // The constructor is private, so make_unique cannot reach it here.
    return {std::unique_ptr<PortSession>(
                new PortSession(std::move(opened.link), name, mode, std::move(temp), logFile, clock)),
            {}};
}

Clock &PortSession::time() const { return clock_ ? *clock_ : Clock::system(); }

int PortSession::finish(const std::function<void()> &pumpEvents) {
    Clock &clock = time();
    const qint64 start = clock.ticks();
    // Each pass sets endRequested again, then polls busy every 50 ms for up to 100 ms; the whole
    // wait ends after 10 s, which is about 100 passes.
    while (busy && clock.ticks() - start < CloseWaitMs) {
        // The worker answers at its next step: it sends the abort sequence itself, so no CAN
        // is ever written from here into the middle of a frame.
        endRequested = true;
        const qint64 checkStart = clock.ticks();
        while (busy && clock.ticks() - checkStart < BusyCheckMs) {
            if (pumpEvents)
                pumpEvents();
            clock.sleep(BusySleepMs);
        }
    }
    // A worker still busy after the wait gives 2, and the caller must keep the session.
    return busy ? 2 : 0;
}
