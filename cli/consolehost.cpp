/*
 * Runs one transfer's worker thread for the command line and turns its reports into one progress
 * line on standard error. start connects the worker's report, message and end signals to this
 * object, draws the first line and starts a timer that polls for Ctrl-C. showReport updates the
 * caption and gauge and redraws, while keepFinishedLine moves to a new line after a finished file.
 * workerEnded stops the poll, ends the line, releases the run and stores the result in the session
 * that start remembered, so start must come before either slot can do anything useful.
 */
#include "cli/consolehost.h"

#include "common/platform/console.h"
#include "manager/comm/portsession.h"
#include "manager/comm/translog.h"
#include "manager/comm/ymthread.h"
#include "manager/comm/ymwording.h"

namespace {
// An interrupt is noticed at most about this many milliseconds after it is requested.
constexpr int InterruptPollMs = 50;
}

// The timer is only set up here; start starts it, so no poll runs before there is a worker and a
// session.
ConsoleHost::ConsoleHost(QTextStream &err, bool progressLine) : err_(err), progressLine_(progressLine) {
    interruptPoll_.setInterval(InterruptPollMs);
    connect(&interruptPoll_, &QTimer::timeout, this, &ConsoleHost::checkInterrupt);
}

ConsoleHost::~ConsoleHost() = default;

void ConsoleHost::start(PortSession &session, const TransferJob &job) {
    session_ = &session;
    // The signals are connected before worker.start, so no report sent early in the run is lost.
    TYmThread &worker = run_.create(session, job);
    connect(&worker, &TYmThread::report, this, &ConsoleHost::showReport);
    connect(&worker, &TYmThread::message, this, [this](const QString &caption, const QString &text) {
        err_ << caption << ": " << text << "\n";
        err_.flush();
    });
    connect(&worker, &TYmThread::transferEnded, this, &ConsoleHost::workerEnded);
    // A receive starts under the waiting caption, a send under the terminal file name of its
    // request.
    caption_ = job.kind == TransferJob::Kind::Receive ? QStringLiteral("受信待ち") : job.request.TermFName;
    // Reset so that a gauge left by an earlier transfer on the same host is not shown.
    gaugeMax_ = gauge_ = 0;
    fileDone_ = false;
    drawLine();
    interruptPoll_.start();
    worker.start(QThread::HighPriority);
}

void ConsoleHost::showReport(const YmReport &r) {
    // The new-file and new-wait kinds call keepFinishedLine first, so the last file's completed
    // line stays visible above the new one; DspStopCaption changes nothing and returns without a
    // redraw.
    switch (r.kind) {
    case YmReportKind::DspTxStart:
        caption_ = QStringLiteral("送信");
        gaugeMax_ = gauge_ = 0;
        break;
    case YmReportKind::DspRxWait:
        keepFinishedLine();
        caption_ = QStringLiteral("受信待ち");
        gaugeMax_ = gauge_ = 0;
        break;
    case YmReportKind::DspFName:
        caption_ = captionOf(r);
        break;
    case YmReportKind::DspRxFName:
        keepFinishedLine();
        caption_ = captionOf(r);
        gaugeMax_ = r.value;
        gauge_ = 0;
        break;
    case YmReportKind::DspGaugeMax:
        gaugeMax_ = r.value;
        gauge_ = 0;
        break;
    case YmReportKind::DspGauge:
        gauge_ = r.value;
        break;
    case YmReportKind::DspGaugeEnd:
        // The gauge is forced to its maximum so the line ends as, for example, 1024/1024 even if
        // the last DspGauge value was lower.
        gauge_ = gaugeMax_;
        fileDone_ = true;
        break;
    case YmReportKind::DspStopCaption:
        return;
    }
    drawLine();
}

// The line is redrawn in place: carriage return, the text, then erase to the end of the line
// (full-width characters take two columns, so the old text cannot be padded away by count).
void ConsoleHost::drawLine() {
    // The caption and gauge are still updated when progressLine_ is false; only the drawing is
    // skipped.
    if (!progressLine_)
        return;
    QString line = caption_;
    // With no maximum yet the line is the caption alone; with one it reads, for example, "BIG.ZIP
    // 512/1024".
    if (gaugeMax_ > 0)
        line += QStringLiteral(" %1/%2").arg(gauge_).arg(gaugeMax_);
    err_ << "\r" << line << "\x1b[K";
    err_.flush();
    drawn_ = true;
}

// A finished file keeps its line; what comes next starts below it.
void ConsoleHost::keepFinishedLine() {
    // The newline is written only when a finished file's line is actually on the terminal, but
    // fileDone_ is cleared in every case.
    if (fileDone_ && drawn_ && progressLine_) {
        err_ << "\n";
        drawn_ = false;
    }
    fileDone_ = false;
}

void ConsoleHost::checkInterrupt() {
    // The poll runs only while a worker exists, and the timer is stopped first so that EndCom is
    // called just once per interrupt.
    if (run_.worker() && platform::interruptRequested()) {
        interruptPoll_.stop();
        // As when the port is closed: result 1, and a file on its way is aborted with CAN.
        session_->endRequested = true;
        run_.worker()->EndCom();
    }
}

void ConsoleHost::workerEnded(int errorNo, const QString &rcvFile, const QStringList &storedFiles) {
    interruptPoll_.stop();
    // Ends a drawn progress line so that later output on standard error starts on its own line.
    if (progressLine_ && drawn_) {
        err_ << "\n";
        err_.flush();
        drawn_ = false;
    }
    // release returns the log failure text, and an empty text means the log was written.
    if (const QString logFailure = run_.release(); !logFailure.isEmpty())
        err_ << TransLog::failureCaption() << ": " << logFailure << "\n";
    TransferRun::storeResult(*session_, errorNo, rcvFile, storedFiles);
    // busy is cleared last, after the result is stored in the session.
    session_->busy = false;
}
