/*
 * Owns a transfer's worker and log from create until release. create resets the session's end
 * request, opens the log when logging is enabled and builds the worker. storeResult copies the
 * worker's outcome into the session, and release joins the worker and hands it to deleteLater. The
 * destructor asks any worker still held to end and waits for it.
 */
#include "manager/comm/transferrun.h"

#include "manager/comm/portsession.h"
#include "manager/comm/translogfile.h"
#include "manager/comm/ymthread.h"

TransferRun::TransferRun() = default;

TransferRun::~TransferRun() {
    if (worker_) {
        worker_->EndCom();
        worker_->wait();
    }
}

TYmThread &TransferRun::create(PortSession &session, const TransferJob &job) {
    session.endRequested = false;
    log_ = session.mode().LogEnable ? std::make_unique<TransLogFile>(session.logFile()) : nullptr;
    worker_ = createWorker(job, session, log_.get());
    return *worker_;
}

void TransferRun::storeResult(PortSession &session, int errorNo, const QString &rcvFile,
                              const QStringList &storedFiles) {
    session.receivedName = rcvFile;
    session.detail.storedFiles = storedFiles;
    session.result = errorNo;
}

QString TransferRun::release() {
    if (worker_) {
        worker_->wait();
        worker_.release()->deleteLater();
    }
    // The failure text is read before the log is dropped; it is empty when there was no log or
    // nothing failed.
    const QString failure = log_ && log_->failed() ? log_->failureText() : QString();
    log_.reset();
    return failure;
}
