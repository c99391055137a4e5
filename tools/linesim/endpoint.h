#pragma once
// One end of the line model: a new pseudo-terminal, an existing device, or a command whose
// standard input and output are the line. All system calls of the relay live behind this.
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace linesim {

class Endpoint {
public:
    // "pty", "dev:PATH" or "cmd:COMMAND" (run by /bin/sh -c). Null and an error text on failure.
    static std::unique_ptr<Endpoint> open(const QString &end, int bitsPerSecond, QString *error);
    ~Endpoint();
    Endpoint(const Endpoint &) = delete;
    Endpoint &operator=(const Endpoint &) = delete;

    int readFd() const { return readFd_; }
    int writeFd() const { return writeFd_; }
    // What a program opens to reach this end (the pseudo-terminal's path); empty for a command.
    const QString &path() const { return path_; }
    bool isCommand() const { return child_ > 0; }

    // What is waiting, without blocking; none at end of input (a command closed its output).
    std::optional<QByteArray> read(int maxBytes);
    // Writes what it can without blocking and keeps the rest for later.
    void write(QByteArrayView bytes);
    void flush();
    // No more input for this end: a command sees the end of its input.
    void closeInput();
    bool hasPending() const { return !pending_.isEmpty(); }
    // The command's exit status once it has ended (reaps it); none while it runs.
    std::optional<int> exited();

private:
    Endpoint(int readFd, int writeFd, int keepFd, int child, QString path);

    int readFd_;
    int writeFd_;
    int keepFd_;    // the pseudo-terminal's own end, held open so its settings survive the user
    int child_;
    QString path_;
    QByteArray pending_;
    std::optional<int> status_;
};

} // namespace linesim
