/*
 * Keeps the field within its byte width in two places. keyPressEvent tests the text a typed
 * character would make, and edited tests the whole new text on every textEdited, restoring
 * accepted_ when it fails. accepted_ holds the last text taken, from setValue or from an accepted
 * edit.
 */
#include "addins/common/paratextedit.h"

#include "common/sjis.h"

#include <QKeyEvent>

ParaTextEdit::ParaTextEdit(int byteWidth, Allows allows, const QString &allowed, QWidget *parent)
    : CheckedLineEdit(parent), byteWidth_(byteWidth), allows_(std::move(allows)) {
    // The default hint gives the width in half- and full-width characters; 20 bytes reads as 20
    // and 10.
    setAllowedText(allowed.isEmpty() ? QStringLiteral("半角%1文字（全角%2文字）まで").arg(byteWidth).arg(byteWidth / 2)
                                     : allowed);
    connect(this, &QLineEdit::textEdited, this, &ParaTextEdit::edited);
}

void ParaTextEdit::setValue(const QString &text) {
    // accepted_ is set, so a later refusal returns to this value. The blocker stops any signal
    // while filling.
    const QSignalBlocker block(this);
    accepted_ = text;
    setText(text);
}

bool ParaTextEdit::singleByte(QChar c) {
    // 0xff61-0xff9f is the half-width katakana block, one byte each in CP932.
    return c.unicode() >= 0x20 && (c.unicode() < 0x7f || (c.unicode() >= 0xff61 && c.unicode() <= 0xff9f));
}

bool ParaTextEdit::fits(const QString &text) const {
    for (QChar c : text)
        if (!c.isPrint() || (allows_ && !allows_(c)))
            return false;
    // Encoding fails for a character without a CP932 form, and that refuses the text.
    const auto bytes = sjis::encode(text);
    return bytes && bytes->size() <= byteWidth_;
}

void ParaTextEdit::keyPressEvent(QKeyEvent *event) {
    // Ignoring Enter lets the event reach the parent window.
    if (isEnter(event)) {
        event->ignore();
        return;
    }
    const QChar typed = typedChar(event);
    if (typed.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString proposed = text();
    int caret = cursorPosition();
    // The typed character replaces the selection, as QLineEdit would, so the test checks the text
    // that would result.
    if (hasSelectedText()) {
        caret = selectionStart();
        proposed.remove(caret, selectedText().size());
    }
    proposed.insert(caret, typed);
    if (!fits(proposed)) {
        refuse();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ParaTextEdit::edited(const QString &text) {
    if (!fits(text)) {
        // A paste or drop that does not fit restores the whole previous text, with the caret at
        // its end.
        putBack(accepted_, int(accepted_.size()));
        return;
    }
    accepted_ = text;
    taken();
    emit valueEdited(text);
}
