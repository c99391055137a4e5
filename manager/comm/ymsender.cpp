/*
 * Runs the sending side one read at a time: step first acts on stop and end requests, then hands
 * the read to onByte, which answers each receiver cue ("C", ACK, NAK, CAN) by sending a frame and
 * moving on. A record file goes as field definition header, blocks and EOT, then data header,
 * blocks and EOT; a whole file starts at the data header; a null header closes the batch. frame_
 * holds the frame the awaited answer is for, so a NAK or time-out sends it again, counted in
 * resendCount_. An ACK after a resend first settles, letting the answers to the other copies pass.
 */
#include "manager/comm/ymsender.h"

#include "common/clock.h"
#include "manager/comm/ymwording.h"

using namespace ymodem;
using S = TYmComStat;

namespace {
// The send states that wait for the answer to a frame (as opposed to a receiver's "C").
bool awaitsAck(TYmComStat s) {
    return s == S::FldHeaderAck || s == S::DataHeaderAck || s == S::FldBlockAck || s == S::DataBlockAck
           || s == S::FldEndAck || s == S::DataEndAck || s == S::BatchEndAck;
}
} // namespace

// Counters start over for the new file: block numbers count up from 1 after block 0, and the first
// wait, FIRST_WAIT_MS, is for the receiver's first "C".
void YmSender::start(YmSendJob job) {
    job_ = std::move(job);
    fldSent_ = 0;
    dataSent_ = 0;
    iBlockNo_ = 0;
    resendCount_ = 0;
    settling_ = false;
    waitMs_ = FIRST_WAIT_MS;
    if (isRecordFile(job_.fileType)) {
        frame_ = job_.fldHeader;
        state_ = S::FldHeaderRequest;
    } else {
        frame_ = job_.dataHeader;
        state_ = S::DataHeaderRequest;
    }
    // No byte has gone out yet, so the wait is timed from now.
    restartWait();
}

// Requests come first so a stop acts even while the line is busy; while settling, the whole read
// goes to the settle and no time-out is checked.
void YmSender::step(QByteArrayView read) {
    handleRequests();
    if (ended_)
        return;
    if (read.isEmpty())
        clock_.yield();
    if (settling_) {
        settleStep(read);
        return;
    }
    if (!read.isEmpty())
        feed(read);
    // Checked after every read, not only after an empty one: a peer that keeps sending bytes the
    // current state ignores must not keep the transfer alive for ever.
    if (!ended_)
        TxTimeout();
}

// An end request wins and is logged as Cancelled even over an earlier result. The stop request is
// taken (cleared) before errorNo_ is tested, so a stop after a result is already set is dropped
// without effect.
void YmSender::handleRequests() {
    if (takeEndRequest()) {
        errorNo_ = comresult::Cancelled;
        // Logged first: a port that fails while aborting must not cost the line.
        WriteLog(comresult::Cancelled);
        abortSequence();
        ended_ = true;
        return;
    }
    if (takeStopRequest() && errorNo_ == 0) {
        errorNo_ = comresult::Stopped;
        WriteLog(errorNo_);
        abortSequence();
        ended_ = true;
    }
}

YmLogEntry YmSender::logEntry(int result) const {
    // Record files log their record count, other files their byte count.
    const qint64 amount = isRecordFile(job_.fileType) ? job_.records : job_.dataSize;
    return {job_.termName, job_.fileType, amount, true, result};
}

// The wait's start is set by the write itself (writeBytes), so only its length is set here.
void YmSender::armAnswerWait() {
    resendCount_ = 0;
    waitMs_ = ANSWER_WAIT_MS;
}

// Stops at the first byte that is acted on: the rest of the read is dropped, except during a
// settle or for a "C" right after an ACK. Resetting gaugeZeroShown_ lets a header request state
// report the gauge at 0 once per read.
void YmSender::feed(QByteArrayView read) {
    gaugeZeroShown_ = false;
    for (qsizetype i = 0; i < read.size(); ++i) {
        const Outcome outcome = onByte(read[i]);
        if (outcome == Outcome::Ignored)
            continue;
        // The bytes after an ACK that starts a settle belong to it: the cue may be among them.
        if (settling_) {
            settleBytes(read.sliced(i + 1));
            return;
        }
        // A receiver that answers a block 0 or an EOT with ACK and "C" back to back: the "C" is
        // the next state's cue, so it is taken instead of being dropped with the rest of the read.
        if (outcome == Outcome::ActedAwaitC && !ended_ && i + 1 < read.size() && read[i + 1] == CRC_REQUEST)
            onByte(CRC_REQUEST);
        return;
    }
}

YmSender::Outcome YmSender::onByte(char b) {
    // Block numbering restarts here, so the data blocks after a field definition file count from 1
    // again.
    if ((state_ == S::FldHeaderRequest || state_ == S::DataHeaderRequest) && !gaugeZeroShown_) {
        iBlockNo_ = 0;
        sink_.report({YmReportKind::DspGauge, 0, {}, {}, 0});
        gaugeZeroShown_ = true;
    }
    // A CAN ends the send as Stopped in any state, without sending an abort pair back.
    if (b == CAN) {
        finish(comresult::Stopped);
        return Outcome::Acted;
    }
    // Only an ACK after at least one resend is held back; the settle ends by replaying it here
    // with resendCount_ at 0, so it then takes the switch below.
    if (b == ACK && resendCount_ > 0 && awaitsAck(state_)) {
        beginSettle();
        return Outcome::Acted;
    }
    switch (state_) {
    case S::FldHeaderRequest:
    case S::DataHeaderRequest:
        if (b != CRC_REQUEST)
            return Outcome::Ignored;
        show(YmStage::SendStart, job_.termName);
        sendFrame();
        armAnswerWait();
        state_ = state_ == S::FldHeaderRequest ? S::FldHeaderAck : S::DataHeaderAck;
        return Outcome::Acted;
    case S::FldHeaderAck:
    case S::DataHeaderAck:
        if (b == NAK) {
            TxRetry();
            return Outcome::Acted;
        }
        if (b != ACK)
            return Outcome::Ignored;
        // For a record file the first field definition block is built now and sent on the next
        // "C"; data blocks are built only when their "C" arrives.
        if (state_ == S::FldHeaderAck)
            frame_ = MakeFldBlock();
        restartWait();
        armAnswerWait();
        state_ = state_ == S::FldHeaderAck ? S::FldDataRequest : S::DataRequest;
        return Outcome::ActedAwaitC;
    case S::FldDataRequest:
    case S::DataRequest:
        if (b == NAK) {
            // The receiver refused the file instead of asking for its data.
            abortSequence();
            finish(comresult::DataError);
            return Outcome::Acted;
        }
        if (b != CRC_REQUEST)
            return Outcome::Ignored;
        show(YmStage::SendBusy, job_.termName);
        if (state_ == S::DataRequest) {
            const std::optional<QByteArray> block = MakeFileBlock();
            // The device gave fewer bytes than announced: the send ends as a file access failure.
            if (!block) {
                fileShrank();
                return Outcome::Acted;
            }
            frame_ = *block;
        }
        sendFrame();
        armAnswerWait();
        state_ = state_ == S::FldDataRequest ? S::FldBlockAck : S::DataBlockAck;
        return Outcome::Acted;
    case S::FldBlockAck:
    case S::DataBlockAck: {
        if (b == NAK) {
            TxRetry();
            return Outcome::Acted;
        }
        if (b != ACK)
            return Outcome::Ignored;
        // Field definition blocks go on while text is left, data blocks while fewer than endBlock
        // have gone: with endBlock 3, the ACK of block 3 finds 3 not below 3 and EOT is sent
        // instead.
        const bool more =
            state_ == S::FldBlockAck ? fldSent_ < job_.fldText.size() : iBlockNo_ < job_.endBlock;
        if (!more) {
            frame_ = QByteArray(1, EOT);
            state_ = state_ == S::FldBlockAck ? S::FldEndAck : S::DataEndAck;
        } else if (state_ == S::FldBlockAck) {
            frame_ = MakeFldBlock();
        } else if (const std::optional<QByteArray> block = MakeFileBlock()) {
            frame_ = *block;
        } else {
            fileShrank();
            return Outcome::Acted;
        }
        sendFrame();
        // After EOT the gauge shows the last block number again.
        sink_.report({YmReportKind::DspGauge, iBlockNo_, {}, {}, 0});
        armAnswerWait();
        return Outcome::Acted;
    }
    case S::FldEndAck:
        if (b == NAK) {
            TxRetry();
            return Outcome::Acted;
        }
        if (b != ACK)
            return Outcome::Ignored;
        // The field definition file is done; the gauge range is set for the data file, whose
        // header waits for the next "C".
        frame_ = job_.dataHeader;
        sink_.report({YmReportKind::DspGaugeMax, job_.endBlock, {}, {}, 0});
        restartWait();
        armAnswerWait();
        state_ = S::DataHeaderRequest;
        return Outcome::ActedAwaitC;
    case S::DataEndAck:
        if (b == NAK) {
            TxRetry();
            return Outcome::Acted;
        }
        if (b != ACK)
            return Outcome::Ignored;
        sink_.report({YmReportKind::DspGaugeEnd, job_.endBlock, {}, {}, 0});
        // A null block 0 tells the receiver the batch is over.
        frame_ = nullHeaderBlock();
        restartWait();
        armAnswerWait();
        state_ = S::BatchEndRequest;
        return Outcome::ActedAwaitC;
    case S::BatchEndRequest:
        if (b != CRC_REQUEST)
            return Outcome::Ignored;
        sendFrame();
        armAnswerWait();
        state_ = S::BatchEndAck;
        return Outcome::Acted;
    case S::BatchEndAck:
        if (b == NAK) {
            TxRetry();
            return Outcome::Acted;
        }
        if (b != ACK)
            return Outcome::Ignored;
        show(YmStage::SendEnd, job_.termName);
        finish(comresult::Ok);
        return Outcome::Acted;
    default:
        return Outcome::Ignored;
    }
}

// NAKs in a row are counted: the RETRY_LIMIT-th aborts the send instead of resending.
void YmSender::TxRetry() {
    if (++resendCount_ >= RETRY_LIMIT) {
        abortSequence();
        finish(comresult::RetryError);
        return;
    }
    sendFrame();
    waitMs_ = ANSWER_WAIT_MS;
}

// lastHeard_ starts at the settle's start, so a silent line ends it after RESENT_QUIET_MS.
void YmSender::beginSettle() {
    settling_ = true;
    settleSawC_ = false;
    settleBegan_ = now();
    lastHeard_ = settleBegan_;
}

// A CAN still stops the send; any "C" is remembered as the next state's cue.
void YmSender::settleBytes(QByteArrayView read) {
    for (const char b : read) {
        if (b == CAN) {
            settling_ = false;
            finish(comresult::Stopped);
            return;
        }
        settleSawC_ = settleSawC_ || b == CRC_REQUEST;
    }
}

// The settle lasts until the line has been quiet for RESENT_QUIET_MS or ANSWER_WAIT_MS has passed
// since it began. resendCount_ is cleared before the held ACK is replayed so onByte acts on it
// instead of settling again; a "C" seen meanwhile is then replayed as the cue.
void YmSender::settleStep(QByteArrayView read) {
    const qint64 at = now();
    settleBytes(read);
    if (ended_)
        return;
    if (!read.isEmpty())
        lastHeard_ = at;
    // A line that never falls quiet must not hold the send: after an answer wait it goes on.
    if (at - lastHeard_ < RESENT_QUIET_MS && at - settleBegan_ < ANSWER_WAIT_MS)
        return;
    settling_ = false;
    resendCount_ = 0;
    if (onByte(ACK) == Outcome::ActedAwaitC && settleSawC_ && !ended_)
        onByte(CRC_REQUEST);
}

void YmSender::TxTimeout() {
    // Only FldHeaderRequest ends at its first expiry; every other state sends frame_ again until
    // the RETRY_LIMIT-th expiry in a row.
    if (!waitExpired())
        return;
    if (state_ == S::FldHeaderRequest || ++resendCount_ >= RETRY_LIMIT) {
        abortSequence();
        finish(comresult::Timeout);
        return;
    }
    sendFrame();
    waitMs_ = ANSWER_WAIT_MS;
}

QByteArray YmSender::MakeFldBlock() {
    const qsizetype left = job_.fldText.size() - fldSent_;
    // More than SHORT_BLOCK bytes left gives a long frame carrying up to LONG_BLOCK bytes: with
    // 200 bytes left, one long frame carries all 200; with 100 left, a short one.
    const int blockSize = left <= SHORT_BLOCK ? SHORT_BLOCK : LONG_BLOCK;
    const qsizetype take = qMin<qsizetype>(left, blockSize);
    // The block number byte is the count modulo 256, through quint8.
    ++iBlockNo_;
    const QByteArray frame = makeFrame(quint8(iBlockNo_), QByteArrayView(job_.fldText).sliced(fldSent_, take), blockSize);
    fldSent_ += take;
    return frame;
}

std::optional<QByteArray> YmSender::MakeFileBlock() {
    // The last block carries what is left: 2500 bytes go as 1024, 1024 and 452, each in a
    // LONG_BLOCK frame.
    const qint64 want = qMin<qint64>(LONG_BLOCK, job_.dataSize - dataSent_);
    const QByteArray chunk = job_.data->read(want);
    if (chunk.size() != want)
        return std::nullopt;
    dataSent_ += want;
    ++iBlockNo_;
    return makeFrame(quint8(iBlockNo_), chunk, LONG_BLOCK);
}

void YmSender::fileShrank() {
    // fail keeps an earlier result; the text is shown by the driver once its loop ends.
    fileError_ = sendFileFailureText(job_.dataPath);
    fail(comresult::FileAccess);
}
