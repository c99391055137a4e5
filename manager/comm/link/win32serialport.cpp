#include "manager/comm/link/win32serialport.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace {

constexpr DWORD WriteTotalTimeoutMs = 20000;

HANDLE h(void *handle) { return static_cast<HANDLE>(handle); }

bool queryStatus(void *handle, COMSTAT &status) {
    DWORD errors = 0;
    return ClearCommError(h(handle), &errors, &status) != 0;
}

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

} // namespace

LinkOpenResult Win32SerialPort::open(const QString &device, qint32 bitsPerSecond) {
    const std::wstring name = device.toStdWString();
    HANDLE port = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE)
        return {nullptr, LinkOpenStep::Open};
    std::unique_ptr<Win32SerialPort> link(new Win32SerialPort(port));
    if (!SetupComm(port, InQueueSize, OutQueueSize))
        return {nullptr, LinkOpenStep::Queues};
    if (!SetCommMask(port, EV_RXCHAR))
        return {nullptr, LinkOpenStep::EventMask};
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;   // a read returns at once with whatever is waiting
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = 0;
    timeouts.WriteTotalTimeoutMultiplier = 0;
    timeouts.WriteTotalTimeoutConstant = WriteTotalTimeoutMs;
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
    return int(status.cbInQue);
}

std::optional<int> Win32SerialPort::outputFree() {
    COMSTAT status{};
    if (!handle_ || !queryStatus(handle_, status))
        return std::nullopt;
    return std::max(0, OutQueueSize - int(status.cbOutQue));
}

std::optional<QByteArray> Win32SerialPort::read(int maxBytes) {
    if (!handle_)
        return std::nullopt;
    QByteArray buffer(std::clamp(maxBytes, 0, MaxRead), Qt::Uninitialized);
    DWORD got = 0;
    if (!ReadFile(h(handle_), buffer.data(), DWORD(buffer.size()), &got, nullptr))
        return std::nullopt;
    buffer.truncate(qsizetype(got));
    return buffer;
}

qint64 Win32SerialPort::write(QByteArrayView bytes) {
    if (!handle_)
        return -1;
    DWORD done = 0;
    if (!WriteFile(h(handle_), bytes.data(), DWORD(bytes.size()), &done, nullptr))
        return -1;
    return qint64(done);
}

void Win32SerialPort::purge() {
    if (handle_)
        PurgeComm(h(handle_), PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
}

void Win32SerialPort::drainOutputPurgeInput() {
    if (!handle_)
        return;
    FlushFileBuffers(h(handle_));
    PurgeComm(h(handle_), PURGE_RXABORT | PURGE_RXCLEAR);
}

void Win32SerialPort::clearErrors() {
    COMSTAT status{};
    if (handle_)
        queryStatus(handle_, status);
}

void Win32SerialPort::close() {
    if (handle_) {
        CloseHandle(h(handle_));
        handle_ = nullptr;
    }
}

SerialLinkOpener &SerialLinkOpener::system() {
    static Win32SerialLinkOpener opener;
    return opener;
}
