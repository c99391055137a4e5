/*
 * Implements the numeric edit box by routing every way text can enter it through neditfilter.
 * Typed and input-method characters go one at a time through pressChar. It passes the current
 * text, caret and selection with the props to filterKey, applies any change the filter makes,
 * raises keyPress, then types the key that remains. Pastes, middle-click selections, insert calls
 * and drops are checked as a whole with insertText. A refusal calls refuse(); a printable key
 * dropped without a beep calls showHint().
 */
#include "common/nedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <limits>

TNEdit::TNEdit(QWidget *parent) : CheckedLineEdit(parent) {
    // setMaxDegits accepts only values up to this same limit.
    setMaxLength(neditfilter::MaxLength);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TNEdit::setMaxDegits(int value) {
    if (value >= 1 && value <= neditfilter::MaxLength)
        props_.MaxDegits = value;
}

void TNEdit::setMaxValue(int value) {
    if (props_.CanNegative || value >= 0)
        props_.MaxValue = value;
}

void TNEdit::setMinValue(int value) {
    if (props_.CanNegative || value >= 0)
        props_.MinValue = value;
}

NEditProps TNEdit::props() const {
    NEditProps p = props_;
    p.ReadOnly = isReadOnly();
    return p;
}

QString TNEdit::allowedText() const {
    QString text = QStringLiteral("半角数字%1桁まで").arg(props_.MaxDegits);
    // The range is left out while MaxValue is the qint32 maximum. Example: 3 digits with a range
    // of 0 to 255, and no sign or point, gives "半角数字3桁まで（0～255）".
    if (props_.MaxValue != std::numeric_limits<qint32>::max())
        text += QStringLiteral("（%1～%2）").arg(props_.MinValue).arg(props_.MaxValue);
    if (props_.CanNegative)
        text += QStringLiteral("、先頭に符号「+」「-」");
    if (props_.CanDot)
        text += QStringLiteral("、小数点「.」1つ");
    return text;
}

NEditState TNEdit::state() const {
    // With a selection, the caret slot holds the selection start and the third value holds its
    // length. Without one, the length is 0.
    if (hasSelectedText())
        return {text(), selectionStart(), selectionLength()};
    return {text(), cursorPosition(), 0};
}

void TNEdit::takeState(const NEditState &s) {
    // The early return keeps an untouched selection, which setCursorPosition would otherwise
    // clear.
    if (s == state())
        return;
    if (s.text != text()) {
        // Replacing through selectAll and insert, not setText, makes the filter's change one user
        // edit.
        selectAll();
        QLineEdit::insert(s.text);
    }
    setCursorPosition(s.caret);
}

void TNEdit::pressChar(QChar key, QKeyEvent *event) {
    const NEditKeyResult r = neditfilter::filterKey(state(), props(), key);
    takeState(r.state);
    if (r.beep)
        refuse();
    else if (r.key.isNull() && key.isPrint() && !isReadOnly())
        showHint();   // a key the box drops without a beep still says what it takes
    QChar typed = r.key;
    // typed is passed by reference, so everything after this acts on what a directly connected
    // handler left in it, including a null character.
    emit keyPress(typed);
    // With a key event, Backspace goes to the line edit's own handling. An input-method character
    // has no event, so backspace() is called instead.
    if (typed == neditfilter::Backspace) {
        if (event)
            QLineEdit::keyPressEvent(event);
        else
            backspace();
    } else if (typed.isPrint() && !isReadOnly()) {
        QLineEdit::insert(QString(typed));
        taken();
    }
}

void TNEdit::keyPressEvent(QKeyEvent *event) {
    // The Paste shortcut is caught before anything else so that it goes through the guarded paste.
    if (event == QKeySequence::Paste) {
        paste();
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool control = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    switch (event->key()) {
    case Qt::Key_Left:
        // When the filter says Left is eaten, the event is accepted and the caret stays put.
        if (neditfilter::swallowsLeft(state())) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_Backspace:
        // Ctrl+Backspace without Alt is left to the line edit's standard handling.
        if (!control) {
            pressChar(neditfilter::Backspace, event);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Never typed; the standard handling still raises returnPressed and lets the dialog see it.
        pressChar(neditfilter::Enter, nullptr);
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    const QString chars = event->text();
    // Each printable character of the event text is filtered on its own. Control combinations fall
    // through to the line edit, so shortcuts keep working.
    if (!control && !chars.isEmpty() && chars.front().isPrint()) {
        for (const QChar c : chars)
            pressChar(c, nullptr);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Characters an input method commits are typed keys like any other; its preedit text is not shown.
void TNEdit::inputMethodEvent(QInputMethodEvent *event) {
    for (const QChar c : event->commitString())
        pressChar(c, nullptr);
    event->accept();
}

void TNEdit::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    // Closing a pop-up or switching back to the window is not entering the box.
    const Qt::FocusReason reason = event->reason();
    // An early return here leaves the selection as it was when the pop-up or window took focus.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    if (autoSelect_)
        selectAll();
    else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        deselect();   // the line edit's own select-all on Tab
}

void TNEdit::paste() {
    if (isReadOnly())
        return;
    // Clipboard text is trimmed first, so blanks or a line break around the copied text do not get
    // it refused.
    insertGuarded(QGuiApplication::clipboard()->text().trimmed());
}

void TNEdit::insert(const QString &text) { insertGuarded(text); }

void TNEdit::insertGuarded(const QString &incoming) {
    if (incoming.isEmpty() || isReadOnly())
        return;
    // state() includes the selection, so the check sees the text as it would be after the
    // selection is replaced.
    if (!neditfilter::insertText(state(), incoming, props())) {
        refuse();
        return;
    }
    QLineEdit::insert(incoming);
}

QMenu *TNEdit::createContextMenu() {
    QMenu *menu = createStandardContextMenu();
    // A Paste connected by name already reaches TNEdit::paste; one bound to QLineEdit::paste is
    // turned to it here.
    for (QAction *action : menu->actions()) {
        // disconnect returns true only when that connection existed, so only a Paste bound to
        // QLineEdit::paste is rewired.
        if (QObject::disconnect(action, &QAction::triggered, this, &QLineEdit::paste))
            connect(action, &QAction::triggered, this, &TNEdit::paste);
    }
    return menu;
}

void TNEdit::contextMenuEvent(QContextMenuEvent *event) {
    QMenu *menu = createContextMenu();
    // The popup does not block, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TNEdit::dropEvent(QDropEvent *event) {
    const auto decline = [&] {
        event->ignore();
        QDragLeaveEvent leave;   // takes away the drop caret
        QLineEdit::dragLeaveEvent(&leave);
    };
    const QString incoming = event->mimeData()->text().trimmed();
    // Text dragged inside the box itself is not moved about.
    if (isReadOnly() || incoming.isEmpty() || event->source() == this)
        return decline();
    const int at = cursorPositionAt(event->position().toPoint());
    // The check uses the caret under the drop point with no selection, because the drop inserts
    // there.
    if (!neditfilter::insertText({text(), at, 0}, incoming, props())) {
        refuse();
        return decline();
    }
    // The line edit gets a copy of the event that carries the trimmed text, so what is inserted is
    // exactly what was checked.
    QMimeData data;
    data.setText(incoming);
    QDropEvent drop(event->position(), event->possibleActions(), &data, event->buttons(),
                    event->modifiers());
    QLineEdit::dropEvent(&drop);
    // The outcome is copied back so the original event reports the same action and acceptance.
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

void TNEdit::mouseReleaseEvent(QMouseEvent *event) {
    // A middle click pastes the selection clipboard where the platform has one. deselect() first
    // makes the text go in at the caret instead of replacing a selection.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            insertGuarded(QGuiApplication::clipboard()->text(QClipboard::Selection).trimmed());
        }
        // Accepted even when read-only, so the line edit's own middle-click paste never runs.
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
