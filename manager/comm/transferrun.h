#pragma once
// One transfer as its host (the progress window, the console) runs it: the session's end request
// cleared, the transfer log opened when logging is on, the worker created; at the end the worker
// joined and dropped with the log, and what the worker found stored in the session.
#include "manager/comm/transferhost.h"

#include <QString>

#include <memory>

class PortSession;
class TYmThread;
class TransLogFile;

class TransferRun {
public:
    TransferRun();
    ~TransferRun();   // a worker still running is asked to end and joined
    TransferRun(const TransferRun &) = delete;
    TransferRun &operator=(const TransferRun &) = delete;

    // The worker for the job, not started yet; the host connects to it and starts it.
    TYmThread &create(PortSession &session, const TransferJob &job);
    TYmThread *worker() const { return worker_.get(); }

    // The worker has ended (its transferEnded signal): its result, received name and stored files
    // go into the session.
    static void storeResult(PortSession &session, int errorNo, const QString &rcvFile, const QStringList &storedFiles);
    // Joins the worker and drops it (later: this may run in a slot of its own signal) and the log;
    // what went wrong writing the log, or nothing.
    QString release();

private:
    std::unique_ptr<TransLogFile> log_;
    std::unique_ptr<TYmThread> worker_;
};
