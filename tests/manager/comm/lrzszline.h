#pragma once
// The line between our side and lrzsz in the interoperability tests: a socat pseudo-terminal
// pair whose far end this test joins to the lrzsz tool, which talks on pipes (on a tty of its own
// it flushes its output queue on exit, which on a pty can lose its last answer).
#include "manager/comm/link/seriallink.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace e2e {

// The paths of socat and an lrzsz tool; empty when either is not installed.
inline QString lrzszTool(const QString &name) {
    const QString tool = QStandardPaths::findExecutable(name);
    return QStandardPaths::findExecutable("socat").isEmpty() ? QString() : tool;
}
inline constexpr const char *kLrzszMissing = "lrzsz or socat missing (scripts/install-deps.sh installs them)";

class LrzszLine {
public:
    // The pair's two ends are made in folder; ours() is the device our side opens.
    explicit LrzszLine(const QString &folder)
        : ours_(QDir(folder).filePath("a")), theirs_(QDir(folder).filePath("b")) {
        pair_.start(QStandardPaths::findExecutable("socat"),
                    {"pty,raw,echo=0,link=" + ours_, "pty,raw,echo=0,link=" + theirs_});
        if (QTest::qWaitFor([&] { return QFile::exists(ours_) && QFile::exists(theirs_); }, 10000))
            far_ = SerialLinkOpener::system().open(theirs_, 115200).link;
    }
    ~LrzszLine() {
        pair_.terminate();
        pair_.waitForFinished();
    }

    bool ready() const { return far_ != nullptr; }
    const QString &ours() const { return ours_; }

    // One pass of carrying what is waiting, both ways, between the far end and the tool.
    void relay(QProcess &tool) {
        if (const std::optional<QByteArray> in = far_->read(); in && !in->isEmpty() && tool.state() == QProcess::Running)
            tool.write(*in);
        if (const QByteArray answer = tool.readAllStandardOutput(); !answer.isEmpty())
            far_->write(answer);
    }

    // Relays until the tool has ended. Our side may be done before the tool has read its last
    // answer (a sender waits for the ACK of the batch's end): that answer is still on its way
    // through socat, however busy the machine is, and the tool needs it to end cleanly.
    bool finish(QProcess &tool, int ms = 30000) {
        return QTest::qWaitFor([&] {
            relay(tool);
            return tool.state() == QProcess::NotRunning;
        }, ms);
    }

private:
    QString ours_;
    QString theirs_;
    QProcess pair_;
    std::unique_ptr<SerialLink> far_;
};

} // namespace e2e
