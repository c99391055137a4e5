#include "manager/comm/transferhost.h"

#include "manager/comm/portsession.h"
#include "manager/comm/translogfile.h"
#include "manager/comm/ymthread.h"

std::unique_ptr<TYmThread> createWorker(const TransferJob &job, PortSession &session, TransLogFile *log) {
    const TComMode &mode = session.mode();
    auto worker = std::make_unique<TYmThread>(session.link(), session.time(), log);
    worker->TxFlag = job.kind != TransferJob::Kind::Receive;
    worker->request = job.request;
    if (job.kind == TransferJob::Kind::Send)
        worker->request.DblQuotFlg = mode.DblQuoted;
    else
        worker->request.DblQuotFlg = false;
    if (job.kind == TransferJob::Kind::Receive) {
        YmReceiveJob &rx = worker->receive;
        rx.RxFolder = job.rxFolder;
        rx.RcvMode = job.continuous;
        rx.WriteMode = job.append;
        rx.CsvFlg = mode.CsvRcvDat;
        rx.options = {mode.LastSpace, mode.DblQuoted, mode.AddZero};
        rx.tmp1File = session.tmp1File();
        rx.tmp2File = session.tmp2File();
    }
    worker->LogFlag = log != nullptr && mode.LogEnable;
    worker->endFlag = &session.endRequested;
    return worker;
}
