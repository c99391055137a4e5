#include "manager/comm/transferhost.h"

#include "manager/comm/comstate.h"
#include "manager/comm/translogfile.h"
#include "manager/comm/ymthread.h"

std::unique_ptr<TYmThread> createWorker(const TransferJob &job, ComState &state, TransLogFile *log) {
    auto worker = std::make_unique<TYmThread>(*state.link, state.time(), log);
    worker->TxFlag = job.kind != TransferJob::Kind::Receive;
    worker->request = job.request;
    if (job.kind == TransferJob::Kind::Send)
        worker->request.DblQuotFlg = state.mode.DblQuoted;
    else
        worker->request.DblQuotFlg = false;
    if (job.kind == TransferJob::Kind::Receive) {
        YmReceiveJob &rx = worker->receive;
        rx.RxFolder = job.rxFolder;
        rx.RcvMode = job.continuous;
        rx.WriteMode = job.append;
        rx.CsvFlg = state.mode.CsvRcvDat;
        rx.options = {state.mode.LastSpace, state.mode.DblQuoted, state.mode.AddZero};
        rx.tmp1File = state.tmp1File;
        rx.tmp2File = state.tmp2File;
    }
    worker->LogFlag = log != nullptr && state.mode.LogEnable;
    worker->endFlag = &state.endRequested;
    return worker;
}
