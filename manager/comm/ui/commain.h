#pragma once
// TComForm: the small progress window of every transfer on one port session. It exists while the
// session is open, shows what the worker reports, owns the worker and joins it before it releases
// the waiting request.
#include "manager/comm/transferhost.h"
#include "manager/comm/transferrun.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPoint>

#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
struct YmReport;

class TComForm : public QDialog, public TransferHost {
    Q_OBJECT
public:
    // position: the stored one, or nothing to centre the window on parent.
    TComForm(QWidget *parent, const QString &caption, const QString &portName, std::optional<QPoint> position);
    ~TComForm() override;

    QLabel *LabelFName;
    QProgressBar *Gauge1;
    QPushButton *StopButton;
    QTimer *Timer1;

    // Send0 / SendBnf0 / Receive0: starts the worker for the job (the request has set the
    // session busy).
    void start(PortSession &session, const TransferJob &job) override;

    // Shows one report of the worker.
    void showReport(const YmReport &report);

    // True when the last transfer ended with result 2 without the user or the program asking.
    bool peerAborted() const { return peerAborted_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void reject() override;   // Escape does not close the window behind the worker's back

private:
    void StopButtonClick();
    void workerEnded(int errorNo, const QString &rcvFile, const QStringList &storedFiles);
    void Timer1Timer();
    void FormClose();
    // The bar says the PC waits for the terminal until the terminal's first byte.
    void startWaiting(bool sending);
    void stopWaiting();
    void showWaiting();
    void showReceiving(qint64 bytes);

    QString portName_;
    PortSession *session_ = nullptr;   // of the transfer that runs or ran last
    TransferRun run_;   // the worker (YmThread) and its log
    bool everShown_ = false;   // a window never shown has no position of the user's to keep
    bool userStopped_ = false;
    bool peerAborted_ = false;
    QTimer *waitTimer_;
    QElapsedTimer waitingSince_;
    bool waitingToSend_ = false;
    QString receivingName_;   // the file a receive takes in now; empty between files
};

// Makes opening a port session create this window as the host of its transfers and closing the
// session close the window. Called once at program start.
void installProgressWindow();

// The window of the port opened last that is still open (nullptr while no port is open).
TComForm *progressWindow();
