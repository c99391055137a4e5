#pragma once
// The byte pipe to the terminal. One open port is one SerialLink; the real ports
// (PosixSerialPort, Win32SerialPort), the in-process MemoryLink and the FaultyLink wrapper all
// look the same to the transfer code.
#include "common/installed.h"
#include "manager/comm/link/portfault.h"
#include "manager/comm/link/serialdevices.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class SerialLink {
public:
    // Driver queue sizes set on every open, and the most one read hands over (the receive buffer
    // holds 2048 bytes).
    static constexpr int InQueueSize = 2080;
    static constexpr int OutQueueSize = 1040;
    static constexpr int MaxRead = 2047;

    virtual ~SerialLink() = default;

    // Bytes waiting to be read; nothing when the port cannot be asked. Asking also clears a
    // pending line error, as the status query of the driver does.
    virtual std::optional<int> bytesWaiting() = 0;
    // Free room in the output queue (of OutQueueSize); nothing when the port cannot be asked.
    virtual std::optional<int> outputFree() = 0;
    // What is waiting, at most maxBytes (capped at MaxRead); empty when nothing is. Never blocks.
    // Nothing when the read failed.
    virtual std::optional<QByteArray> read(int maxBytes = MaxRead) = 0;
    // Waits at most ms for something to read and returns as soon as it arrives (or at once when
    // something waits): the idle wait of a transfer, which gives the core away without delaying
    // an answer. Failures show in the next bytesWaiting() or read().
    virtual void waitForInput(int ms) = 0;
    // Number of bytes the port took, or -1 on failure. A short count is a failure to the caller.
    virtual qint64 write(QByteArrayView bytes) = 0;
    // Discards everything pending in both directions.
    virtual void purge() = 0;
    // Waits until everything written has left the port, then discards what waits to be read.
    // The end of a transfer: its last bytes (an abort's CAN pair) must still reach the peer.
    virtual void drainOutputPurgeInput() = 0;
    virtual void clearErrors() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

// The line speeds the terminal supports.
inline constexpr std::array<qint32, 6> LinkSpeeds{9600, 19200, 38400, 57600, 115200, 460800};
bool isLinkSpeed(qint32 bitsPerSecond);

// Which step of opening a port failed; each has its own message for the user.
enum class LinkOpenStep {
    Ok,
    Open,          // the device is busy, missing or not a port
    Queues,        // driver queue sizes
    EventMask,
    Timeouts,
    LineSettings,  // speed, 8N1, DTR/RTS, flow control
};

struct LinkOpenResult {
    std::unique_ptr<SerialLink> link;   // set only when step is Ok
    LinkOpenStep step = LinkOpenStep::Open;
    PortOpenFailure failure = {};       // why, when step is Open and the platform could tell
};

// Opens a device exclusively with the fixed line settings (8N1, raw, DTR and RTS on, no flow
// control) at the given speed, and discards whatever was pending.
// The library's entry points open through the installed opener (tests install fakes).
class SerialLinkOpener : public Installed<SerialLinkOpener> {
public:
    virtual ~SerialLinkOpener() = default;
    virtual LinkOpenResult open(const QString &device, qint32 bitsPerSecond) = 0;
    // The devices there are to open, in the order to offer them; none unless the opener knows
    // its platform's.
    virtual QList<SerialDevice> devices() { return {}; }

    // The platform's real ports.
    static SerialLinkOpener &system();
};
