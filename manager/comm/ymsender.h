#pragma once
// The sending half of the YMODEM transfer: the states FldHeaderRequest … BatchEndAck. Record files
// go as their field definition file and then the data (from FldHeaderRequest), whole files as the
// data alone (from DataHeaderRequest).
#include "manager/comm/ymtransfer.h"

#include <QByteArray>
#include <QIODevice>

#include <memory>
#include <optional>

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

class YmSender final : public YmTransfer {
public:
    using YmTransfer::YmTransfer;

    // Starts a send of a prepared file: FldHeaderRequest for record files, DataHeaderRequest for whole files.
    void start(YmSendJob job);

    void step(QByteArrayView read) override;
    // Closes the file being sent (a converted CSV source is removed with it).
    void releaseFiles() override { job_.data.reset(); }

private:
    enum class Outcome { Ignored, Acted, ActedAwaitC };

    YmLogEntry logEntry(int result) const override;
    void handleRequests();
    void feed(QByteArrayView read);
    Outcome onByte(char b);
    void TxTimeout();
    void TxRetry();
    void sendFrame() { writeBytes(frame_); }
    void armAnswerWait();
    // An ACK to a frame that went out more than once: the answers to its other copies are let
    // pass before the ACK is acted on.
    void beginSettle();
    void settleStep(QByteArrayView read);
    void settleBytes(QByteArrayView read);
    // The next block of the field definition text: SOH while at most 128 bytes are left, else STX.
    QByteArray MakeFldBlock();
    // The next 1024 bytes of the file, STX; nothing when the file gave fewer bytes than it should.
    std::optional<QByteArray> MakeFileBlock();
    // The file shrank since its size was announced: it cannot be sent as announced.
    void fileShrank();

    YmSendJob job_;
    QByteArray frame_;                  // the frame (or EOT) that the answer awaited is for
    int resendCount_ = 0;               // C2: times the current frame was sent again
    qsizetype fldSent_ = 0;
    qint64 dataSent_ = 0;
    qint64 iBlockNo_ = 0;
    bool gaugeZeroShown_ = false;
    bool settling_ = false;
    bool settleSawC_ = false;           // a "C" came while settling: the cue after the ACK
    qint64 settleBegan_ = 0;
    qint64 lastHeard_ = 0;              // while settling: when the receiver last sent anything
};
