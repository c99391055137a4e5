#include "addins/common/paratextedit.h"

#include "common/sjis.h"

#include <QApplication>
#include <QKeyEvent>

ParaTextEdit::ParaTextEdit(int byteWidth, Allows allows, QWidget *parent)
    : QLineEdit(parent), byteWidth_(byteWidth), allows_(std::move(allows)), beep_([] { QApplication::beep(); }) {
    connect(this, &QLineEdit::textEdited, this, &ParaTextEdit::edited);
}

void ParaTextEdit::setValue(const QString &text) {
    const QSignalBlocker block(this);
    accepted_ = text;
    setText(text);
}

bool ParaTextEdit::singleByte(QChar c) {
    return c.unicode() >= 0x20 && (c.unicode() < 0x7f || (c.unicode() >= 0xff61 && c.unicode() <= 0xff9f));
}

bool ParaTextEdit::fits(const QString &text) const {
    for (QChar c : text)
        if (!c.isPrint() || (allows_ && !allows_(c)))
            return false;
    const auto bytes = sjis::encode(text);
    return bytes && bytes->size() <= byteWidth_;
}

void ParaTextEdit::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    const QString typed = event->text();
    if (typed.size() != 1 || !typed[0].isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString proposed = text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
        caret = selectionStart();
        proposed.remove(caret, selectedText().size());
    }
    proposed.insert(caret, typed);
    if (!fits(proposed)) {
        beep_();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ParaTextEdit::edited(const QString &text) {
    if (!fits(text)) {
        const QSignalBlocker block(this);
        setText(accepted_);
        beep_();
        return;
    }
    accepted_ = text;
    emit valueEdited(text);
}
