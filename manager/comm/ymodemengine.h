#pragma once
// The YMODEM transfer as a state machine without threads, ports or windows: the driver hands it
// what one read returned, it writes frames and control bytes through a YmSink and reports progress
// and log lines there. Time comes from a Clock, so every time-out can be driven by a FakeClock.
// Sending runs the states S20 … S42, receiving SS0, SS1 and S00 … S16.
#include "common/platform/safefile.h"
#include "manager/comm/fld.h"
#include "manager/comm/rxconvert.h"
#include "manager/comm/ymodem.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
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
    // Drops what is waiting on the port (a receive going back to waiting with a clean line).
    virtual void discardInput() {}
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

// What a receive needs besides the line: where files go and how record files are stored.
struct YmReceiveJob {
    QString RxFolder;           // the receive folder
    bool RcvMode = false;       // continuous: wait for the next batch after each one
    bool WriteMode = false;     // record files are appended to an existing file
    bool CsvFlg = false;        // record files of any extension but ".BNF" are stored as CSV
    RxOptions options;          // LastSpace, DblQuoted, AddZero
    QString tmp1File;           // converted records of the file being received (in a private folder)
    QString tmp2File;           // the bytes of a whole file being received (in a private folder)
    std::function<QDate()> today = &QDate::currentDate;   // for "YYMMDD" in record file names
};

// A file of a receive that did not arrive, with its result code.
struct YmFailedFile {
    QString termName;
    int result = 0;
    friend bool operator==(const YmFailedFile &, const YmFailedFile &) = default;
};

class YmEngine {
public:
    // Received field definition texts are longer than this only when something is wrong.
    static constexpr qint64 MaxFldText = 64 * 1024;

    YmEngine(Clock &clock, YmSink &sink);

    // Starts a send of a prepared file: S20 for record files, S30 for whole files.
    void startSend(YmSendJob job);
    // Starts a receive in SS0: the next step clears the line and asks for a file with "C".
    void startReceive(YmReceiveJob job);

    // One pass of the worker loop with what one read returned (possibly nothing).
    void step(QByteArrayView read);

    // From the GUI thread; acted on at the next step.
    void requestStop();   // StopCom: the stop button
    void requestEnd();    // EndCom: the port is being closed
    // A flag the library raises when the port is being closed; the driver passes it on as
    // requestEnd() between steps, and a step that waits long looks at it itself.
    void watchEndFlag(const std::atomic<bool> *flag) { endFlag_ = flag; }

    // An exception ended the loop: result becomes `result` unless one is set, and is logged.
    void fail(int result);
    // Ends before the loop with a result of preparation (logged).
    void finish(int result);

    // Closes the file being sent (a converted CSV source is removed with it) or received.
    void releaseFiles();

    bool ended() const { return endProg_; }
    int errorNo() const { return errorNo_; }
    TYmComStat state() const { return state_; }
    // Receive: the name stored for the last file received without error.
    const QString &RcvFile() const { return rcvFile_; }
    // Receive: every file that failed, in order (a continuous receive keeps going after them).
    const QList<YmFailedFile> &failedFiles() const { return failedFiles_; }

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
    // An ACK to a frame that went out more than once: the answers to its other copies are let
    // pass before the ACK is acted on.
    void beginSettle();
    void settleStep(QByteArrayView read);
    void settleBytes(QByteArrayView read);
    // The next block of the field definition text: SOH while at most 128 bytes are left, else STX.
    QByteArray MakeFldBlock();
    // The next 1024 bytes of the file, STX. A CSV source was converted by TxPrepare, so its blocks
    // come from the converted file like any other.
    QByteArray MakeFileBlock();

    // Receiving (ymodemreceive.cpp).
    enum class HeaderOutcome { Refused, Accepted, NullHeader, TempFileError };
    enum class BlockOutcome { Refused, Accepted, Repeat };
    void rxStep(QByteArrayView read);
    void enterWait(bool cleanLine);
    // Feeds one read; false when every byte was ignored.
    bool rxFeed(QByteArrayView read);
    void startBlock(char b, TYmComStat next);
    void onHeader(quint16 crc);
    void onDataBlock(quint16 crc);
    void onEndOfFile();
    HeaderOutcome ChkHeader(quint16 crc);
    BlockOutcome ChkDataBlock(quint16 crc);
    void storeBlock();
    // False when the file was not placed because the user stopped while it waited for its name.
    bool finishStoredFile(const QString &tempFile, TFileType type);
    void refuse(TYmComStat then);
    bool idle() const { return state_ == TYmComStat::S00 || state_ == TYmComStat::SS0; }
    void RxTimeout();
    void sendAck();
    void sendByte(char b);
    void abortWith(int result);
    void fileFailed(int result);
    void next();
    [[noreturn]] void fileAccessFailure(const QString &text);
    [[noreturn]] void tempFileFailure(const platform::FileError &error);
    bool openTemp(const QString &path);
    // Another receive is placing a file of the same name: show it, wait a little; false once
    // the user stopped or the port is being closed.
    bool waitForName(const QString &name);
    YmLogEntry rxLogEntry(int result) const;

    YmReceiveJob rx_;
    int c1_ = 0;
    QString termName_;                  // TermFName: the announced name, upper case
    QByteArray termBytes_;              // the same as CP932 bytes
    TFileType fileType_ = TFileType::NOFILE;
    qint64 fSize_ = 0;
    int iBlockSize_ = 0;
    quint8 blk_[2] = {0, 0};
    quint8 chkBlk_ = 0;                 // expected block number (its complement is derived)
    quint8 pCrc16_ = 0;
    QByteArray pBuf_;
    qint64 tmpRcvSize_ = 0;
    qint64 iEndBlock_ = 0;
    QByteArray sBuf_;                   // the field definition text being received
    std::optional<fld::FldDefinition> fld_;   // the layout announced by the last definition file
    std::optional<RxConverter> converter_;
    std::unique_ptr<platform::NewFile> tmp_;   // temporary file 1 or 2 of the file being received
    QString tmpPath_;                   // its path
    platform::FileError tmpError_;      // why it could not be created
    bool waitShown_ = false;            // the wait for a name held by another receive is on screen
    QString rcvFile_;
    QList<YmFailedFile> failedFiles_;
    bool lastFileFailed_ = false;

    Clock &clock_;
    YmSink &sink_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> endRequested_{false};
    const std::atomic<bool> *endFlag_ = nullptr;

    TYmComStat state_ = TYmComStat::S20;
    bool txFlag_ = true;
    bool endProg_ = false;
    int errorNo_ = 0;
    int c2_ = 0;
    qint64 tmr_ = ymodem::FIRST_WAIT_MS;
    qint64 tw_ = 0;
    QByteArray txBuf_;
    bool gaugeZeroShown_ = false;
    bool settling_ = false;
    bool settleSawC_ = false;           // a "C" came while settling: the cue after the ACK
    qint64 settleBegan_ = 0;
    qint64 lastHeard_ = 0;

    YmSendJob job_;
    qsizetype fldSent_ = 0;
    qint64 dataSent_ = 0;
    qint64 iBlockNo_ = 0;
};
