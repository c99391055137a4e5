#pragma once
// The YMODEM transfer as a state machine without threads, ports or windows: the driver hands it
// what one read returned, it writes frames and control bytes through a YmSink and reports progress
// and log lines there. Time comes from a Clock, so every time-out can be driven by a FakeClock.
#include "manager/comm/ymodem.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <atomic>
#include <memory>
#include <stdexcept>

class Clock;

// Progress reports for the progress window, in the order they are produced.
enum class YmReportKind : quint8 {
    DspTxStart, DspRxWait, DspFName, DspRxFName, DspGaugeMax, DspGauge, DspGaugeEnd, DspStopCaption,
};

struct YmReport {
    YmReportKind kind = YmReportKind::DspTxStart;
    qint64 value = 0;   // gauge maximum or position
    QString text;       // DspFName / DspRxFName: the caption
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
};

// A file that cannot be read while sending; its text is shown to the user.
class YmFileError : public std::runtime_error {
public:
    explicit YmFileError(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString &text() const { return text_; }

private:
    QString text_;
};

// Everything send preparation works out for one file (see TxPrepare).
struct YmSendJob {
    QString termName;                 // TermFName
    TFileType fileType = TFileType::DATA;
    QByteArray fldText;               // record files: the field definition text
    QByteArray fldHeader;             // record files: block 0 of the field definition file
    QByteArray dataHeader;            // block 0 of the file itself (DatBuf)
    std::unique_ptr<QIODevice> data;  // open, at its first byte; dataSize bytes are sent from it
    QString dataPath;                 // for messages
    qint64 dataSize = 0;              // fSize
    qint64 records = 0;               // iRecords
    qint64 endBlock = 0;              // iEndBlock
};

class YmEngine {
public:
    YmEngine(Clock &clock, YmSink &sink);

    // Starts a send of a prepared file: S20 for record files, S30 for whole files.
    void startSend(YmSendJob job);

    // One pass of the worker loop with what one read returned (possibly nothing).
    void step(QByteArrayView read);

    // From the GUI thread; acted on at the next step.
    void requestStop();   // StopCom: the stop button
    void requestEnd();    // EndCom: the port is being closed

    // An exception ended the loop: result becomes `result` unless one is set, and is logged.
    void fail(int result);
    // Ends before the loop with a result of preparation (logged).
    void finish(int result);

    // Closes the file being sent (a converted CSV source is removed with it).
    void releaseFiles() { job_.data.reset(); }

    bool ended() const { return endProg_; }
    int errorNo() const { return errorNo_; }
    TYmComStat state() const { return state_; }

private:
    enum class Outcome { Ignored, Acted, ActedAwaitC };

    void handleRequests();
    void writeTx();
    void writeBytes(QByteArrayView bytes);
    void abortSequence();
    void WriteLog(int result);
    void arm();
    void setCaption(const QString &caption);
    QString stageCaption(const char16_t *stage) const;

    void txFeed(QByteArrayView read);
    Outcome txByte(char b);
    void TxTimeout();
    void TxRetry();
    // The next block of the field definition text: SOH while at most 128 bytes are left, else STX.
    QByteArray MakeFldBlock();
    // The next 1024 bytes of the file, STX. A CSV source was converted by TxPrepare, so its blocks
    // come from the converted file like any other.
    QByteArray MakeFileBlock();

    Clock &clock_;
    YmSink &sink_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> endRequested_{false};

    TYmComStat state_ = TYmComStat::S20;
    bool txFlag_ = true;
    bool endProg_ = false;
    int errorNo_ = 0;
    int c2_ = 0;
    qint64 tmr_ = ymodem::FIRST_WAIT_MS;
    qint64 tw_ = 0;
    QByteArray txBuf_;
    bool gaugeZeroShown_ = false;

    YmSendJob job_;
    qsizetype fldSent_ = 0;
    qint64 dataSent_ = 0;
    qint64 iBlockNo_ = 0;
};
