/*
 * Runs the send side of the YMODEM state machine, and the requests and logging shared with
 * receiving; the driver calls step() once per read. Each step first acts on stop and end requests.
 * A receive is then handed to rxStep, while a send feeds the read through txByte and checks the
 * answer time-out. txByte writes frames through the sink and moves state_. tw_ marks the last
 * write, tmr_ the wait allowed after it, and c2_ the resends of txBuf_, the frame repeated on NAK
 * or time-out. An ACK after a resend starts a settle, and the ACK is acted on only once the line
 * is quiet.
 */
#include "manager/comm/ymodemengine.h"

#include "common/clock.h"

using namespace ymodem;

namespace {
// The send states that wait for the answer to a frame (as opposed to a receiver's "C").
bool awaitsAck(TYmComStat s) {
    using S = TYmComStat;
    // These are the states with a frame written and its answer outstanding; only in them does an
    // ACK after a resend start a settle.
    return s == S::S21 || s == S::S31 || s == S::S23 || s == S::S33 || s == S::S24 || s == S::S40 || s == S::S42;
}
} // namespace

YmEngine::YmEngine(Clock &clock, YmSink &sink) : clock_(clock), sink_(sink) {}

void YmEngine::startSend(YmSendJob job) {
    job_ = std::move(job);
    txFlag_ = true;
    fldSent_ = 0;
    dataSent_ = 0;
    iBlockNo_ = 0;
    c2_ = 0;
    settling_ = false;
    tmr_ = FIRST_WAIT_MS;
    // A record file starts with block 0 of its definition file in S20; any other file starts with
    // its own block 0 in S30.
    if (isRecordFile(job_.fileType)) {
        txBuf_ = job_.fldHeader;
        state_ = TYmComStat::S20;
    } else {
        txBuf_ = job_.dataHeader;
        state_ = TYmComStat::S30;
    }
    // The 60-second first wait counts from here.
    tw_ = clock_.ticks();
}

void YmEngine::requestStop() { stopRequested_ = true; }
void YmEngine::requestEnd() { endRequested_ = true; }

void YmEngine::step(QByteArrayView read) {
    handleRequests();
    if (endProg_)
        return;
    if (!txFlag_) {
        rxStep(read);
        return;
    }
    // An empty read yields, so an idle loop does not spin.
    if (read.isEmpty())
        clock_.yield();
    // While settling, reads go only to settleStep, and no time-out is checked.
    if (settling_) {
        settleStep(read);
        return;
    }
    if (!read.isEmpty())
        txFeed(read);
    // Checked after every read, not only after an empty one: a peer that keeps sending bytes the
    // current state ignores must not keep the transfer alive for ever.
    if (!endProg_)
        TxTimeout();
}

void YmEngine::handleRequests() {
    // End takes precedence over stop. exchange clears the flag, so each request acts once. An idle
    // engine sends no CAN bytes.
    if (endRequested_.exchange(false)) {
        errorNo_ = comresult::Cancelled;
        if (!idle()) {
            // Logged first: a port that fails while aborting must not cost the line.
            WriteLog(comresult::Cancelled);
            abortSequence();
        }
        endProg_ = true;
        return;
    }
    if (stopRequested_.exchange(false)) {
        // A stop while idle ends with Cancelled and writes no log line.
        if (idle()) {
            errorNo_ = comresult::Cancelled;
            endProg_ = true;
            return;
        }
        // A stop is ignored once a result is already set.
        if (errorNo_ == 0) {
            if (txFlag_) {
                errorNo_ = comresult::Stopped;
                WriteLog(errorNo_);
                abortSequence();
                endProg_ = true;
            } else {
                // A continuous receive drops the file and waits for the next one.
                abortWith(comresult::Stopped);
                next();
            }
        }
    }
}

void YmEngine::fail(int result) {
    // The first result is kept: after a Timeout, fail only ends the run.
    if (errorNo_ == 0) {
        errorNo_ = result;
        WriteLog(result);
    }
    endProg_ = true;
}

void YmEngine::finish(int result) {
    errorNo_ = result;
    WriteLog(result);
    endProg_ = true;
}

void YmEngine::writeBytes(QByteArrayView bytes) {
    sink_.write(bytes);
    // Every write, CAN bytes included, restarts the time-out count.
    tw_ = clock_.ticks();
}

void YmEngine::writeTx() { writeBytes(txBuf_); }

void YmEngine::abortSequence() {
    const char can = CAN;
    writeBytes(QByteArrayView(&can, 1));
    // The step blocks for the pause between the two CAN bytes.
    clock_.sleep(ABORT_PAUSE_MS);
    writeBytes(QByteArrayView(&can, 1));
}

void YmEngine::releaseFiles() {
    job_.data.reset();
    tmp_.reset();
}

void YmEngine::WriteLog(int result) {
    if (!txFlag_) {
        sink_.log(rxLogEntry(result));
        return;
    }
    const qint64 amount = isRecordFile(job_.fileType) ? job_.records : job_.dataSize;
    sink_.log({job_.termName, job_.fileType, amount, txFlag_, result});
}

void YmEngine::arm() {
    // A fresh frame starts with no resends and a 3-second answer wait.
    c2_ = 0;
    tmr_ = ANSWER_WAIT_MS;
}

void YmEngine::setCaption(const QString &caption) {
    sink_.report({YmReportKind::DspFName, 0, caption});
}

QString YmEngine::stageCaption(const char16_t *stage) const {
    const QString s = QString::fromUtf16(stage);
    // ".BNF" files are captioned with a fixed label instead of their name.
    if (termExtension(job_.termName) == u".BNF")
        return QStringLiteral("業務設定 ") + s;
    return job_.termName + u' ' + s;
}

void YmEngine::txFeed(QByteArrayView read) {
    // Reset on every feed, so block 0 of the gauge is reported for each non-empty read that
    // arrives in S20 or S30.
    gaugeZeroShown_ = false;
    for (qsizetype i = 0; i < read.size(); ++i) {
        // The first byte acted on ends the feed and drops the rest of the read, except for a
        // settle or a following "C".
        const Outcome outcome = txByte(read[i]);
        if (outcome == Outcome::Ignored)
            continue;
        // The bytes after an ACK that starts a settle belong to it: the cue may be among them.
        if (settling_) {
            settleBytes(read.sliced(i + 1));
            return;
        }
        // A receiver that answers a block 0 or an EOT with ACK and "C" back to back: the "C" is
        // the next state's cue, so it is taken instead of being dropped with the rest of the read.
        if (outcome == Outcome::ActedAwaitC && !endProg_ && i + 1 < read.size()
            && read[i + 1] == CRC_REQUEST)
            txByte(CRC_REQUEST);
        return;
    }
}

YmEngine::Outcome YmEngine::txByte(char b) {
    using S = TYmComStat;
    if ((state_ == S::S20 || state_ == S::S30) && !gaugeZeroShown_) {
        // Block numbers restart here, so the data file's blocks count from 1 again after the
        // definition's blocks.
        iBlockNo_ = 0;
        sink_.report({YmReportKind::DspGauge, 0, {}});
        gaugeZeroShown_ = true;
    }
    if (b == CAN) {
        finish(comresult::Stopped);
        return Outcome::Acted;
    }
    // An ACK after a resend is held back until the line settles. settleStep clears c2_ and then
    // replays the ACK here.
    if (b == ACK && c2_ > 0 && awaitsAck(state_)) {
        beginSettle();
        return Outcome::Acted;
    }
    switch (state_) {
    case S::S20:
    case S::S30:
        if (b != CRC_REQUEST)
            return Outcome::Ignored;
        setCaption(stageCaption(u"送信開始"));
        writeTx();
        arm();
        state_ = state_ == S::S20 ? S::S21 : S::S31;
        return Outcome::Acted;
    case S::S21:
    case S::S31:
        if (b == NAK) {
            TxRetry();
            return Outcome::Acted;
        }
        if (b != ACK)
            return Outcome::Ignored;
        // The first definition block is built now but written only when "C" arrives. The data
        // file's first block is built on its "C" instead.
        if (state_ == S::S21)
            txBuf_ = MakeFldBlock();
        // The wait for "C" counts from this ACK, not from the last write.
        tw_ = clock_.ticks();
        arm();
        state_ = state_ == S::S21 ? S::S22 : S::S32;
        return Outcome::ActedAwaitC;
    case S::S22:
    case S::S32:
        if (b == NAK) {
            // The receiver refused the file instead of asking for its data.
            abortSequence();
            finish(comresult::DataError);
            return Outcome::Acted;
        }
        if (b != CRC_REQUEST)
            return Outcome::Ignored;
        setCaption(stageCaption(u"送信中"));
        if (state_ == S::S32)
            txBuf_ = MakeFileBlock();
        writeTx();
        arm();
        state_ = state_ == S::S22 ? S::S23 : S::S33;
        return Outcome::Acted;
    case S::S23:
    case S::S33: {
        if (b == NAK) {
            TxRetry();
            return Outcome::Acted;
        }
        if (b != ACK)
            return Outcome::Ignored;
        // The definition has more to send while bytes of fldText remain; the data file has more
        // while iBlockNo_ is below endBlock.
        const bool more = state_ == S::S23 ? fldSent_ < job_.fldText.size() : iBlockNo_ < job_.endBlock;
        if (more) {
            txBuf_ = state_ == S::S23 ? MakeFldBlock() : MakeFileBlock();
        } else {
            txBuf_ = QByteArray(1, EOT);
            state_ = state_ == S::S23 ? S::S24 : S::S40;
        }
        writeTx();
        // The gauge shows the block number just written; when EOT is written, that is the last
        // block's number.
        sink_.report({YmReportKind::DspGauge, iBlockNo_, {}});
        arm();
        return Outcome::Acted;
    }
    case S::S24:
        if (b == NAK) {
            TxRetry();
            return Outcome::Acted;
        }
        if (b != ACK)
            return Outcome::Ignored;
        // After the definition's EOT is acknowledged, the data file's block 0 waits in S30 for its
        // "C".
        txBuf_ = job_.dataHeader;
        sink_.report({YmReportKind::DspGaugeMax, job_.endBlock, {}});
        tw_ = clock_.ticks();
        arm();
        state_ = S::S30;
        return Outcome::ActedAwaitC;
    case S::S40:
        if (b == NAK) {
            TxRetry();
            return Outcome::Acted;
        }
        if (b != ACK)
            return Outcome::Ignored;
        sink_.report({YmReportKind::DspGaugeEnd, job_.endBlock, {}});
        // The null block 0 ends the batch once the receiver asks for it with "C".
        txBuf_ = nullHeaderBlock();
        tw_ = clock_.ticks();
        arm();
        state_ = S::S41;
        return Outcome::ActedAwaitC;
    case S::S41:
        if (b != CRC_REQUEST)
            return Outcome::Ignored;
        writeTx();
        arm();
        state_ = S::S42;
        return Outcome::Acted;
    case S::S42:
        if (b == NAK) {
            TxRetry();
            return Outcome::Acted;
        }
        if (b != ACK)
            return Outcome::Ignored;
        setCaption(stageCaption(u"送信終了"));
        finish(comresult::Ok);
        return Outcome::Acted;
    default:
        return Outcome::Ignored;
    }
}

void YmEngine::TxRetry() {
    // c2_ starts at 0 for each frame, so nine resends are made and the tenth failure aborts.
    if (++c2_ >= RETRY_LIMIT) {
        abortSequence();
        finish(comresult::RetryError);
        return;
    }
    writeTx();
    tmr_ = ANSWER_WAIT_MS;
}

void YmEngine::beginSettle() {
    settling_ = true;
    settleSawC_ = false;
    settleBegan_ = clock_.ticks();
    lastHeard_ = settleBegan_;
}

void YmEngine::settleBytes(QByteArrayView read) {
    for (const char b : read) {
        if (b == CAN) {
            settling_ = false;
            finish(comresult::Stopped);
            return;
        }
        // Only CAN and "C" matter here; other bytes are the answers to earlier copies and are
        // dropped.
        settleSawC_ = settleSawC_ || b == CRC_REQUEST;
    }
}

void YmEngine::settleStep(QByteArrayView read) {
    const qint64 now = clock_.ticks();
    settleBytes(read);
    if (endProg_)
        return;
    // Every non-empty read restarts the quiet time. With answers 89 ms apart the settle holds, and
    // it ends after 250 ms of silence or 3000 ms after the ACK.
    if (!read.isEmpty())
        lastHeard_ = now;
    // A line that never falls quiet must not hold the send: after an answer wait it goes on.
    if (now - lastHeard_ < RESENT_QUIET_MS && now - settleBegan_ < ANSWER_WAIT_MS)
        return;
    settling_ = false;
    // Clearing c2_ lets the replayed ACK pass txByte's settle check. A "C" seen while settling is
    // then taken as the next cue.
    c2_ = 0;
    if (txByte(ACK) == Outcome::ActedAwaitC && settleSawC_ && !endProg_)
        txByte(CRC_REQUEST);
}

void YmEngine::TxTimeout() {
    if (clock_.ticks() - tw_ < tmr_)
        return;
    // In S20 no frame has gone out yet, so the first wait ends the send at once instead of
    // resending.
    if (state_ == TYmComStat::S20 || ++c2_ >= RETRY_LIMIT) {
        abortSequence();
        finish(comresult::Timeout);
        return;
    }
    writeTx();
    tmr_ = ANSWER_WAIT_MS;
}

QByteArray YmEngine::MakeFldBlock() {
    const qsizetype left = job_.fldText.size() - fldSent_;
    // For example, 1100 bytes go out as a 1024-byte STX block and then a 76-byte SOH block. With
    // 1200 bytes the second block holds 176 bytes, more than 128, so it is an STX block padded
    // with 848 zeros.
    const int blockSize = left <= SHORT_BLOCK ? SHORT_BLOCK : LONG_BLOCK;
    const qsizetype take = qMin<qsizetype>(left, blockSize);
    ++iBlockNo_;
    // The frame number is iBlockNo_ modulo 256, so block 256 is sent as 0.
    const QByteArray frame = makeFrame(quint8(iBlockNo_), QByteArrayView(job_.fldText).sliced(fldSent_, take), blockSize);
    fldSent_ += take;
    return frame;
}

QByteArray YmEngine::MakeFileBlock() {
    // For example, a 2500-byte file is read as 1024, 1024 and 452 bytes; makeFrame pads the last
    // block with zeros.
    const qint64 want = qMin<qint64>(LONG_BLOCK, job_.dataSize - dataSent_);
    const QByteArray chunk = job_.data->read(want);
    // A file that shrank since its size was announced cannot be sent as announced.
    if (chunk.size() != want)
        throw YmFileError(QStringLiteral("ファイルアクセスエラー\n") + job_.dataPath);
    dataSent_ += want;
    ++iBlockNo_;
    return makeFrame(quint8(iBlockNo_), chunk, LONG_BLOCK);
}
