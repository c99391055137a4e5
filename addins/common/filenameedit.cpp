#include "addins/common/filenameedit.h"

#include <QApplication>
#include <QKeyEvent>

FileNameEdit::FileNameEdit(FileNameRules rules, int maxLength, QWidget *parent, bool wav)
    : QLineEdit(parent), rules_(rules), wav_(wav), beep_([] { QApplication::beep(); }) {
    setMaxLength(maxLength);
    connect(this, &QLineEdit::textChanged, this, &FileNameEdit::judge);
}

void FileNameEdit::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();   // the window may move the focus on
        return;
    }
    const QString text = event->text();
    if (text.size() != 1 || !text[0].isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString rest = this->text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
        caret = selectionStart();
        rest.remove(caret, selectedText().size());
    }
    const auto typed = fileNameKey(rules_, rest, caret, text[0]);
    if (!typed) {
        beep_();
        return;
    }
    insert(QString(*typed));
}

void FileNameEdit::judge() {
    if (fileNameWhole(rules_, text(), wav_)) {
        lastGood_ = text();
        return;
    }
    const int caret = cursorPosition();
    const QSignalBlocker block(this);
    setText(lastGood_);
    setCursorPosition(std::min<int>(caret, int(lastGood_.size())));
    beep_();
}
