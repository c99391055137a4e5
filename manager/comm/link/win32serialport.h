#pragma once
// A COM port through the Win32 communication functions.
#include "manager/comm/link/seriallink.h"

class Win32SerialPort final : public SerialLink {
public:
    // Opens the port exclusively as an existing device and sets, in this order: the driver
    // queues, the event mask, the time-outs and the line settings; then discards what is pending.
    // A refusal says why, as far as the system's error code tells.
    static LinkOpenResult open(const QString &device, qint32 bitsPerSecond);
    // The ports COM1 … COM9 the system has, as device paths.
    static QList<SerialDevice> devices();
    ~Win32SerialPort() override;

    std::optional<int> bytesWaiting() override;
    std::optional<int> outputFree() override;
    std::optional<QByteArray> read(int maxBytes = MaxRead) override;
    void waitForInput(int ms) override;
    qint64 write(QByteArrayView bytes) override;
    void purge() override;
    void drainOutputPurgeInput() override;
    void clearErrors() override;
    void close() override;
    bool isOpen() const override { return handle_ != nullptr; }

private:
    explicit Win32SerialPort(void *handle) : handle_(handle) {}
    void *handle_;   // HANDLE; nullptr when closed
    QByteArray early_;   // a byte waitForInput() took from the driver, not yet read
};

class Win32SerialLinkOpener final : public SerialLinkOpener {
public:
    LinkOpenResult open(const QString &device, qint32 bitsPerSecond) override {
        return Win32SerialPort::open(device, bitsPerSecond);
    }
    QList<SerialDevice> devices() override { return Win32SerialPort::devices(); }
};
