/*
 * Runs one transfer on a thread of its own. TYmThread moves its TransferWorker onto thread_,
 * starts the thread and queues run there; the worker's signals are relayed by TYmThread's own
 * signals. run purges the link, opens the log, prepares the sender or receiver, then loop feeds
 * each read to the transfer's step until it ends; afterwards it gathers the results, releases
 * files, closes the log and emits transferEnded. The Sink is how the transfer writes to the port,
 * reports progress and writes log lines.
 */
#include "manager/comm/ymthread.h"

#include "common/clock.h"
#include "manager/comm/commerror.h"
#include "manager/comm/link/seriallink.h"
#include "manager/comm/translog.h"

#include <QMetaType>

#include <array>

const QString TYmThread::ErrorCaption = QStringLiteral("YModem通信プログラム");
const QString TYmThread::RxFailuresCaption = QStringLiteral("受信エラー");

// The worker lives on thread_, so these signal-to-signal connections are queued to this object's
// thread.
TYmThread::TYmThread(SerialLink &link, Clock &clock, TransferSetup setup, YmTransferLog *log, QObject *parent)
    : QObject(parent), setup_(setup), worker_(std::make_unique<TransferWorker>(link, clock, std::move(setup), log)) {
    worker_->moveToThread(&thread_);
    connect(worker_.get(), &TransferWorker::report, this, &TYmThread::report);
    connect(worker_.get(), &TransferWorker::message, this, &TYmThread::message);
    connect(worker_.get(), &TransferWorker::transferEnded, this, &TYmThread::transferEnded);
    // The thread's event loop has nothing left to do once the transfer has ended.
    connect(worker_.get(), &TransferWorker::transferEnded, &thread_, &QThread::quit, Qt::DirectConnection);
}

// Joins the thread before worker_ is destroyed, so the worker is not deleted while run is on it.
TYmThread::~TYmThread() {
    wait();
}

void TYmThread::start(QThread::Priority priority) {
    thread_.start(priority);
    // Queued, so run executes on thread_ once its event loop is running.
    QMetaObject::invokeMethod(worker_.get(), &TransferWorker::run, Qt::QueuedConnection);
}

void TYmThread::wait() {
    thread_.wait();
}

TransferWorker::TransferWorker(SerialLink &link, Clock &clock, TransferSetup setup, YmTransferLog *log)
    : link_(link), clock_(clock), setup_(std::move(setup)), log_(log), io_(link, clock), sender_(clock, sink_),
      receiver_(clock, sink_) {
    // YmReport crosses threads as a queued signal argument, so its meta type is registered.
    qRegisterMetaType<YmReport>();
}

void TransferWorker::StopCom() { transfer().requestStop(); }
void TransferWorker::EndCom() { transfer().requestEnd(); }

void TransferWorker::Sink::write(QByteArrayView bytes) {
    t_.io_.WriteBlock(bytes);
}

void TransferWorker::Sink::report(const YmReport &r) {
    emit t_.report(r);
}

// An abort's CAN pair may still be on its way: it goes out before the input is dropped.
void TransferWorker::Sink::discardInput() {
    t_.link_.drainOutputPurgeInput();
}

void TransferWorker::Sink::log(const YmLogEntry &entry) {
    // Lines are dropped while the log is not open, which includes every transfer with logging off.
    if (t_.logOpen_)
        t_.log_->write(entry);
}

// Succeeds at once when logging is off; a missing log or one that cannot be opened shows a message
// and fails.
bool TransferWorker::openLog() {
    if (!setup_.logging)
        return true;
    if (log_ && log_->open()) {
        logOpen_ = true;
        return true;
    }
    const QString name = log_ ? log_->fileName() : QString();
    emit message(QStringLiteral("ファイル作成／アクセスエラー"),
                 name + u'\n' + QStringLiteral("の通信履歴保存ファイル作成／アクセスできません。"));
    return false;
}

void TransferWorker::run() {
    emit report({setup_.send ? YmReportKind::DspTxStart : YmReportKind::DspRxWait, 0, {}, {}, 0});
    link_.purge();
    if (!openLog()) {
        errorNo_ = comresult::FileAccess;
    } else {
        prepare();
        loop();
        errorNo_ = transfer().errorNo();
        rcvFile_ = setup_.send ? QString() : receiver_.RcvFile();
        reportFailedFiles();
    }
    // A failed transfer reports no received name.
    if (errorNo_ != 0)
        rcvFile_.clear();
    // Files are released on the failure path too, before the log closes.
    transfer().releaseFiles();
    if (logOpen_) {
        log_->close();
        logOpen_ = false;
    }
    link_.drainOutputPurgeInput();
    emit transferEnded(errorNo_, rcvFile_, setup_.send ? QStringList() : receiver_.StoredFiles());
    clock_.sleep(10);
}

void TransferWorker::prepare() {
    // The end flag is handed on first so a step that waits long can see it.
    transfer().watchEndFlag(setup_.endFlag);
    if (!setup_.send) {
        receiver_.start(setup_.receive);
        return;
    }
    try {
        TxPrepared prepared = TxPrepare(setup_.request, sink_);
        // A positive preparation result ends the send, logged, before the loop begins.
        if (prepared.result > 0)
            sender_.finish(prepared.result);
        else
            sender_.start(std::move(prepared.job));
    } catch (const std::exception &e) {
        emit message(TYmThread::ErrorCaption, QString::fromLocal8Bit(e.what()));
        sender_.fail(comresult::FileAccess);
    }
}

void TransferWorker::loop() {
    std::array<char, SerialLink::MaxRead + 1> buffer{};
    YmTransfer &t = transfer();
    while (!t.ended()) {
        // The end flag is polled on every pass, so closing the port ends the loop at its next
        // step.
        if (setup_.endFlag && setup_.endFlag->load())
            t.requestEnd();
        try {
            const int n = io_.ReadCom(buffer.data());
            t.step(QByteArrayView(buffer.data(), n));
        } catch (const ECommReadWriteError &e) {
            emit message(TYmThread::ErrorCaption, e.text());
            // fail keeps any result already set.
            t.fail(e.number() == ECommReadWriteError::Read ? comresult::ReadError : comresult::WriteError);
        } catch (const std::exception &e) {
            // Nothing else may leave the worker: any other failure ends the transfer as a file error.
            emit message(TYmThread::ErrorCaption, QString::fromLocal8Bit(e.what()));
            t.fail(comresult::FileAccess);
        }
    }
    // A file failure's text is shown once, after the loop.
    if (!t.fileError().isEmpty())
        emit message(TYmThread::ErrorCaption, t.fileError());
}

// A continuous receive goes on after a failed file; when it ends, the user learns which files did
// not arrive.
void TransferWorker::reportFailedFiles() {
    // Only a continuous receive with failures gets the list, one line per file with its result
    // text.
    if (setup_.send || !setup_.receive.continuous || receiver_.failedFiles().isEmpty())
        return;
    QString text = QStringLiteral("受信できなかったファイルがあります。");
    for (const YmFailedFile &f : receiver_.failedFiles())
        text += u'\n' + f.termName + QStringLiteral(": ") + LogResultText(f.result);
    emit message(TYmThread::RxFailuresCaption, text);
}
