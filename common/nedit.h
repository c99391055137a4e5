#pragma once
// TNEdit: the numeric edit box of every program. Keys go through the rules of neditfilter; a paste
// or drop is taken only when typing could have produced the resulting text. Text set by the
// program (setText) is not filtered. A refused key or paste shows what the box takes.
#include "common/neditfilter.h"
#include "common/ui/checkedlineedit.h"

#include <functional>

class QMenu;

class TNEdit : public CheckedLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool ZeroDisplay READ zeroDisplay WRITE setZeroDisplay)
    Q_PROPERTY(bool CanNegative READ canNegative WRITE setCanNegative)
    Q_PROPERTY(bool CanDot READ canDot WRITE setCanDot)
    Q_PROPERTY(int MaxDegits READ maxDegits WRITE setMaxDegits)
    Q_PROPERTY(int MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool AutoSelect READ autoSelect WRITE setAutoSelect)

public:
    explicit TNEdit(QWidget *parent = nullptr);

    bool zeroDisplay() const { return props_.ZeroDisplay; }
    void setZeroDisplay(bool on) { props_.ZeroDisplay = on; }
    bool canNegative() const { return props_.CanNegative; }
    void setCanNegative(bool on) { props_.CanNegative = on; }
    bool canDot() const { return props_.CanDot; }
    void setCanDot(bool on) { props_.CanDot = on; }
    int maxDegits() const { return props_.MaxDegits; }
    void setMaxDegits(int value);   // 1..12; anything else leaves the old value
    int maxValue() const { return props_.MaxValue; }
    void setMaxValue(int value);    // a negative value needs CanNegative set first
    int minValue() const { return props_.MinValue; }
    void setMinValue(int value);    // a negative value needs CanNegative set first
    bool autoSelect() const { return autoSelect_; }
    void setAutoSelect(bool on) { autoSelect_ = on; }

    // The properties as the key rules see them.
    NEditProps props() const;

    // The digits, range, sign and point the properties allow.
    QString allowedText() const override;

    // A context menu whose Paste goes through the same check as Ctrl+V.
    QMenu *createContextMenu();

public slots:
    // Both take the text only when typing could have produced the result; otherwise they beep.
    void paste();
    void insert(const QString &text);

signals:
    // Raised for every character key after the filter, with the key that is about to be typed; a
    // refused key arrives as the null character. A handler connected directly may clear or change
    // the key.
    void keyPress(QChar &key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The box's length stays at 12.
    using QLineEdit::setMaxLength;

    NEditState state() const;
    // Runs one character key through the filter, the form's handler and the typing. event is the
    // key event that carried it, or null for a character committed by an input method.
    void pressChar(QChar key, QKeyEvent *event);
    // Puts the filter's own change into the box as one edit (undoable, textEdited raised).
    void takeState(const NEditState &s);
    // Inserts incoming at the caret, replacing the selection, when the result is acceptable.
    void insertGuarded(const QString &incoming);

    NEditProps props_;
    bool autoSelect_ = true;
};
