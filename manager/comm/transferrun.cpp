#include "manager/comm/transferrun.h"

#include "manager/comm/comstate.h"
#include "manager/comm/translogfile.h"
#include "manager/comm/ymthread.h"

TransferRun::TransferRun() = default;

TransferRun::~TransferRun() {
    if (worker_) {
        worker_->EndCom();
        worker_->wait();
    }
}

TYmThread &TransferRun::create(const TransferJob &job) {
    ComState &state = ComState::instance();
    state.endRequested = false;
    log_ = state.mode.LogEnable ? std::make_unique<TransLogFile>(state.logFile) : nullptr;
    worker_ = createWorker(job, state, log_.get());
    return *worker_;
}

void TransferRun::storeResult(int errorNo, const QString &rcvFile, const QStringList &storedFiles) {
    ComState &state = ComState::instance();
    state.receivedName = rcvFile;
    state.detail.storedFiles = storedFiles;
    state.result = errorNo;
}

QString TransferRun::release() {
    if (worker_) {
        worker_->wait();
        worker_.release()->deleteLater();
    }
    const QString failure = log_ && log_->failed() ? log_->failureText() : QString();
    log_.reset();
    return failure;
}
