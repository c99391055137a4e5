/*
 * Builds the worker thread for a transfer job from the job and the session's mode settings:
 * direction, send request, receive folder and options, temporary file paths, logging and the
 * session's end flag.
 */
#include "manager/comm/transferhost.h"

#include "manager/comm/portsession.h"
#include "manager/comm/translogfile.h"
#include "manager/comm/ymthread.h"

std::unique_ptr<TYmThread> createWorker(const TransferJob &job, PortSession &session, TransLogFile *log) {
    const TComMode &mode = session.mode();
    TransferSetup setup;
    setup.send = job.kind != TransferJob::Kind::Receive;
    setup.request = job.request;
    // The request's quoting flag is on only for Send with DblQuoted, so SendBnf always goes with
    // it off.
    setup.request.DblQuotFlg = job.kind == TransferJob::Kind::Send && mode.DblQuoted;
    if (job.kind == TransferJob::Kind::Receive) {
        YmReceiveJob &rx = setup.receive;
        rx.RxFolder = job.rxFolder;
        rx.continuous = job.continuous;
        rx.append = job.append;
        rx.CsvFlg = mode.CsvRcvDat;
        rx.options = {mode.LastSpace, mode.DblQuoted, mode.AddZero};
        rx.tmp1File = session.tmp1File();
        rx.tmp2File = session.tmp2File();
    }
    // Logging needs both a log object and LogEnable.
    setup.logging = log != nullptr && mode.LogEnable;
    setup.endFlag = &session.endRequested;
    return std::make_unique<TYmThread>(session.link(), session.time(), setup, log);
}
