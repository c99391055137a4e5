/*
 * Common steps of both directions: ending with a result, writing through the sink while timing the
 * wait from each write, and the CAN pair that aborts.
 */
#include "manager/comm/ymtransfer.h"

#include "common/clock.h"

using namespace ymodem;

// fail keeps the first result and logs only then; finish always overwrites and logs.
void YmTransfer::fail(int result) {
    if (errorNo_ == 0) {
        errorNo_ = result;
        WriteLog(result);
    }
    ended_ = true;
}

void YmTransfer::finish(int result) {
    errorNo_ = result;
    WriteLog(result);
    ended_ = true;
}

void YmTransfer::writeBytes(QByteArrayView bytes) {
    sink_.write(bytes);
    lastActivity_ = clock_.ticks();
}

void YmTransfer::abortSequence() {
    sendByte(CAN);
    clock_.sleep(ABORT_PAUSE_MS);
    sendByte(CAN);
}

void YmTransfer::show(YmStage stage, const QString &termName, int result) {
    sink_.report({YmReportKind::DspFName, 0, stage, termName, result});
}

bool YmTransfer::waitExpired() const { return clock_.ticks() - lastActivity_ >= waitMs_; }

qint64 YmTransfer::now() const { return clock_.ticks(); }
