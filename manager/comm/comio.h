#pragma once
// The transfer worker's port primitives: read what is waiting, write a frame or a control byte.
// Every write is paced by a 10 ms pause and waits (boundedly) for room in the output queue.
#include "manager/comm/comresult.h"
#include "manager/comm/link/seriallink.h"

#include <functional>

class Clock;

class ComIo {
public:
    static constexpr int StatusPolls = 100;   // status queries before giving up waiting for room
    // Longest wait of a read that finds nothing; it bounds how late a stop request or a
    // time-out is seen.
    static constexpr int IdleWaitMs = 10;
    static constexpr int WritePauseMs = 10;

    struct Hooks {
        // Called with comresult::ReadError or WriteError before the exception is raised: the
        // worker sets its error number, writes the log line and marks itself to end.
        std::function<void(int errorNo)> failed;
        // Called with the tick count after every successful write (restarts the time-out).
        std::function<void(qint64 ticks)> written;
    };

    ComIo(SerialLink &link, Clock &clock, Hooks hooks = {});

    // Places what is waiting (at most 2047 bytes) in buffer, which holds at least 2048 bytes;
    // returns the count, 0 when nothing arrived within IdleWaitMs. Throws ECommReadWriteError(1)
    // on failure.
    int ReadCom(char *buffer);
    // One frame of at most 2047 bytes. Throws ECommReadWriteError(2) on failure, a short write
    // included.
    void WriteBlock(const char *bytes, int count);
    void WriteBlock(QByteArrayView bytes) { WriteBlock(bytes.data(), int(bytes.size())); }
    void WriteChar(char byte);

private:
    [[noreturn]] void fail(int errorNo, int exceptionNumber);
    SerialLink &link_;
    Clock &clock_;
    Hooks hooks_;
};
