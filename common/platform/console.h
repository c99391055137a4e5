#pragma once
// The console of a command-line program: whether standard error is a terminal, standard output
// with checked writes, and Ctrl-C (or a termination request) turned into a flag that the program
// polls.

#include <QIODevice>
#include <QString>

namespace platform {

bool stderrIsTerminal();

// Standard output takes bytes as they are (no line-end translation on Windows).
void setStdoutBinary();

// Standard output as a device that takes bytes as they are (no line-end translation on Windows)
// and hands each write whole to the system: a write that fails (a full disk, a closed pipe), or
// stops short, fails here too and keeps the system's reason. Every write after it fails.
class StandardOutput final : public QIODevice {
public:
    StandardOutput();
    // The system's reason for the first write that failed; empty while every write went out.
    const QString &failure() const { return failure_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override;

private:
    QString failure_;
};

// From now on SIGINT and SIGTERM set a flag that the program polls to end its work in order. A
// program that has not ended a few seconds later (busy in a step that does not look at the flag)
// ends there with exit code lateExit; a second signal ends it at once as usual.
void catchInterrupt(int lateExit);
bool interruptRequested();

} // namespace platform
