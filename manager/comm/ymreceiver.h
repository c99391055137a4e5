#pragma once
// The receiving half of the YMODEM transfer: the states LineToClear … FileEnd (ymodem.h). It asks the
// terminal for files, takes in block 0 and the data blocks, checks them, keeps each file in a
// ReceivedFileStore, and acknowledges a file's end only once the store has placed it.
#include "manager/records/fld.h"
#include "manager/comm/receivedfilestore.h"
#include "manager/comm/rxconvert.h"
#include "manager/comm/ymtransfer.h"

#include <QByteArray>
#include <QDate>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

// What a receive needs besides the line: where files go and how record files are stored.
struct YmReceiveJob {
    QString RxFolder;           // the receive folder
    bool continuous = false;    // wait for the next batch after each one
    bool append = false;        // record files are appended to an existing file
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

// One SOH or STX frame as it comes off the line, across reads: the start byte, the block number,
// its complement, the payload of the block size and the CRC, high byte first. Header and data
// blocks alike. Between frames, a byte that does not start one is noise for the caller to judge.
class YmFrameReader {
public:
    enum class Outcome {
        Incomplete,   // the read ended before the frame did (or before any frame began)
        Noise,        // one byte that does not start a frame was taken: noiseByte()
        Frame,        // a whole frame was taken; the reader waits for the next start byte
    };

    // Takes from read, at i, the next noise byte or what the frame still lacks (i moves past it).
    Outcome take(QByteArrayView read, qsizetype &i);
    // Drops a partial frame: the next byte must start one.
    void reset() { inFrame_ = false; }

    bool inFrame() const { return inFrame_; }
    char noiseByte() const { return noise_; }
    int blockSize() const { return blockSize_; }
    bool numberRead() const { return got_ >= 1; }   // of the frame being read or just read
    quint8 number() const { return head_[0]; }
    quint8 complement() const { return head_[1]; }
    const QByteArray &payload() const { return payload_; }
    quint16 crc() const { return quint16(crc_[0] << 8 | crc_[1]); }

private:
    qsizetype frameSize() const { return 2 + blockSize_ + 2; }

    bool inFrame_ = false;
    char noise_ = 0;
    int blockSize_ = 0;
    qsizetype got_ = 0;   // bytes of the frame after its start byte
    quint8 head_[2] = {0, 0};
    QByteArray payload_;
    quint8 crc_[2] = {0, 0};
};

class YmReceiver final : public YmTransfer {
public:
    // Received field definition texts are longer than this only when something is wrong.
    static constexpr qint64 MaxFldText = 64 * 1024;

    using YmTransfer::YmTransfer;

    // Starts a receive in LineToClear: the next step clears the line and asks for a file with "C". Files
    // are kept in the job's temporary files and placed in its folder, or in the store given.
    void start(YmReceiveJob job, std::unique_ptr<ReceivedFileStore> store = nullptr);

    void step(QByteArrayView read) override;
    void releaseFiles() override;

    // The name stored for the last file received without error.
    const QString &RcvFile() const { return rcvFile_; }
    // The names every file was stored under, in order.
    const QStringList &StoredFiles() const { return storedFiles_; }
    // Every file that failed, in order (a continuous receive keeps going after them).
    const QList<YmFailedFile> &failedFiles() const { return failedFiles_; }

private:
    enum class HeaderOutcome { Refused, Accepted, NullHeader, TempFileError };
    enum class BlockOutcome { Refused, Accepted, Repeat, StoreFailed };

    YmLogEntry logEntry(int result) const override;
    bool idle() const { return state_ == TYmComStat::NextHeader || state_ == TYmComStat::LineToClear; }
    void handleRequests();
    void enterWait(bool cleanLine);
    // Feeds one read; false when every byte was ignored.
    bool feed(QByteArrayView read);
    // The reader took a start byte in a waiting state.
    void frameBegun();
    void onHeader();
    void onDataBlock();
    void onEndOfFile();
    HeaderOutcome ChkHeader();
    BlockOutcome ChkDataBlock();
    // Keeps the block's data; false when the temporary copy failed (the receive has ended).
    bool storeBlock();
    // Starts the temporary copy of the file whose block 0 was accepted.
    bool beginTemp(ReceivedFileStore::Temp temp);
    // False when the file was not placed because the user stopped while it waited for its name.
    bool finishStoredFile();
    // Another receive is placing a file of the same name: show it, wait a little; false once
    // the user stopped or the port is being closed.
    bool waitForName(const QString &name);
    void refuse(TYmComStat then);
    void RxTimeout();
    void sendAck() { sendByte(ymodem::ACK); }
    void abortWith(int result);
    void fileFailed(int result);
    void next();
    // A file could not be kept or stored: the receive ends with 12, continuous or not.
    void fileAccessFailure(const QString &text);
    void tempFileFailure(const platform::FileError &error);

    YmReceiveJob job_;
    std::unique_ptr<ReceivedFileStore> store_;
    bool storing_ = false;              // the store holds the temporary copy of the current file
    int retryCount_ = 0;                // C1: refusals and time-outs in a row
    QString termName_;                  // TermFName: the announced name, upper case
    QByteArray termBytes_;              // the same as CP932 bytes
    TFileType fileType_ = TFileType::NOFILE;
    qint64 fSize_ = 0;
    YmFrameReader frame_;               // block 0 or a data block, as it comes in
    quint8 chkBlk_ = 0;                 // expected block number (its complement is derived)
    qint64 tmpRcvSize_ = 0;
    qint64 iEndBlock_ = 0;
    qint64 iBlockNo_ = 0;
    QByteArray sBuf_;                   // the field definition text being received
    std::optional<fld::FldDefinition> fld_;   // the layout announced by the last definition file
    std::optional<RxConverter> converter_;
    platform::FileError tempError_;     // why the temporary copy could not be made
    bool nameWaitShown_ = false;        // the wait for a name held by another receive is on screen
    QString rcvFile_;
    QStringList storedFiles_;
    QList<YmFailedFile> failedFiles_;
    bool lastFileFailed_ = false;
};
