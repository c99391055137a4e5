#pragma once
// What the two directions of a YMODEM transfer share: the reports they give, the log lines they
// write, the sink they write through, and the base of the two state machines (YmSender,
// YmReceiver). A transfer has no threads, ports or windows: the driver hands it what one read
// returned, it writes frames and control bytes through the sink. Time comes from a Clock, so
// every time-out can be driven by a FakeClock. Nothing is thrown out of a step: a transfer ends
// with a result code and, for a file it could not read or store, a text for the user.
#include "manager/comm/ymodem.h"

#include <QByteArrayView>
#include <QString>

#include <atomic>

class Clock;

// Progress reports for the progress window, in the order they are produced.
enum class YmReportKind : quint8 {
    DspTxStart, DspRxWait, DspFName, DspRxFName, DspGaugeMax, DspGauge, DspGaugeEnd, DspStopCaption,
};

// What a DspFName or DspRxFName report shows; the window words it (captionOf in ymwording.h).
enum class YmStage : quint8 {
    None,
    Name,              // the terminal-side name alone, while a send is prepared
    Send,              // the name and what kind of file is sent
    SendStart,         // the first frame goes out
    SendBusy,          // the data is going out
    SendEnd,           // the batch is over
    Receive,           // the name and what kind of file arrives
    WaitAfterFailure,  // waiting for the next file; the last one failed with `result`
    NameHeld,          // the file is complete; another receive is placing a file of its name
};

struct YmReport {
    YmReportKind kind = YmReportKind::DspTxStart;
    qint64 value = 0;                // gauge maximum or position
    YmStage stage = YmStage::None;   // DspFName, DspRxFName
    QString termName;                // the file the stage is about
    int result = 0;                  // WaitAfterFailure: that file's result
    qint64 bytes = 0;                // receive: DspGauge, DspGaugeEnd: bytes of the file so far
    friend bool operator==(const YmReport &, const YmReport &) = default;
};

// One transfer log line: a finished, failed or aborted file.
struct YmLogEntry {
    QString termName;    // empty while no file header has been accepted
    TFileType fileType = TFileType::NOFILE;
    qint64 amount = 0;   // record files: records; other kinds: bytes
    bool send = true;
    int result = 0;
    friend bool operator==(const YmLogEntry &, const YmLogEntry &) = default;
};

class YmSink {
public:
    virtual ~YmSink() = default;
    // One frame or control byte to the port; a port failure is thrown.
    virtual void write(QByteArrayView bytes) = 0;
    virtual void report(const YmReport &report) = 0;
    virtual void log(const YmLogEntry &entry) = 0;
    // Drops what is waiting on the port (a receive going back to waiting with a clean line).
    virtual void discardInput() {}
};

class YmTransfer {
public:
    YmTransfer(Clock &clock, YmSink &sink) : clock_(clock), sink_(sink) {}
    virtual ~YmTransfer() = default;
    YmTransfer(const YmTransfer &) = delete;
    YmTransfer &operator=(const YmTransfer &) = delete;

    // One pass of the worker loop with what one read returned (possibly nothing).
    virtual void step(QByteArrayView read) = 0;
    // Closes the file being sent or received (what was received of it is dropped).
    virtual void releaseFiles() = 0;

    // From the GUI thread; acted on at the next step.
    void requestStop() { stopRequested_ = true; }   // StopCom: the stop button
    void requestEnd() { endRequested_ = true; }     // EndCom: the port is being closed
    // A flag the library raises when the port is being closed; the driver passes it on as
    // requestEnd() between steps, and a step that waits long looks at it itself.
    void watchEndFlag(const std::atomic<bool> *flag) { endFlag_ = flag; }

    // An exception (a port failure) ended the loop: result becomes `result` unless one is set,
    // and is logged.
    void fail(int result);
    // Ends before the loop with a result of preparation (logged).
    void finish(int result);

    bool ended() const { return ended_; }
    int errorNo() const { return errorNo_; }
    TYmComStat state() const { return state_; }
    // The file that could not be read or stored, and why; empty unless the result is 12.
    const QString &fileError() const { return fileError_; }

protected:
    void writeBytes(QByteArrayView bytes);
    void sendByte(char b) { writeBytes(QByteArrayView(&b, 1)); }
    // CAN, pause, CAN: the peer stops.
    void abortSequence();
    void WriteLog(int result) { sink_.log(logEntry(result)); }
    virtual YmLogEntry logEntry(int result) const = 0;
    void show(YmStage stage, const QString &termName, int result = 0);
    bool stopOrEndRequested() const { return stopRequested_ || endRequested_ || (endFlag_ && endFlag_->load()); }
    bool takeStopRequest() { return stopRequested_.exchange(false); }
    bool takeEndRequest() { return endRequested_.exchange(false); }
    // A time-out is due: `waitMs` has passed since the last byte went out (or the wait began).
    bool waitExpired() const;
    void restartWait() { lastActivity_ = now(); }
    qint64 now() const;

    Clock &clock_;
    YmSink &sink_;
    TYmComStat state_ = TYmComStat::FldHeaderRequest;
    bool ended_ = false;
    int errorNo_ = 0;
    QString fileError_;
    qint64 waitMs_ = ymodem::FIRST_WAIT_MS;   // Tmr: how long the current state waits for its answer
    qint64 lastActivity_ = 0;                  // tw: when the wait began

private:
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> endRequested_{false};
    const std::atomic<bool> *endFlag_ = nullptr;
};
