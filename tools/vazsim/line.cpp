/*
 * Opens and drives the simulator's end of the serial line as a raw, non-blocking descriptor. Reads
 * go through buffer_: fill polls and appends whatever the descriptor holds, and readByte and
 * readBytes take from the buffer's front, calling fill until enough bytes have arrived or their
 * deadline has passed. write loops until every byte has gone out, waiting for room when the
 * descriptor is full.
 */
#include "tools/vazsim/line.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace vaz {

namespace {

// Speeds outside this list fall back to 115200, so 4800, for example, opens the line at 115200
// without an error.
speed_t speedConstant(int speed) {
    switch (speed) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 460800: return B460800;
    default: return B115200;
    }
}

bool makeRaw(int fd, int speed) {
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return false;
    cfmakeraw(&t);
    // CLOCAL ignores modem control lines; clearing CRTSCTS, CSTOPB and PARENB leaves one stop bit,
    // no parity and no hardware flow control.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CRTSCTS | CSTOPB | PARENB);
    cfsetispeed(&t, speedConstant(speed));
    cfsetospeed(&t, speedConstant(speed));
    // With VMIN and VTIME at 0 a read returns at once with whatever is there; all waiting is done
    // by poll in fill.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

QString errnoText(const char *what) {
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

std::optional<Line> Line::openPty(QString *error) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        *error = errnoText("pty");
        if (master >= 0)
            ::close(master);
        return std::nullopt;
    }
    const QString slave = QString::fromLocal8Bit(ptsname(master));
    // Raw mode is applied through the slave descriptor that is then kept for the Line's lifetime.
    const int keep = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    if (keep < 0 || !makeRaw(keep, 115200)) {
        *error = errnoText("pty slave");
        if (keep >= 0)
            ::close(keep);
        ::close(master);
        return std::nullopt;
    }
    // Only the master is made non-blocking here; openDevice opens its descriptor with O_NONBLOCK
    // directly.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    return Line(master, keep, slave);
}

std::optional<Line> Line::openDevice(const QString &path, int speed, QString *error) {
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0 || !makeRaw(fd, speed)) {
        *error = errnoText(path.toLocal8Bit().constData());
        if (fd >= 0)
            ::close(fd);
        return std::nullopt;
    }
    return Line(fd, -1, path);
}

Line::Line(Line &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), keepFd_(std::exchange(other.keepFd_, -1)),
      peerPath_(std::move(other.peerPath_)), buffer_(std::move(other.buffer_)) {}

Line::~Line() {
    if (fd_ >= 0)
        ::close(fd_);
    if (keepFd_ >= 0)
        ::close(keepFd_);
}

bool Line::fill(int timeoutMs) {
    pollfd p{fd_, POLLIN, 0};
    // A negative remaining time becomes 0, so an expired deadline polls once without waiting
    // instead of blocking for ever.
    const int ready = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
    if (ready <= 0)
        return false;
    char chunk[4096];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    // A read error and end of file both count as no data; the caller's loop then checks its
    // deadline again.
    if (n <= 0) {
        // A pty master whose other side was just closed reports a hang-up; wait a little.
        if (p.revents & POLLHUP)
            ::usleep(10000);
        return false;
    }
    buffer_.append(chunk, n);
    return true;
}

std::optional<unsigned char> Line::readByte(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // The buffer size decides, not fill's result; with timeoutMs 0 a byte is returned only if one
    // is already buffered.
    while (buffer_.isEmpty()) {
        if (deadline.hasExpired())
            return std::nullopt;
        fill(int(deadline.remainingTime()));
    }
    const auto b = static_cast<unsigned char>(buffer_[0]);
    buffer_.remove(0, 1);
    return b;
}

std::optional<QByteArray> Line::readBytes(int n, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // On time-out the bytes that did arrive stay in the buffer, so a partial frame is left for the
    // caller to discard.
    while (buffer_.size() < n) {
        if (deadline.hasExpired())
            return std::nullopt;
        fill(int(deadline.remainingTime()));
    }
    QByteArray out = buffer_.left(n);
    buffer_.remove(0, n);
    return out;
}

void Line::discardInput() {
    // fill(0) pulls everything the descriptor already holds into the buffer, so clearing it drops
    // pending bytes too; bytes arriving later remain.
    while (fill(0)) {
    }
    buffer_.clear();
}

bool Line::write(QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0) {
            // EAGAIN or EINTR waits up to 100 ms for room and retries; any other error fails the
            // write, possibly after part of the bytes went out.
            if (errno != EAGAIN && errno != EINTR)
                return false;
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 100);
            continue;
        }
        done += n;
    }
    return true;
}

} // namespace vaz
