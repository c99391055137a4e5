#include "common/ui/masternameedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>

MasterNameEdit::MasterNameEdit(mastername::Chars chars, QWidget *parent) : QLineEdit(parent), chars_(chars) {
    setMaxLength(12);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(this, &QLineEdit::textEdited, this, &MasterNameEdit::takeText);
}

void MasterNameEdit::setName(const QString &name) {
    lastGood_ = mastername::isValid(chars_, name) ? name.toUpper() : QString();
    const QSignalBlocker block(this);
    setText(lastGood_);
}

void MasterNameEdit::beep() {
    if (beeper_)
        beeper_();
    else
        QApplication::beep();
}

void MasterNameEdit::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();   // the dialog's Enter, never a character
        return;
    }
    if (event->key() == Qt::Key_Backspace || event->text().isEmpty() || event->matches(QKeySequence::Paste)
        || (event->modifiers() & Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(event);   // editing keys; a paste is checked as a whole in takeText
        return;
    }
    const mastername::KeyResult result = mastername::filterKey(chars_, text(), cursorPosition(), event->text().at(0));
    switch (result.verdict) {
    case mastername::KeyVerdict::Swallow:
        return;
    case mastername::KeyVerdict::Beep:
        beep();
        return;
    case mastername::KeyVerdict::Type: {
        {
            const QSignalBlocker block(this);
            insert(result.key);
        }
        takeText(text());
        return;
    }
    }
}

void MasterNameEdit::takeText(const QString &typed) {
    if (!mastername::isValid(chars_, typed)) {
        const int caret = cursorPosition();
        const QSignalBlocker block(this);
        setText(lastGood_);
        setCursorPosition(std::clamp(caret - 1, 0, int(lastGood_.size())));
        beep();
        return;
    }
    if (typed != typed.toUpper()) {
        const int caret = cursorPosition();
        const QSignalBlocker block(this);
        setText(typed.toUpper());   // a pasted name in lower case
        setCursorPosition(caret);
    }
    lastGood_ = text();
    emit nameEdited(lastGood_);
}
