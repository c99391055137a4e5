/*
 * Drives a COM port through Win32 handles with blocking, non-overlapped I/O. open() creates the
 * handle, then sets the queues, the event mask, no-wait read time-outs and 8N1 line settings, and
 * purges. Any failed step returns no link, and destroying the unique_ptr closes the handle through
 * the destructor. Reads never block by default: waitForInput() briefly switches to a waiting read
 * and parks the one byte it may fetch in early_, which bytesWaiting() counts and read() hands out
 * before asking the driver. close() nulls the handle, so every other method then fails or does
 * nothing.
 */
#include "manager/comm/link/win32serialport.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// A fixed total limit for any one write, the same however many bytes it carries.
constexpr DWORD WriteTotalTimeoutMs = 20000;

COMMTIMEOUTS timeoutsFor(DWORD readWaitMs) {
    COMMTIMEOUTS timeouts{};
    // With no wait a read returns at once with whatever is waiting; with one it returns as soon as
    // a byte arrives, or empty after the wait.
    timeouts.ReadIntervalTimeout = MAXDWORD;
    // The multiplier is MAXDWORD only when there is a wait; for example, 500 gives interval
    // MAXDWORD, multiplier MAXDWORD and constant 500, while 0 gives MAXDWORD, 0 and 0.
    timeouts.ReadTotalTimeoutMultiplier = readWaitMs ? MAXDWORD : 0;
    timeouts.ReadTotalTimeoutConstant = readWaitMs;
    timeouts.WriteTotalTimeoutMultiplier = 0;
    timeouts.WriteTotalTimeoutConstant = WriteTotalTimeoutMs;
    return timeouts;
}

// Casts the opaque pointer kept in the header back to a Win32 HANDLE.
HANDLE h(void *handle) { return static_cast<HANDLE>(handle); }

// ClearCommError fills the queue counts and also resets the device's error state; the error bits
// themselves are dropped, and clearErrors() relies on that side effect.
bool queryStatus(void *handle, COMSTAT &status) {
    DWORD errors = 0;
    return ClearCommError(h(handle), &errors, &status) != 0;
}

// Starts from the current DCB so that fields not set here keep the driver's values; it sets 8 data
// bits, no parity and one stop bit, holds DTR and RTS on, and turns off hardware and XON/XOFF flow
// control.
bool applyLineSettings(HANDLE port, qint32 bitsPerSecond) {
    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    if (!GetCommState(port, &dcb))
        return false;
    dcb.BaudRate = DWORD(bitsPerSecond);
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = TRUE;   // checking on, with no parity bit in use
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    // fAbortOnError stays as the device had it.
    dcb.XonLim = 100;
    dcb.XoffLim = 1000;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    dcb.ErrorChar = '?';
    dcb.EofChar = 0x1A;
    dcb.EvtChar = 0x00;
    return SetCommState(port, &dcb) != 0;
}

// A refused open, told by the system's error code. Windows does not say who holds a port.
LinkOpenResult refused(DWORD error) {
    // Codes not listed stay Other; the system's text for the code goes along in every case, so
    // ERROR_SHARING_VIOLATION becomes Busy with that code's message.
    PortFault fault = PortFault::Other;
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_UNIT:
        fault = PortFault::Missing;
        break;
    // A port another program has open refuses with "access denied".
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
        fault = PortFault::Busy;
        break;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
        fault = PortFault::NotAPort;
        break;
    default: break;
    }
    return {nullptr, LinkOpenStep::Open, {fault, qt_error_string(int(error)), {}}};
}

// Whether the system has a device of the name ("COM3").
bool dosDeviceExists(const QString &name) {
    wchar_t target[1024];
    // Only whether the call succeeds matters; the mapping written into target is never read.
    return QueryDosDeviceW(reinterpret_cast<const wchar_t *>(name.utf16()), target, DWORD(std::size(target))) != 0;
}

} // namespace

QList<SerialDevice> Win32SerialPort::devices() {
    QList<SerialDevice> ports;
    // Only COM1 to COM9 are probed, and each one found is given as its "\\.\COMn" path, the form
    // open() passes to CreateFileW.
    for (int n = 1; n <= 9; ++n) {
        const QString name = QStringLiteral("COM%1").arg(n);
        if (dosDeviceExists(name))
            ports.append({QStringLiteral("\\\\.\\") + name, {}});
    }
    return ports;
}

LinkOpenResult Win32SerialPort::open(const QString &device, qint32 bitsPerSecond) {
    const std::wstring name = device.toStdWString();
    // Share mode 0 makes the open exclusive, so a port held elsewhere fails here; flags 0 mean
    // synchronous I/O, which the time-out scheme depends on.
    HANDLE port = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE)
        return refused(GetLastError());
    // Wrapped before the setup steps so that each early return destroys it and closes the handle.
    std::unique_ptr<Win32SerialPort> link(new Win32SerialPort(port));
    if (!SetupComm(port, InQueueSize, OutQueueSize))
        return {nullptr, LinkOpenStep::Queues};
    if (!SetCommMask(port, EV_RXCHAR))
        return {nullptr, LinkOpenStep::EventMask};
    // Reads start with no wait; only waitForInput() changes this, and it restores it afterwards.
    COMMTIMEOUTS timeouts = timeoutsFor(0);
    if (!SetCommTimeouts(port, &timeouts))
        return {nullptr, LinkOpenStep::Timeouts};
    if (!applyLineSettings(port, bitsPerSecond))
        return {nullptr, LinkOpenStep::LineSettings};
    link->purge();
    return {std::move(link), LinkOpenStep::Ok};
}

Win32SerialPort::~Win32SerialPort() { close(); }

std::optional<int> Win32SerialPort::bytesWaiting() {
    COMSTAT status{};
    if (!handle_ || !queryStatus(handle_, status))
        return std::nullopt;
    // The parked byte counts as waiting even though the driver's queue no longer holds it; 3 bytes
    // in the driver plus 1 parked gives 4.
    return int(status.cbInQue) + int(early_.size());
}

std::optional<int> Win32SerialPort::outputFree() {
    COMSTAT status{};
    if (!handle_ || !queryStatus(handle_, status))
        return std::nullopt;
    // Free space is reckoned against the OutQueueSize passed to SetupComm; max keeps the result
    // from going below 0.
    return std::max(0, OutQueueSize - int(status.cbOutQue));
}

std::optional<QByteArray> Win32SerialPort::read(int maxBytes) {
    if (!handle_)
        return std::nullopt;
    // Parked bytes come first, and the driver fills the rest. For example, maxBytes 10 with one
    // parked byte gives from 1, ReadFile asks for 9, and got 4 truncates the buffer to 5. A
    // negative maxBytes gives an empty array without a driver read.
    const int limit = std::clamp(maxBytes, 0, MaxRead);
    QByteArray buffer = early_.left(limit);
    early_.remove(0, buffer.size());
    const qsizetype from = buffer.size();
    buffer.resize(limit);
    DWORD got = 0;
    // When the parked bytes already reach the limit, the driver is not read at all.
    if (from < limit && !ReadFile(h(handle_), buffer.data() + from, DWORD(limit - from), &got, nullptr))
        return std::nullopt;
    buffer.truncate(from + qsizetype(got));
    return buffer;
}

// The driver has no wait without overlapped I/O: a one-byte read with a wait does it, and the
// byte it brings is handed out first by the next read.
void Win32SerialPort::waitForInput(int ms) {
    // Returns at once when input is already there; value_or(1) treats a failed status query as
    // input waiting, so no wait is started then.
    if (!handle_ || !early_.isEmpty() || bytesWaiting().value_or(1) > 0)
        return;
    // A wait of 0 would mean a non-blocking read, so at least 1 ms is used.
    COMMTIMEOUTS waiting = timeoutsFor(DWORD(std::max(ms, 1)));
    if (!SetCommTimeouts(h(handle_), &waiting))
        return;
    char byte = 0;
    DWORD got = 0;
    // A read that times out succeeds with got 0 and parks nothing.
    if (ReadFile(h(handle_), &byte, 1, &got, nullptr) && got == 1)
        early_.append(byte);
    // Puts back the no-wait time-outs that read() relies on; a failure here is ignored.
    COMMTIMEOUTS immediate = timeoutsFor(0);
    SetCommTimeouts(h(handle_), &immediate);
}

qint64 Win32SerialPort::write(QByteArrayView bytes) {
    if (!handle_)
        return -1;
    DWORD done = 0;
    // A short count is returned as it is, not as an error, so callers must compare it with
    // bytes.size().
    if (!WriteFile(h(handle_), bytes.data(), DWORD(bytes.size()), &done, nullptr))
        return -1;
    return qint64(done);
}

void Win32SerialPort::purge() {
    if (handle_)
        PurgeComm(h(handle_), PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
    early_.clear();
}

void Win32SerialPort::drainOutputPurgeInput() {
    if (!handle_)
        return;
    // FlushFileBuffers waits until the output has been sent, so purging input afterwards cannot
    // discard outgoing bytes.
    FlushFileBuffers(h(handle_));
    PurgeComm(h(handle_), PURGE_RXABORT | PURGE_RXCLEAR);
    early_.clear();
}

void Win32SerialPort::clearErrors() {
    COMSTAT status{};
    // Only the reset done by ClearCommError is wanted; the status it fills is thrown away.
    if (handle_)
        queryStatus(handle_, status);
}

void Win32SerialPort::close() {
    if (handle_) {
        CloseHandle(h(handle_));
        // Nulling the handle makes close() repeatable, so the destructor may call it again after
        // an explicit close.
        handle_ = nullptr;
    }
}

SerialLinkOpener &SerialLinkOpener::system() {
    // One opener for the whole process, built on first use.
    static Win32SerialLinkOpener opener;
    return opener;
}
