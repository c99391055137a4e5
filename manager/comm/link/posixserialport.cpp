#include "manager/comm/link/posixserialport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <thread>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int WriteTimeoutMs = 20000;   // the whole write, as the port's write time-out

speed_t speedCode(qint32 bitsPerSecond) {
    switch (bitsPerSecond) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 460800: return B460800;
    default: return B0;
    }
}

bool applyLineSettings(int fd, qint32 bitsPerSecond) {
    const speed_t speed = speedCode(bitsPerSecond);
    termios tio{};
    if (speed == B0 || tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | ISTRIP | IGNBRK | BRKINT | PARMRK);
    tio.c_cc[VMIN] = 0;    // a read returns at once with whatever is waiting
    tio.c_cc[VTIME] = 0;
    if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0)
        return false;
    if (tcsetattr(fd, TCSANOW, &tio) != 0)
        return false;
    // tcsetattr succeeds when any part was taken; a driver that dropped the speed refused it.
    termios now{};
    return tcgetattr(fd, &now) == 0 && cfgetospeed(&now) == speed && (now.c_cflag & CSIZE) == CS8;
}

// The process that has the device open, as the user is told it; empty when none of the processes
// this user may look into has (only Linux shows them, in /proc).
QString holderOf(const QString &device) {
    const QByteArray wanted = QFile::encodeName(QFileInfo(device).canonicalFilePath());
    if (wanted.isEmpty())
        return {};
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 id = pid.toLongLong(&numeric);
        if (!numeric)
            continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            char target[4096];
            const ssize_t n = readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target);
            if (n != wanted.size() || QByteArrayView(target, n) != wanted)
                continue;
            QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
            const QString command = comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
            return holderDescription(command.isEmpty() ? QStringLiteral("?") : command, id);
        }
    }
    return {};
}

// A refused open, told by its errno; the descriptor (if any) is already closed, so the search
// for a holder does not find this process's own attempt.
LinkOpenResult refused(const QString &device, int error) {
    PortOpenFailure failure{portFaultFromErrno(error), qt_error_string(error), {}};
    if (failure.fault == PortFault::Busy)
        failure.holder = holderOf(device);
    return {nullptr, LinkOpenStep::Open, failure};
}

// What /dev and /sys show of the serial devices.
SerialDeviceListing systemListing() {
    SerialDeviceListing listing;
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    for (const QFileInfo &link : byId.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        listing.byId.append({link.absoluteFilePath(), link.symLinkTarget()});
    listing.devNames = QDir(QStringLiteral("/dev")).entryList(
        {QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*"), QStringLiteral("ttyS*")}, QDir::AllEntries | QDir::System);
    for (const QString &name : std::as_const(listing.devNames)) {
        // The serial driver makes nodes for ports it merely may have; their type is 0 (unknown).
        QFile type(QStringLiteral("/sys/class/tty/%1/type").arg(name));
        if (name.startsWith(QLatin1String("ttyS")) && type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == "0")
            listing.idleUarts.append(name);
    }
    return listing;
}

} // namespace

QList<SerialDevice> PosixSerialPort::devices() { return offeredSerialDevices(systemListing()); }

LinkOpenResult PosixSerialPort::open(const QString &device, qint32 bitsPerSecond) {
    const QByteArray path = QFile::encodeName(device);
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refused(device, errno);
    // The lock comes first: a refused opener must not touch the holder's exclusive flag.
    if (!isatty(fd) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return refused(device, error);
    }
    std::unique_ptr<PosixSerialPort> port(new PosixSerialPort(fd));
    if (ioctl(fd, TIOCEXCL) != 0) {
        const int error = errno;
        port.reset();
        return refused(device, error);
    }
    if (!applyLineSettings(fd, bitsPerSecond))
        return {nullptr, LinkOpenStep::LineSettings};
    // Pseudo-terminals have no modem lines; there the request fails harmlessly.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, TIOCMBIS, &lines);
    port->purge();
    return {std::move(port), LinkOpenStep::Ok};
}

PosixSerialPort::~PosixSerialPort() { close(); }

std::optional<int> PosixSerialPort::bytesWaiting() {
    int n = 0;
    if (fd_ < 0 || ioctl(fd_, FIONREAD, &n) != 0)
        return std::nullopt;
    return n;
}

std::optional<int> PosixSerialPort::outputFree() {
    int queued = 0;
    if (fd_ < 0 || ioctl(fd_, TIOCOUTQ, &queued) != 0)
        return std::nullopt;
    return std::max(0, OutQueueSize - queued);
}

std::optional<QByteArray> PosixSerialPort::read(int maxBytes) {
    if (fd_ < 0)
        return std::nullopt;
    QByteArray buffer(std::clamp(maxBytes, 0, MaxRead), Qt::Uninitialized);
    const ssize_t n = ::read(fd_, buffer.data(), size_t(buffer.size()));
    if (n < 0) {
        if (errno == EAGAIN || errno == EINTR)
            return QByteArray();
        return std::nullopt;
    }
    buffer.truncate(n);
    return buffer;
}

void PosixSerialPort::waitForInput(int ms) {
    if (fd_ < 0)
        return;
    pollfd ready{fd_, POLLIN, 0};
    // A hung-up line (a pseudo-terminal whose other side closed) reports so at once, every time:
    // the wait is slept out rather than turned into a busy loop.
    if (poll(&ready, 1, ms) > 0 && !(ready.revents & POLLIN))
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

qint64 PosixSerialPort::write(QByteArrayView bytes) {
    if (fd_ < 0)
        return -1;
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return done > 0 ? done : -1;
        pollfd p{fd_, POLLOUT, 0};
        if (poll(&p, 1, WriteTimeoutMs) <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return done > 0 ? done : -1;
    }
    return done;
}

void PosixSerialPort::purge() {
    if (fd_ >= 0)
        tcflush(fd_, TCIOFLUSH);
}

void PosixSerialPort::drainOutputPurgeInput() {
    if (fd_ < 0)
        return;
    tcdrain(fd_);
    tcflush(fd_, TCIFLUSH);
}

// termios keeps no latched error state to clear: a line error only marks the byte it hit.
void PosixSerialPort::clearErrors() {}

void PosixSerialPort::close() {
    if (fd_ >= 0) {
        ioctl(fd_, TIOCNXCL);   // the flag outlives the descriptor on some ttys
        ::close(fd_);           // also drops the flock
        fd_ = -1;
    }
}

SerialLinkOpener &SerialLinkOpener::system() {
    static PosixSerialLinkOpener opener;
    return opener;
}
