#pragma once
// TYmThread: the transfer worker. Runs one YMODEM transfer on its own thread over an open
// SerialLink. It never touches a widget: progress, message boxes and its end reach the GUI thread
// as queued signals, in the order they were produced. The creator owns it, starts it with
// start(QThread::HighPriority) and joins it.
#include "manager/comm/comio.h"
#include "manager/comm/ymodemprepare.h"
#include "manager/comm/ymreceiver.h"
#include "manager/comm/ymsender.h"

#include <QString>
#include <QThread>

#include <atomic>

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

class TYmThread : public QThread {
    Q_OBJECT
public:
    // Caption of the box that shows a port or file failure during a transfer.
    static const QString ErrorCaption;

    TYmThread(SerialLink &link, Clock &clock, YmTransferLog *log = nullptr, QObject *parent = nullptr);
    ~TYmThread() override;

    // Caption of the box that lists the files a continuous receive could not take.
    static const QString RxFailuresCaption;

    // Set by the creator before start().
    bool TxFlag = true;        // true: send, false: receive
    TxRequest request;         // send: TxFName, TermFName, FieldsDat, DblQuotFlg
    YmReceiveJob receive;      // receive: RxFolder, RcvMode, WriteMode, CsvFlg, the options, temporary files
    bool LogFlag = false;
    // When set, the worker treats it like EndCom() (the library raises it from CloseCom).
    std::atomic<bool> *endFlag = nullptr;

    // GUI thread: the stop button. Acted on at the worker's next step.
    void StopCom();
    // GUI thread: the port is being closed. The worker sends the abort pair and logs at its next
    // step; nothing is written to the port from the calling thread.
    void EndCom();

    // Valid once the thread has finished.
    int ErrorNo() const { return errorNo_; }
    QString RcvFile() const { return rcvFile_; }

signals:
    void report(const YmReport &report);
    // An error box for the user (stop icon).
    void message(const QString &caption, const QString &text);
    // The transfer is over: hand the results to the library, hide the window, start its timer.
    // storedFiles: the names of every file a receive stored, in order, whatever the result.
    void transferEnded(int errorNo, const QString &rcvFile, const QStringList &storedFiles);

protected:
    void run() override;

private:
    class Sink : public YmSink {
    public:
        explicit Sink(TYmThread &t) : t_(t) {}
        void write(QByteArrayView bytes) override;
        void report(const YmReport &r) override;
        void log(const YmLogEntry &entry) override;
        void discardInput() override;

    private:
        TYmThread &t_;
    };

    bool openLog();
    void prepare();
    void loop();
    void reportFailedFiles();
    YmTransfer &transfer() { return TxFlag ? static_cast<YmTransfer &>(sender_) : receiver_; }

    SerialLink &link_;
    Clock &clock_;
    YmTransferLog *log_;
    bool logOpen_ = false;
    ComIo io_;
    Sink sink_{*this};
    YmSender sender_;
    YmReceiver receiver_;
    int errorNo_ = 0;
    QString rcvFile_;
};
