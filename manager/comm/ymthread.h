#pragma once
// The transfer worker: one YMODEM transfer over an open SerialLink, run by a TransferWorker on a
// thread of its own. It never touches a widget: progress, message boxes and its end reach the
// owner's thread as queued signals, in the order they were produced. TYmThread owns the worker and
// its thread; the creator starts it with start(QThread::HighPriority) and joins it.
#include "manager/comm/comio.h"
#include "manager/comm/ymodemprepare.h"
#include "manager/comm/ymreceiver.h"
#include "manager/comm/ymsender.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

class Clock;
class SerialLink;

// Where the worker writes its log lines (one per finished, failed or aborted file).
class YmTransferLog {
public:
    virtual ~YmTransferLog() = default;
    virtual QString fileName() const = 0;
    // Opens for appending, creating the file when it does not exist; false when neither works.
    virtual bool open() = 0;
    virtual void write(const YmLogEntry &entry) = 0;
    virtual void close() = 0;
};

// What one transfer does; fixed when its worker is made.
struct TransferSetup {
    bool send = true;          // false: receive
    TxRequest request;         // send: TxFName, TermFName, FieldsDat, DblQuotFlg
    YmReceiveJob receive;      // receive: the folder, continuous, append, CSV, options, temporary files
    bool logging = false;      // write the log lines (a log must be given)
    // When set, the worker treats it like EndCom() (the session raises it when it is closed).
    std::atomic<bool> *endFlag = nullptr;
};

class TransferWorker : public QObject {
    Q_OBJECT
public:
    TransferWorker(SerialLink &link, Clock &clock, TransferSetup setup, YmTransferLog *log);

    // The whole transfer, on the worker's thread; transferEnded is its last signal.
    void run();

    // Any thread: the stop button, the port being closed. Acted on at the worker's next step;
    // nothing is written to the port from the calling thread.
    void StopCom();
    void EndCom();

    // Valid once transferEnded has been emitted.
    int ErrorNo() const { return errorNo_; }
    QString RcvFile() const { return rcvFile_; }

signals:
    void report(const YmReport &report);
    // An error box for the user (stop icon).
    void message(const QString &caption, const QString &text);
    // The transfer is over: its result, the received name and, for a receive, the names of every
    // file it stored, in order, whatever the result.
    void transferEnded(int errorNo, const QString &rcvFile, const QStringList &storedFiles);

private:
    class Sink : public YmSink {
    public:
        explicit Sink(TransferWorker &t) : t_(t) {}
        void write(QByteArrayView bytes) override;
        void report(const YmReport &r) override;
        void log(const YmLogEntry &entry) override;
        void discardInput() override;

    private:
        TransferWorker &t_;
    };

    bool openLog();
    void prepare();
    void loop();
    void reportFailedFiles();
    YmTransfer &transfer() { return setup_.send ? static_cast<YmTransfer &>(sender_) : receiver_; }

    SerialLink &link_;
    Clock &clock_;
    const TransferSetup setup_;
    YmTransferLog *log_;
    bool logOpen_ = false;
    ComIo io_;
    Sink sink_{*this};
    YmSender sender_;
    YmReceiver receiver_;
    int errorNo_ = 0;
    QString rcvFile_;
};

class TYmThread : public QObject {
    Q_OBJECT
public:
    // Caption of the box that shows a port or file failure during a transfer.
    static const QString ErrorCaption;
    // Caption of the box that lists the files a continuous receive could not take.
    static const QString RxFailuresCaption;

    TYmThread(SerialLink &link, Clock &clock, TransferSetup setup, YmTransferLog *log = nullptr,
              QObject *parent = nullptr);
    ~TYmThread() override;   // joins the thread

    const TransferSetup &setup() const { return setup_; }

    // Starts the thread and runs the transfer on it.
    void start(QThread::Priority priority = QThread::InheritPriority);
    // Returns when the transfer has ended (at once when it never started).
    void wait();

    // GUI thread: the stop button. Acted on at the worker's next step.
    void StopCom() { worker_->StopCom(); }
    // GUI thread: the port is being closed. The worker sends the abort pair and logs at its next
    // step; nothing is written to the port from the calling thread.
    void EndCom() { worker_->EndCom(); }

    // Valid once the transfer has ended.
    int ErrorNo() const { return worker_->ErrorNo(); }
    QString RcvFile() const { return worker_->RcvFile(); }

signals:
    // The worker's signals, delivered on this object's thread in the order they were emitted.
    void report(const YmReport &report);
    void message(const QString &caption, const QString &text);
    void transferEnded(int errorNo, const QString &rcvFile, const QStringList &storedFiles);

private:
    TransferSetup setup_;
    QThread thread_;
    std::unique_ptr<TransferWorker> worker_;   // lives on thread_
};
