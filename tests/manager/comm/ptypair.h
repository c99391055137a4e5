#pragma once
// A pseudo-terminal pair for port tests: the test keeps the master side, the code under test
// opens the slave by its path like any serial device.
#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

class PtyPair {
public:
    PtyPair() {
        int slave = -1;
        char name[256] = {};
        termios raw{};
        cfmakeraw(&raw);
        if (openpty(&master_, &slave, name, &raw, nullptr) == 0) {
            path_ = QString::fromLocal8Bit(name);
            ::close(slave);   // the slave stays available while the master is open
        }
    }
    ~PtyPair() {
        if (master_ >= 0)
            ::close(master_);
    }
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool ok() const { return master_ >= 0; }
    const QString &path() const { return path_; }

    bool write(const QByteArray &bytes) {
        return ::write(master_, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }
    // Reads until n bytes came or nothing more arrives within the grace period.
    QByteArray read(qsizetype n, int graceMs = 3000) {
        QByteArray got;
        while (got.size() < n) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, graceMs) <= 0)
                break;
            char buffer[4096];
            const ssize_t r = ::read(master_, buffer, sizeof buffer);
            if (r <= 0)
                break;
            got.append(buffer, r);
        }
        return got;
    }

private:
    int master_ = -1;
    QString path_;
};
