#pragma once
// A text field whose value goes into a fixed-width slot of a parameter string: it takes at most
// byteWidth CP932 bytes, never a control character or one without a CP932 form, and only the
// characters the field allows. A refused key beeps and types nothing; a pasted or dropped value
// that does not fit is refused whole (the text before it comes back, with a beep). Enter types
// nothing and is left to the window.
#include <QLineEdit>
#include <functional>

class ParaTextEdit : public QLineEdit {
    Q_OBJECT
public:
    using Allows = std::function<bool(QChar)>;

    // allows: nothing means every character with a CP932 form.
    ParaTextEdit(int byteWidth, Allows allows = {}, QWidget *parent = nullptr);

    // QApplication::beep() unless replaced.
    void setBeeper(std::function<void()> beeper) { beep_ = std::move(beeper); }
    // Filling: taken as it is, no signal.
    void setValue(const QString &text);

    // Whether the field may hold text.
    bool fits(const QString &text) const;

    // Characters of one CP932 byte (ASCII and half-width kana), for slots counted in characters.
    static bool singleByte(QChar c);

signals:
    // A change the field took, typed or pasted.
    void valueEdited(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void edited(const QString &text);

    int byteWidth_;
    Allows allows_;
    QString accepted_;
    std::function<void()> beep_;
};
