#pragma once
// The base of every text field that filters what is typed into it: a refusal (a key the field does
// not take, or a change it puts back) beeps and shows, beside the field, which characters and
// lengths the field takes, so that a swallowed key is never a mystery. The hint goes when the field
// takes a change, loses the focus, or after a few seconds. Enter types nothing in these fields.
#include <QLineEdit>
#include <QTimer>

#include <functional>

class QLabel;

class CheckedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CheckedLineEdit(QWidget *parent = nullptr);

    // The warning beep; QApplication::beep() unless replaced (an empty function restores it).
    void setBeeper(std::function<void()> beeper);

    // What the field takes, as the hint says it ("半角英数字8文字まで"); also the field's tool tip.
    void setAllowedText(const QString &text);
    virtual QString allowedText() const;

    // The hint shown beside the field at a refusal; null until the first one.
    QLabel *refusalHint() const { return hint_; }

protected:
    // Beeps and shows the hint.
    void refuse();
    // The hint alone, for a refusal that has beeped already.
    void showHint();
    // Puts text back without a signal, with the caret at caret, and refuses.
    void putBack(const QString &text, int caret);
    // A change the field took: the hint goes.
    void taken();
    // Enter and Return: left to the window.
    static bool isEnter(const QKeyEvent *event);
    // The one printable character the key types, or a null character for an editing key, a
    // shortcut or several characters at once.
    static QChar typedChar(const QKeyEvent *event);

    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void hideHint();

    std::function<void()> beeper_;
    QString allowed_;
    QLabel *hint_ = nullptr;
    QTimer hintTimer_;
};
