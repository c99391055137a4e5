/*
 * Checks a master file name key by key through filterKey and checks each resulting text as a whole
 * in takeText. lastGood_ holds the last text that passed, and a failing edit restores it. Pastes
 * and editing keys go to QLineEdit and reach takeText through textEdited.
 */
#include "common/ui/masternameedit.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>

MasterNameEdit::MasterNameEdit(mastername::Chars chars, QWidget *parent) : CheckedLineEdit(parent), chars_(chars) {
    // Twelve characters is the longest name the rules take: eight, a dot and a three-character
    // extension.
    setMaxLength(12);
    setAllowedText(chars == mastername::Chars::Send
                       ? QStringLiteral("半角の英字・数字・「-」「_」「#」「*」（先頭は英字か「*」）、"
                                        "名前8文字＋「.」＋拡張子3文字まで")
                       : QStringLiteral("半角の英字・数字・「-」「_」（先頭は英字）、名前8文字＋「.」＋拡張子3文字まで"));
    // With the input method off, each character arrives as a key press that filterKey can judge.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(this, &QLineEdit::textEdited, this, &MasterNameEdit::takeText);
}

void MasterNameEdit::setName(const QString &name) {
    lastGood_ = mastername::isValid(chars_, name) ? name.toUpper() : QString();
    const QSignalBlocker block(this);
    setText(lastGood_);
}

void MasterNameEdit::keyPressEvent(QKeyEvent *event) {
    if (isEnter(event)) {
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
        refuse();
        return;
    case mastername::KeyVerdict::Type: {
        {
            const QSignalBlocker block(this);
            // Signals are blocked so that only the explicit takeText call below checks the result.
            insert(result.key);
        }
        takeText(text());
        return;
    }
    }
}

void MasterNameEdit::takeText(const QString &typed) {
    if (!mastername::isValid(chars_, typed)) {
        // Example: a character refused by the whole-text check at caret 4 leaves the caret at 5,
        // so the restored text gets it back at 4, clamped to the restored length.
        putBack(lastGood_, std::clamp(cursorPosition() - 1, 0, int(lastGood_.size())));
        return;
    }
    if (typed != typed.toUpper()) {
        const int caret = cursorPosition();
        const QSignalBlocker block(this);
        setText(typed.toUpper());   // a pasted name in lower case
        setCursorPosition(caret);
    }
    lastGood_ = text();
    taken();
    emit nameEdited(lastGood_);
}
