#pragma once
// The simulator's end of the serial line: the master side of a new pseudo-terminal, or a device.
#include <QByteArray>
#include <QString>

#include <optional>

namespace vaz {

class Line {
public:
    ~Line();
    Line(const Line &) = delete;
    Line &operator=(const Line &) = delete;

    // A new pseudo-terminal; its slave path is what the manager opens. Nothing on failure (*error set).
    static std::optional<Line> openPty(QString *error);
    // An existing device (serial port, one end of a socat pair), raw 8N1 at the given speed.
    static std::optional<Line> openDevice(const QString &path, int speed, QString *error);

    Line(Line &&other) noexcept;

    const QString &peerPath() const { return peerPath_; }

    // One byte, waiting at most timeoutMs; nothing on time-out.
    std::optional<unsigned char> readByte(int timeoutMs);
    // Exactly n bytes, all of them within timeoutMs; nothing when they did not all come.
    std::optional<QByteArray> readBytes(int n, int timeoutMs);
    // Drops whatever is waiting.
    void discardInput();
    bool write(QByteArrayView bytes);

private:
    Line(int fd, int keepFd, QString peerPath) : fd_(fd), keepFd_(keepFd), peerPath_(std::move(peerPath)) {}
    bool fill(int timeoutMs);

    int fd_ = -1;
    int keepFd_ = -1;   // the pty's slave, held open so reads never fail while nobody else has it open
    QString peerPath_;
    QByteArray buffer_;
};

} // namespace vaz
