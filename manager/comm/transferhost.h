#pragma once
// Where a transfer request's worker runs and shows its progress: the progress window in the
// manager, the console in the command line. A request describes the transfer as a TransferJob,
// marks its session busy and hands the job to the session's host; the host starts the worker,
// shows what it reports, and when the worker has ended stores its result in the session and
// clears busy.
#include "manager/comm/ymodemprepare.h"

#include <QString>

#include <memory>

class TYmThread;
class TransLogFile;
class PortSession;

struct TransferJob {
    enum class Kind { Send, SendBnf, Receive };
    Kind kind = Kind::Send;
    TxRequest request;          // Send, SendBnf
    QString rxFolder;           // Receive: the receive folder, ending in a separator
    bool continuous = false;    // Receive: keep waiting for the next batch
    bool append = false;        // Receive: append to existing files instead of replacing them
    bool showWindow = true;     // show progress (the mode setting; always for SendBnf)
};

class TransferHost {
public:
    virtual ~TransferHost() = default;
    // Starts the worker and returns at once.
    virtual void start(PortSession &session, const TransferJob &job) = 0;
};

// The worker for a job, over the session's port, with the options of its mode settings that the
// job's kind passes on. log: the transfer log when logging is on (else nullptr).
std::unique_ptr<TYmThread> createWorker(const TransferJob &job, PortSession &session, TransLogFile *log);
