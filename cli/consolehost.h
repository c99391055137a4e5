#pragma once
// The transfer host of the command line: runs the worker, shows a progress line on a terminal,
// passes the worker's messages to standard error and ends the transfer on Ctrl-C.
#include "manager/comm/transferhost.h"
#include "manager/comm/transferrun.h"

#include <QObject>
#include <QTextStream>
#include <QTimer>

#include <memory>

struct YmReport;

class ConsoleHost final : public QObject, public TransferHost {
public:
    // progressLine: redraw one status line on err (only sensible when err is a terminal).
    ConsoleHost(QTextStream &err, bool progressLine);
    ~ConsoleHost() override;

    void start(PortSession &session, const TransferJob &job) override;

private:
    void showReport(const YmReport &report);
    void workerEnded(int errorNo, const QString &rcvFile, const QStringList &storedFiles);
    void checkInterrupt();
    void drawLine();
    void keepFinishedLine();

    QTextStream &err_;
    bool progressLine_;
    PortSession *session_ = nullptr;   // of the transfer that runs or ran last
    TransferRun run_;
    QTimer interruptPoll_;
    QString caption_;
    qint64 gaugeMax_ = 0;
    qint64 gauge_ = 0;
    bool drawn_ = false;      // a progress line is on the terminal
    bool fileDone_ = false;   // the line shows a finished file
};
