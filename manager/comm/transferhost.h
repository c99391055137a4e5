#pragma once
// Where a transfer request's worker runs and shows its progress: the progress window in the
// manager, the console in the command line. A request describes the transfer as a TransferJob,
// marks the library busy and hands the job to the host; the host starts the worker, shows what
// it reports, and when the worker has ended stores its result in ComState and clears busy.
#include "common/installed.h"
#include "manager/comm/ymodemprepare.h"

#include <QString>

#include <memory>

class TYmThread;
class TransLogFile;
class ComState;

struct TransferJob {
    enum class Kind { Send, SendBnf, Receive };
    Kind kind = Kind::Send;
    TxRequest request;          // Send, SendBnf
    QString rxFolder;           // Receive: the receive folder, ending in a separator
    bool continuous = false;    // Receive: keep waiting for the next batch
    bool append = false;        // Receive: append to existing files instead of replacing them
    bool showWindow = true;     // show progress (the mode setting; always for SendBnf)
};

class TransferHost : public Installed<TransferHost> {
public:
    virtual ~TransferHost() = default;
    // Starts the worker and returns at once.
    virtual void start(const TransferJob &job) = 0;
};

// The worker for a job, over the library's open port, with the options of the mode settings
// that the job's kind passes on. log: the transfer log when logging is on (else nullptr).
std::unique_ptr<TYmThread> createWorker(const TransferJob &job, ComState &state, TransLogFile *log);
