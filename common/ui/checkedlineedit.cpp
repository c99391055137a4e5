/*
 * Gives filtering line edits a common refusal: a beep (the injected beeper or the system beep) and
 * then a floating hint with the allowed text. The hint is removed by a single-shot five-second
 * timer, a focus loss, a hide, or a change the field takes. Subclasses call refuse or putBack to
 * refuse input and taken to accept it. The hint label is built at the first refusal and reused
 * after that.
 */
#include "common/ui/checkedlineedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

namespace {

constexpr int kHintMilliseconds = 5000;

} // namespace

CheckedLineEdit::CheckedLineEdit(QWidget *parent) : QLineEdit(parent) {
    hintTimer_.setSingleShot(true);
    hintTimer_.setInterval(kHintMilliseconds);
    connect(&hintTimer_, &QTimer::timeout, this, &CheckedLineEdit::hideHint);
}

void CheckedLineEdit::setBeeper(std::function<void()> beeper) {
    beeper_ = std::move(beeper);
}

void CheckedLineEdit::setAllowedText(const QString &text) {
    allowed_ = text;
    setToolTip(text);
}

QString CheckedLineEdit::allowedText() const {
    return allowed_;
}

void CheckedLineEdit::refuse() {
    if (beeper_)
        beeper_();
    else
        QApplication::beep();
    showHint();
}

void CheckedLineEdit::showHint() {
    const QString text = allowedText();
    // Nothing is shown when there is no allowed text, or when the field is not on screen to anchor
    // the separate window.
    if (text.isEmpty() || !isVisible())
        return;
    if (!hint_) {
        // A window of its own, as a tool tip is, so that no layout or frame of the form cuts it.
        hint_ = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
        hint_->setObjectName(QStringLiteral("refusalHint"));
        hint_->setForegroundRole(QPalette::ToolTipText);
        hint_->setBackgroundRole(QPalette::ToolTipBase);
        hint_->setAutoFillBackground(true);
        hint_->setFrameShape(QFrame::Box);
        hint_->setMargin(2);
    }
    hint_->setText(text);
    hint_->adjustSize();
    // The hint is a top-level window, so it is placed in global coordinates just under the field's
    // bottom-left corner.
    hint_->move(mapToGlobal(QPoint(0, height())));
    hint_->show();
    // The timer restarts at each refusal, so the hint stays five seconds after the latest one.
    hintTimer_.start();
}

void CheckedLineEdit::putBack(const QString &text, int caret) {
    {
        // Signals are blocked, so the restored text sends no edit or change signal to handlers
        // that would check it again.
        const QSignalBlocker block(this);
        setText(text);
        setCursorPosition(caret);
    }
    refuse();
}

void CheckedLineEdit::taken() {
    hideHint();
}

bool CheckedLineEdit::isEnter(const QKeyEvent *event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

QChar CheckedLineEdit::typedChar(const QKeyEvent *event) {
    const QString text = event->text();
    // Control and Alt chords count as shortcuts even when they report printable text.
    if (text.size() != 1 || !text.at(0).isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return {};
    return text.at(0);
}

void CheckedLineEdit::focusOutEvent(QFocusEvent *event) {
    hideHint();
    QLineEdit::focusOutEvent(event);
}

void CheckedLineEdit::hideEvent(QHideEvent *event) {
    hideHint();
    QLineEdit::hideEvent(event);
}

void CheckedLineEdit::hideHint() {
    hintTimer_.stop();
    if (hint_)
        hint_->hide();
}
