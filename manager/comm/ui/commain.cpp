/*
 * The progress window that hosts transfers in the manager, plus the list of open windows. start
 * creates the worker through TransferRun, connects its report, message and end signals, shows the
 * window and starts the thread. Reports update the label, bar and stop button, with a
 * once-a-second waiting text until the terminal answers. When the worker ends, its result is
 * stored, the window hides and a 50 ms timer closes it. Closing saves the position, releases the
 * worker and log and clears the session's busy flag, which ends runJob's wait.
 */
#include "manager/comm/ui/commain.h"

#include "common/ui/fonts.h"
#include "common/ui/messages.h"
#include "manager/comm/commsettings.h"
#include "manager/comm/portsession.h"
#include "manager/comm/ui/ostrelui.h"
#include "manager/comm/ymthread.h"
#include "manager/comm/ymwording.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// Windows made by ComFormWindow, newest last; progressWindow returns the last one.
QList<TComForm *> openWindows;

// Keeps a stored position on a screen that exists now (screens come and go between runs).
QPoint onScreen(QPoint position, QSize size) {
    QScreen *screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return position;
    const QRect area = screen->availableGeometry();
    // The position is clamped so the window fits the available area. On an area whose right edge
    // is 1919, x 1800 for a 300-wide window becomes 1619. max keeps the range valid when the
    // window is wider than the area.
    const int x = std::clamp(position.x(), area.left(), std::max(area.left(), area.right() - size.width()));
    const int y = std::clamp(position.y(), area.top(), std::max(area.top(), area.bottom() - size.height()));
    return {x, y};
}

// The top-left corner that centres a window of this size on parent (on the primary screen
// without one).
QPoint centredOn(const QWidget *parent, QSize size) {
    QRect area;
    // A hidden parent is passed over in favour of the primary screen; with neither, area stays an
    // empty rectangle.
    if (parent && parent->isVisible())
        area = parent->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // For a 300x96 window on an area centred at (960, 540), this gives (810, 492).
    return area.center() - QPoint(size.width() / 2, size.height() / 2);
}

} // namespace

TComForm::TComForm(QWidget *parent, const QString &caption, const QString &portName, std::optional<QPoint> position)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      portName_(portName) {
    setObjectName(QStringLiteral("TComForm"));
    setFont(ui::japaneseFont(9));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("YModem通信プログラム") : caption);
    setFixedSize(300, 96);

    LabelFName = new QLabel(QStringLiteral("受信待ち"), this);
    LabelFName->setGeometry(12, 8, 276, 20);
    Gauge1 = new QProgressBar(this);
    Gauge1->setGeometry(12, 32, 276, 20);
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(false);
    Gauge1->setStyleSheet(QStringLiteral(
        "QProgressBar { background: white; border: 1px solid #808080; }"
        "QProgressBar::chunk { background: #0000ff; }"));
    StopButton = new QPushButton(QStringLiteral("終了"), this);
    StopButton->setGeometry(110, 60, 80, 26);
    StopButton->setAutoDefault(false);
    // Refreshes the waiting text once a second while the terminal has not answered.
    waitTimer_ = new QTimer(this);
    waitTimer_->setInterval(1000);
    connect(waitTimer_, &QTimer::timeout, this, &TComForm::showWaiting);
    // Timer1 delays the close after the worker ends; Timer1Timer stops it on its first timeout.
    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    Timer1->setSingleShot(false);

    connect(StopButton, &QPushButton::clicked, this, &TComForm::StopButtonClick);
    connect(Timer1, &QTimer::timeout, this, &TComForm::Timer1Timer);
    // A stored position is kept on a screen that exists now; without one, the window is first
    // centred on its parent.
    move(onScreen(position ? *position : centredOn(parent, size()), size()));
}

TComForm::~TComForm() = default;

void TComForm::start(PortSession &session, const TransferJob &job) {
    // These flags are reset so that nothing from an earlier transfer in this window carries over.
    userStopped_ = false;
    peerAborted_ = false;
    receivingName_.clear();
    session_ = &session;
    TYmThread &worker = run_.create(session, job);
    connect(&worker, &TYmThread::report, this, &TComForm::showReport);
    // Worker messages are shown over this window with the stop icon.
    connect(&worker, &TYmThread::message, this, [this](const QString &caption, const QString &text) {
        Messages::current()->show(this, caption, text, MsgIcon::Stop);
    });
    connect(&worker, &TYmThread::transferEnded, this, &TComForm::workerEnded);
    // A send names its file at once, while a receive keeps "受信待ち" until a header arrives.
    if (job.kind != TransferJob::Kind::Receive)
        LabelFName->setText(job.request.TermFName);
    // A receive may wait for ever: its stop button must be there to end it.
    if (job.showWindow || job.kind == TransferJob::Kind::Receive) {
        show();
        raise();
    }
    // The thread starts only after every signal is connected, so no early report is lost.
    worker.start(QThread::HighPriority);
}

void TComForm::showReport(const YmReport &r) {
    // Any of these reports means the terminal has answered, so the waiting text stops.
    const bool terminalAnswered = r.kind == YmReportKind::DspRxFName || r.kind == YmReportKind::DspGaugeMax
                                  || r.kind == YmReportKind::DspGauge || r.kind == YmReportKind::DspGaugeEnd;
    if (terminalAnswered)
        stopWaiting();
    switch (r.kind) {
    case YmReportKind::DspTxStart:
        LabelFName->setText(QStringLiteral("送信"));
        StopButton->setText(QStringLiteral("中断"));
        Gauge1->setRange(0, 100);
        Gauge1->setValue(0);
        startWaiting(true);
        break;
    case YmReportKind::DspRxWait:
        receivingName_.clear();
        LabelFName->setText(QStringLiteral("受信待ち"));
        StopButton->setText(QStringLiteral("終了"));
        Gauge1->setRange(0, 100);
        Gauge1->setValue(0);
        startWaiting(false);
        break;
    case YmReportKind::DspFName:
        LabelFName->setText(captionOf(r));
        break;
    case YmReportKind::DspRxFName:
        LabelFName->setText(captionOf(r));
        // The value sets the bar's maximum, kept between 1 and INT_MAX so a zero-size file never
        // gives a 0..0 range.
        Gauge1->setMaximum(int(std::clamp<qint64>(r.value, 1, INT_MAX)));
        receivingName_ = r.termName;
        showReceiving(0);
        break;
    case YmReportKind::DspGaugeMax:
        Gauge1->setRange(0, int(std::clamp<qint64>(r.value, 1, INT_MAX)));
        Gauge1->setValue(0);
        break;
    case YmReportKind::DspGauge:
        // The value is clamped to the current maximum, so a count past the announced total shows a
        // full bar.
        Gauge1->setValue(int(std::clamp<qint64>(r.value, 0, Gauge1->maximum())));
        showReceiving(r.bytes);
        break;
    case YmReportKind::DspGaugeEnd:
        Gauge1->setValue(Gauge1->maximum());
        showReceiving(r.bytes);
        break;
    case YmReportKind::DspStopCaption:
        StopButton->setText(QStringLiteral("中断"));
        break;
    }
}

void TComForm::startWaiting(bool sending) {
    waitingToSend_ = sending;
    waitingSince_.start();
    showWaiting();
    waitTimer_->start();
}

void TComForm::stopWaiting() {
    // This acts only while waiting, so a later report does not hide the text that showReceiving
    // set.
    if (!waitTimer_->isActive())
        return;
    waitTimer_->stop();
    Gauge1->setTextVisible(false);
}

void TComForm::showWaiting() {
    Gauge1->setFormat(waitingText(waitingToSend_, waitingSince_.elapsed()));
    Gauge1->setTextVisible(true);
}

// From a file's header on, the bar names the file a receive takes in and counts its bytes.
void TComForm::showReceiving(qint64 bytes) {
    // Nothing is shown until DspRxFName has named the file; start and DspRxWait clear the name.
    if (receivingName_.isEmpty())
        return;
    Gauge1->setFormat(receivingText(receivingName_, bytes));
    Gauge1->setTextVisible(true);
}

void TComForm::StopButtonClick() {
    // A click before start or after release, when there is no worker, is ignored.
    if (!run_.worker())
        return;
    userStopped_ = true;
    run_.worker()->StopCom();
}

void TComForm::workerEnded(int errorNo, const QString &rcvFile, const QStringList &storedFiles) {
    // A Stopped result counts as the terminal's abort only when neither the stop button nor the
    // session's end request caused it.
    peerAborted_ = errorNo == comresult::Stopped && !userStopped_ && !session_->endRequested;
    TransferRun::storeResult(*session_, errorNo, rcvFile, storedFiles);
    // The window hides at once but is closed from the timer, outside the worker's signal; closing
    // is where the worker is joined.
    hide();
    Timer1->start();
}

void TComForm::Timer1Timer() {
    Timer1->stop();
    close();
}

void TComForm::closeEvent(QCloseEvent *event) {
    FormClose();
    event->accept();
}

// reject is left empty so that Escape does not close the window.
void TComForm::reject() {}

void TComForm::showEvent(QShowEvent *event) {
    // Only a window that was shown saves its position, so a run without a visible window does not
    // store its computed one.
    everShown_ = true;
    QDialog::showEvent(event);
}

void TComForm::FormClose() {
    if (everShown_)
        commsettings::saveWindowPosition(portName_, pos());
    // busy is cleared only after the worker is joined, so runJob returns with the result stored
    // and the thread ended.
    if (run_.worker()) {
        if (const QString logFailure = run_.release(); !logFailure.isEmpty())
            Messages::current()->show(this, QStringLiteral("ファイル作成／アクセスエラー"), logFailure,
                                       MsgIcon::Stop);
        session_->busy = false;
    }
}

namespace {

class ComFormWindow final : public ProgressWindow {
public:
    TransferHost *create(QWidget *parent, const QString &caption, const QString &portName,
                         std::optional<QPoint> position) override {
        // Each form stays in the list until close removes and deletes it.
        openWindows.append(new TComForm(parent, caption, portName, position));
        return openWindows.last();
    }
    void close(TransferHost *window) override {
        auto *form = dynamic_cast<TComForm *>(window);
        // A window that is unknown or already closed is ignored, so a second close does nothing.
        if (!form || !openWindows.removeOne(form))
            return;
        form->close();
        delete form;
    }
};

} // namespace

void installProgressWindow() {
    // One static factory lives for the whole program and is registered on every call.
    static ComFormWindow window;
    ProgressWindow::install(&window);
}

TComForm *progressWindow() {
    return openWindows.isEmpty() ? nullptr : openWindows.last();
}
