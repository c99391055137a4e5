#pragma once
// A serial device on a POSIX system (termios): a real port or a pseudo-terminal.
#include "manager/comm/link/seriallink.h"

class PosixSerialPort final : public SerialLink {
public:
    // Opens the device exclusively (TIOCEXCL and an flock, so that even a privileged second
    // opener is refused), raw 8N1 at the given speed, DTR and RTS on, no flow control, reads that
    // return at once, and discards whatever was pending.
    // A refusal says why (and who holds a busy device, when this user may see it).
    static LinkOpenResult open(const QString &device, qint32 bitsPerSecond);
    // The serial devices of this system, as offeredSerialDevices() orders them.
    static QList<SerialDevice> devices();
    ~PosixSerialPort() override;

    std::optional<int> bytesWaiting() override;
    std::optional<int> outputFree() override;
    std::optional<QByteArray> read(int maxBytes = MaxRead) override;
    void waitForInput(int ms) override;
    qint64 write(QByteArrayView bytes) override;
    void purge() override;
    void drainOutputPurgeInput() override;
    void clearErrors() override;
    void close() override;
    bool isOpen() const override { return fd_ >= 0; }

private:
    explicit PosixSerialPort(int fd) : fd_(fd) {}
    int fd_;
};

class PosixSerialLinkOpener final : public SerialLinkOpener {
public:
    LinkOpenResult open(const QString &device, qint32 bitsPerSecond) override {
        return PosixSerialPort::open(device, bitsPerSecond);
    }
    QList<SerialDevice> devices() override { return PosixSerialPort::devices(); }
};
