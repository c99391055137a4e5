// Everything in a block 0 or a field definition comes from the terminal and is checked before it
// names a file; received data only reaches the receive folder through the store's placement,
// which replaces an old file when the new one is complete and never earlier.
#include "manager/comm/ymreceiver.h"

#include "common/clock.h"
#include "common/sjis.h"
#include "manager/comm/filekind.h"
#include "manager/records/placement.h"
#include "manager/comm/translog.h"
#include "manager/comm/ymwording.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

using namespace ymodem;
using S = TYmComStat;

namespace {

constexpr char EOT_ALT = char(0xB0);   // some terminals end a file with it in place of EOT

// Upper case for ASCII letters only; the trail byte of a double-byte character stays as it is.
QByteArray upperAscii(QByteArrayView name) {
    QByteArray out = name.toByteArray();
    for (qsizetype i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (sjis::isLeadByte(b))
            ++i;
        else if (b >= 'a' && b <= 'z')
            out[i] = char(b - 'a' + 'A');
    }
    return out;
}

// The first run of decimal digits after the name; nothing when there is none, when it is 0 or
// when it does not fit a 32-bit signed size.
std::optional<qint64> announcedSize(QByteArrayView rest) {
    qsizetype i = 0;
    while (i < rest.size() && !(rest[i] >= '0' && rest[i] <= '9'))
        ++i;
    if (i == rest.size())
        return std::nullopt;
    qint64 size = 0;
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i) {
        size = size * 10 + (rest[i] - '0');
        if (size > MAX_FILE_SIZE)
            return std::nullopt;
    }
    if (size == 0)
        return std::nullopt;
    return size;
}

// The file of that name lies directly in the folder.
bool staysInFolder(const QString &folder, const QString &name) {
    const QDir dir(folder);
    return QFileInfo(dir.filePath(name)).absolutePath() == QDir::cleanPath(dir.absolutePath());
}

} // namespace

void YmReceiver::start(YmReceiveJob job, std::unique_ptr<ReceivedFileStore> store) {
    job_ = std::move(job);
    store_ = store ? std::move(store) : std::make_unique<FileSystemReceivedFileStore>(job_.tmp1File, job_.tmp2File);
    state_ = S::LineToClear;
    fld_.reset();
    restartWait();
}

void YmReceiver::releaseFiles() {
    if (std::exchange(storing_, false))
        store_->discard();
}

void YmReceiver::handleRequests() {
    if (takeEndRequest()) {
        errorNo_ = comresult::Cancelled;
        if (!idle()) {
            // Logged first: a port that fails while aborting must not cost the line.
            WriteLog(comresult::Cancelled);
            abortSequence();
        }
        ended_ = true;
        return;
    }
    if (!takeStopRequest())
        return;
    if (idle()) {
        errorNo_ = comresult::Cancelled;
        ended_ = true;
    } else if (errorNo_ == 0) {
        // A continuous receive drops the file and waits for the next one.
        abortWith(comresult::Stopped);
        next();
    }
}

void YmReceiver::step(QByteArrayView read) {
    handleRequests();
    if (ended_)
        return;
    if (state_ == S::LineToClear) {
        // What was read before the line was cleared goes with it.
        enterWait(true);
        return;
    }
    if (state_ == S::NextStepAfterFile)
        enterWait(false);
    const bool acted = !read.isEmpty() && feed(read);
    if (read.isEmpty())
        clock_.yield();
    // Also after a read whose bytes were all ignored: a line full of noise must not keep a
    // transfer waiting for ever.
    if (!acted && !ended_)
        RxTimeout();
}

void YmReceiver::enterWait(bool cleanLine) {
    if (cleanLine)
        sink_.discardInput();
    releaseFiles();
    converter_.reset();
    retryCount_ = 0;
    waitMs_ = HEADER_REPEAT_MS;
    termName_.clear();
    termBytes_.clear();
    fileType_ = TFileType::NOFILE;
    tmpRcvSize_ = 0;
    errorNo_ = 0;
    frame_.reset();
    state_ = S::NextHeader;
    if (cleanLine) {
        sink_.report({YmReportKind::DspRxWait, 0, {}, {}, 0});
        // While waiting, the last file that failed stays in sight.
        if (lastFileFailed_)
            show(YmStage::WaitAfterFailure, failedFiles_.back().termName, failedFiles_.back().result);
    }
    sendByte(CRC_REQUEST);
}

bool YmReceiver::feed(QByteArrayView read) {
    bool acted = false;
    qsizetype i = 0;
    while (i < read.size()) {
        switch (state_) {
        case S::NextHeader:
        case S::HeaderAgain:
        case S::FirstDataBlock:
        case S::NextDataBlock:
        case S::HeaderRest:
        case S::DataBlockRest: {
            const bool wasInFrame = frame_.inFrame();
            const bool numberWasRead = wasInFrame && frame_.numberRead();
            const YmFrameReader::Outcome outcome = frame_.take(read, i);
            if (outcome == YmFrameReader::Outcome::Noise) {
                const char b = frame_.noiseByte();
                if (b == CAN) {
                    fileFailed(comresult::Stopped);
                    next();
                    return true;
                }
                if (b == EOT && (state_ == S::FirstDataBlock || state_ == S::NextDataBlock)) {
                    // The sender ended the file before its announced size. No answer, as the
                    // terminal expects, but the file did not arrive.
                    fileFailed(comresult::DataError);
                    state_ = S::LineToClear;
                    return true;
                }
                continue;
            }
            if (!wasInFrame)
                frameBegun();
            if (state_ == S::HeaderRest && !numberWasRead && frame_.numberRead())
                sink_.report({YmReportKind::DspStopCaption, 0, {}, {}, 0});
            if (outcome == YmFrameReader::Outcome::Incomplete)
                break;
            // What follows a frame in the same read is not looked at.
            if (state_ == S::HeaderRest)
                onHeader();
            else
                onDataBlock();
            return true;
        }
        case S::FileEnd: {
            const char b = read[i++];
            if (b != EOT && b != EOT_ALT)
                continue;
            onEndOfFile();
            return true;
        }
        default:
            return acted;
        }
        acted = true;   // ignored bytes "continue" past this
    }
    return acted;
}

YmFrameReader::Outcome YmFrameReader::take(QByteArrayView read, qsizetype &i) {
    if (!inFrame_) {
        if (i == read.size())
            return Outcome::Incomplete;
        noise_ = read[i++];
        if (noise_ != SOH && noise_ != STX)
            return Outcome::Noise;
        inFrame_ = true;
        blockSize_ = noise_ == SOH ? SHORT_BLOCK : LONG_BLOCK;
        got_ = 0;
        payload_.clear();
    }
    while (i < read.size() && got_ < frameSize()) {
        if (got_ < 2) {
            head_[got_++] = quint8(read[i++]);
        } else if (got_ < 2 + blockSize_) {
            const qsizetype n = qMin<qsizetype>(2 + blockSize_ - got_, read.size() - i);
            payload_.append(read.sliced(i, n));
            got_ += n;
            i += n;
        } else {
            crc_[got_++ - 2 - blockSize_] = quint8(read[i++]);
        }
    }
    if (got_ < frameSize())
        return Outcome::Incomplete;
    inFrame_ = false;
    return Outcome::Frame;
}

void YmReceiver::frameBegun() {
    if (state_ == S::NextHeader)
        retryCount_ = 0;
    restartWait();
    waitMs_ = BLOCK_COMPLETE_MS;
    state_ = state_ == S::NextHeader || state_ == S::HeaderAgain ? S::HeaderRest : S::DataBlockRest;
}

void YmReceiver::onHeader() {
    switch (ChkHeader()) {
    case HeaderOutcome::Refused:
        refuse(S::HeaderAgain);
        return;
    case HeaderOutcome::NullHeader:
        sendAck();
        // A single batch ends here; a file of it that failed on the way (and let the batch go
        // on) is its result, even when later files arrived.
        if (!job_.continuous && errorNo_ == 0 && !failedFiles_.isEmpty())
            errorNo_ = failedFiles_.back().result;
        next();
        return;
    case HeaderOutcome::TempFileError:
        tempFileFailure(tempError_);
        return;
    case HeaderOutcome::Accepted:
        break;
    }
    // Nothing in the receive folder is touched yet: an old file of this name is replaced only
    // when the new one is complete.
    iEndBlock_ = fSize_ / LONG_BLOCK + (fSize_ % LONG_BLOCK ? 1 : 0);
    sink_.report({YmReportKind::DspRxFName, iEndBlock_, YmStage::Receive, termName_, 0});
    chkBlk_ = 1;
    tmpRcvSize_ = 0;
    iBlockNo_ = 0;
    sendAck();
    clock_.sleep(HEADER_ANSWER_PAUSE_MS);
    sendByte(CRC_REQUEST);
    sBuf_.clear();
    retryCount_ = 0;
    waitMs_ = ANSWER_WAIT_MS;
    state_ = S::FirstDataBlock;
}

YmReceiver::HeaderOutcome YmReceiver::ChkHeader() {
    const QByteArray &payload = frame_.payload();
    if (frame_.number() != 0 || frame_.complement() != 255 || crc16(payload) != frame_.crc())
        return HeaderOutcome::Refused;
    if (payload[0] == '\0') {
        fileType_ = TFileType::NOFILE;
        return HeaderOutcome::NullHeader;
    }
    const qsizetype nameEnd = payload.indexOf('\0');
    if (nameEnd < 1 || nameEnd > MAX_TERM_NAME_BYTES)
        return HeaderOutcome::Refused;
    // The name becomes a file in the receive folder: only a plain name that stays there will do.
    const QByteArray name = upperAscii(QByteArrayView(payload).first(nameEnd));
    if (!fld::isSafeTermFileName(name))
        return HeaderOutcome::Refused;
    const QString text = *sjis::decode(name);
    if (!staysInFolder(job_.RxFolder, text))
        return HeaderOutcome::Refused;
    termBytes_ = name;
    termName_ = text;
    show(YmStage::Receive, termName_);

    const std::optional<qint64> size = announcedSize(QByteArrayView(payload).sliced(nameEnd + 1));
    if (!size)
        return HeaderOutcome::Refused;
    fSize_ = *size;
    fileType_ = filekind::receiveType(termName_, job_.CsvFlg);
    converter_.reset();

    if (filekind::isWholeFile(fileType_)) {
        fld_.reset();
        return beginTemp(ReceivedFileStore::Temp::WholeFile) ? HeaderOutcome::Accepted : HeaderOutcome::TempFileError;
    }
    if (fileType_ == TFileType::FLD) {
        fld_.reset();
        return fSize_ <= MaxFldText ? HeaderOutcome::Accepted : HeaderOutcome::Refused;
    }
    // A record file must be the one the definition just received announced, with at least the
    // bytes it announced.
    if (!fld_ || fld_->ChkFName != termBytes_ || fSize_ < fld_->ChkSize) {
        fld_.reset();
        return HeaderOutcome::Refused;
    }
    if (!beginTemp(ReceivedFileStore::Temp::Records))
        return HeaderOutcome::TempFileError;
    converter_.emplace(fileType_, *fld_, job_.options);
    return HeaderOutcome::Accepted;
}

bool YmReceiver::beginTemp(ReceivedFileStore::Temp temp) {
    storing_ = true;
    tempError_ = store_->begin(temp);
    return !tempError_;
}

void YmReceiver::tempFileFailure(const platform::FileError &error) {
    releaseFiles();   // a partial temporary copy must not keep the disk full
    fileAccessFailure(tempFileFailureText(store_->tempName(), describeFileError(error)));
}

void YmReceiver::onDataBlock() {
    switch (ChkDataBlock()) {
    case BlockOutcome::StoreFailed:
        return;
    case BlockOutcome::Refused:
        refuse(S::NextDataBlock);
        return;
    case BlockOutcome::Repeat:
        // The sender missed our ACK: acknowledge again, store nothing.
        sendAck();
        retryCount_ = 0;
        waitMs_ = ANSWER_WAIT_MS;
        state_ = S::NextDataBlock;
        return;
    case BlockOutcome::Accepted:
        break;
    }
    sendAck();
    retryCount_ = 0;
    waitMs_ = ANSWER_WAIT_MS;
    tmpRcvSize_ += frame_.blockSize();
    ++iBlockNo_;
    if (tmpRcvSize_ < fSize_) {
        sink_.report({YmReportKind::DspGauge, iBlockNo_, {}, {}, 0, tmpRcvSize_});
        ++chkBlk_;
        state_ = S::NextDataBlock;
    } else {
        state_ = S::FileEnd;
    }
}

YmReceiver::BlockOutcome YmReceiver::ChkDataBlock() {
    if (frame_.number() != chkBlk_ || frame_.complement() != quint8(255 - chkBlk_)) {
        const quint8 before = quint8(chkBlk_ - 1);
        return frame_.number() == before && frame_.complement() == quint8(255 - before) ? BlockOutcome::Repeat
                                                                                       : BlockOutcome::Refused;
    }
    if (crc16(frame_.payload()) != frame_.crc())
        return BlockOutcome::Refused;
    if (!storeBlock())
        return BlockOutcome::StoreFailed;
    return BlockOutcome::Accepted;
}

bool YmReceiver::storeBlock() {
    // Only the announced bytes count; the filler of the last block is not data.
    const qint64 limit = converter_ ? fld_->ChkSize : fSize_;
    const qint64 take = std::clamp<qint64>(limit - tmpRcvSize_, 0, frame_.blockSize());
    const QByteArrayView data = QByteArrayView(frame_.payload()).first(take);
    if (fileType_ == TFileType::FLD) {
        sBuf_.append(data);
        return true;
    }
    if (converter_) {
        QByteArray lines;
        converter_->feed(data, lines);
        if (platform::FileError error = store_->append(lines)) {
            tempFileFailure(error);
            return false;
        }
        return true;
    }
    if (platform::FileError error = store_->append(data)) {
        tempFileFailure(error);
        return false;
    }
    return true;
}

void YmReceiver::onEndOfFile() {
    if (fileType_ == TFileType::FLD) {
        fld_ = fld::ChkFldData(sBuf_);
        if (!fld_) {
            abortWith(comresult::BadFld);
            next();
            return;
        }
        sendAck();
        sink_.report({YmReportKind::DspGaugeEnd, iEndBlock_, {}, {}, 0, fSize_});
    } else if (converter_ && !converter_->complete()) {
        // Fewer records than the definition announced: the file did not arrive.
        abortWith(comresult::DataError);
        next();
        return;
    } else if (!finishStoredFile()) {
        return;
    }
    clock_.sleep(NEXT_FILE_PAUSE_MS);
    state_ = S::NextStepAfterFile;
}

bool YmReceiver::finishStoredFile() {
    PlacementRequest request;
    request.rxFolder = job_.RxFolder;
    request.termName = termName_;
    request.fileType = fileType_;
    request.size = fSize_;
    request.append = job_.append;
    request.today = job_.today();
    request.waitForName = [this](const QString &name) { return waitForName(name); };
    nameWaitShown_ = false;
    storing_ = false;
    const PlacementResult placed = store_->place(request);
    if (placed.result == comresult::Stopped) {
        // Not acknowledged: the next step acts on the stop or the close as in any other state.
        show(YmStage::Receive, termName_);
        return false;
    }
    if (placed.result != comresult::Ok) {
        fileAccessFailure(placed.error);
        return false;
    }
    sendAck();
    termName_ = placed.placedName;
    rcvFile_ = placed.placedName;
    storedFiles_.append(placed.placedName);
    lastFileFailed_ = false;
    sink_.report({YmReportKind::DspGaugeEnd, iEndBlock_, {}, {}, 0, fSize_});
    errorNo_ = comresult::Ok;
    WriteLog(comresult::Ok);
    return true;
}

bool YmReceiver::waitForName(const QString &name) {
    if (stopOrEndRequested())
        return false;
    if (!std::exchange(nameWaitShown_, true))
        show(YmStage::NameHeld, name);
    clock_.sleep(NAME_LOCK_POLL_MS);
    return true;
}

void YmReceiver::refuse(TYmComStat then) {
    if (++retryCount_ >= RETRY_LIMIT) {
        abortWith(comresult::RetryError);
        next();
        return;
    }
    sendByte(NAK);
    waitMs_ = ANSWER_WAIT_MS;
    state_ = then;
}

void YmReceiver::RxTimeout() {
    if (!waitExpired())
        return;
    if (state_ == S::NextHeader) {
        sendByte(CRC_REQUEST);   // for as long as the user waits
        return;
    }
    if (++retryCount_ >= RETRY_LIMIT) {
        abortWith(comresult::Timeout);
        next();
        return;
    }
    if (state_ == S::FirstDataBlock) {
        sendAck();
        clock_.sleep(HEADER_ANSWER_PAUSE_MS);
        sendByte(CRC_REQUEST);
    } else {
        sendByte(NAK);
    }
    waitMs_ = ANSWER_WAIT_MS;
    frame_.reset();
    if (state_ == S::HeaderRest)
        state_ = S::HeaderAgain;
    else if (state_ == S::DataBlockRest)
        state_ = S::NextDataBlock;
}


void YmReceiver::fileFailed(int result) {
    errorNo_ = result;
    WriteLog(result);
    failedFiles_.append({termName_.isEmpty() ? QStringLiteral("-") : termName_, result});
    lastFileFailed_ = true;
}

void YmReceiver::abortWith(int result) {
    fileFailed(result);
    abortSequence();
}

void YmReceiver::next() {
    if (job_.continuous)
        state_ = S::LineToClear;
    else
        ended_ = true;
}

void YmReceiver::fileAccessFailure(const QString &text) {
    // Ends the receive, continuous or not; the worker shows the text.
    abortWith(comresult::FileAccess);
    fileError_ = text;
    ended_ = true;
}

YmLogEntry YmReceiver::logEntry(int result) const {
    const qint64 amount = converter_ ? converter_->recordsWritten() : qMin(tmpRcvSize_, fSize_);
    return {termName_, fileType_, amount, false, result};
}
