/*
 * Opens one end of the line simulator as file descriptors and moves bytes through them without
 * blocking. open reads the end text and sets up a new pseudo-terminal, an existing device in raw
 * mode, or a shell command joined by two pipes. read returns what is there at once, and write
 * queues what the kernel will not take yet, so flush must be called again later. closeInput and
 * exited act only on command ends, and the destructor ends a command whose status has not been
 * collected before closing its descriptors.
 */
#include "tools/linesim/endpoint.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace linesim {

namespace {

QString errnoText(const QString &what) {
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

speed_t speedConstant(int bitsPerSecond) {
    // Any rate other than 460800 is set as 115200.
    return bitsPerSecond == 460800 ? B460800 : B115200;
}

bool makeRaw(int fd, int bitsPerSecond) {
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return false;
    cfmakeraw(&t);
    // CLOCAL makes the port ignore modem control lines and CREAD turns the receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    cfsetispeed(&t, speedConstant(bitsPerSecond));
    cfsetospeed(&t, speedConstant(bitsPerSecond));
    // With VMIN and VTIME at zero a read returns at once with whatever is there, even nothing.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

} // namespace

std::unique_ptr<Endpoint> Endpoint::open(const QString &end, int bitsPerSecond, QString *error) {
    if (end == u"pty") {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        // The subsidiary side can be opened only after both grantpt and unlockpt have succeeded.
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
            *error = errnoText(QStringLiteral("pty"));
            if (master >= 0)
                ::close(master);
            return nullptr;
        }
        const QString path = QString::fromLocal8Bit(ptsname(master));
        // Raw from the start: a far end that has not opened it yet must not see an echo.
        const int keep = ::open(ptsname(master), O_RDWR | O_NOCTTY);
        if (keep < 0 || !makeRaw(keep, bitsPerSecond)) {
            *error = errnoText(path);
            if (keep >= 0)
                ::close(keep);
            ::close(master);
            return nullptr;
        }
        setNonBlocking(master);
        // The main side carries both directions; the kept subsidiary descriptor only holds the
        // settings.
        return std::unique_ptr<Endpoint>(new Endpoint(master, master, keep, -1, path));
    }
    if (end.startsWith(u"dev:")) {
        const QString path = end.mid(4);
        // O_NONBLOCK is given at open so neither the open nor later reads wait on the device.
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0 || !makeRaw(fd, bitsPerSecond)) {
            *error = errnoText(path);
            if (fd >= 0)
                ::close(fd);
            return nullptr;
        }
        return std::unique_ptr<Endpoint>(new Endpoint(fd, fd, -1, -1, path));
    }
    if (end.startsWith(u"cmd:")) {
        int toChild[2], fromChild[2];
        // O_CLOEXEC keeps the pipe ends out of the shell; dup2 gives descriptors 0 and 1 copies
        // without that flag, so only those survive exec.
        if (pipe2(toChild, O_CLOEXEC) != 0)
            return *error = errnoText(QStringLiteral("pipe")), nullptr;
        if (pipe2(fromChild, O_CLOEXEC) != 0) {
            *error = errnoText(QStringLiteral("pipe"));
            ::close(toChild[0]);
            ::close(toChild[1]);
            return nullptr;
        }
        const QByteArray command = end.mid(4).toLocal8Bit();
        const pid_t child = fork();
        if (child == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            execl("/bin/sh", "sh", "-c", command.constData(), static_cast<char *>(nullptr));
            // _exit is reached only if exec failed and skips the parent's exit handlers; 127 is
            // the shell's usual status for a command that could not run.
            _exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        if (child < 0) {
            *error = errnoText(QStringLiteral("fork"));
            ::close(toChild[1]);
            ::close(fromChild[0]);
            return nullptr;
        }
        setNonBlocking(toChild[1]);
        setNonBlocking(fromChild[0]);
        // A command end has an empty path, which main uses to print no path line for it.
        return std::unique_ptr<Endpoint>(new Endpoint(fromChild[0], toChild[1], -1, child, QString()));
    }
    *error = end + QStringLiteral(": an end is pty, dev:PATH or cmd:COMMAND");
    return nullptr;
}

Endpoint::Endpoint(int readFd, int writeFd, int keepFd, int child, QString path)
    : readFd_(readFd), writeFd_(writeFd), keepFd_(keepFd), child_(child), path_(std::move(path)) {}

Endpoint::~Endpoint() {
    // Only a command whose status exited() has not yet collected is sent SIGTERM and waited for.
    if (child_ > 0 && !status_) {
        ::kill(child_, SIGTERM);
        waitpid(child_, nullptr, 0);
    }
    // For a pseudo-terminal or device the read and write descriptors are the same and are closed
    // once.
    if (writeFd_ != readFd_ && writeFd_ >= 0)
        ::close(writeFd_);
    if (readFd_ >= 0)
        ::close(readFd_);
    if (keepFd_ >= 0)
        ::close(keepFd_);
}

std::optional<QByteArray> Endpoint::read(int maxBytes) {
    QByteArray buffer(maxBytes, Qt::Uninitialized);
    const ssize_t n = ::read(readFd_, buffer.data(), size_t(maxBytes));
    if (n > 0)
        return buffer.left(n);
    // A zero-byte read ends input only for a command; for a device it is treated as nothing
    // waiting.
    if (n == 0 && isCommand())
        return std::nullopt;
    return QByteArray();    // nothing waiting (EAGAIN, or EIO on a pseudo-terminal nobody holds)
}

void Endpoint::write(QByteArrayView bytes) {
    pending_.append(bytes.data(), bytes.size());
    flush();
}

void Endpoint::flush() {
    while (!pending_.isEmpty() && writeFd_ >= 0) {
        const ssize_t n = ::write(writeFd_, pending_.constData(), size_t(pending_.size()));
        if (n > 0) {
            // A partial write removes only the bytes that went, and the loop tries the rest.
            pending_.remove(0, n);
            continue;
        }
        // The write reports EPIPE instead of killing the process because main ignores SIGPIPE. Any
        // other failure, such as a full pipe, keeps the bytes for the next flush.
        if (n < 0 && errno == EPIPE)
            pending_.clear();   // the command has gone: its line leads nowhere
        return;
    }
}

void Endpoint::closeInput() {
    if (!isCommand() || writeFd_ < 0)
        return;
    ::close(writeFd_);
    // With writeFd_ at -1 the relay no longer polls this descriptor and flush writes nothing.
    writeFd_ = -1;
    pending_.clear();
}

std::optional<int> Endpoint::exited() {
    // The status is kept once collected, because a reaped child cannot be waited for again; an end
    // that is not a command always gives none.
    if (status_ || child_ <= 0)
        return status_;
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) == child_)
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
}

} // namespace linesim
