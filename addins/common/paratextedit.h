#pragma once
// A text field whose value goes into a fixed-width slot of a parameter string: it takes at most
// byteWidth CP932 bytes, never a control character or one without a CP932 form, and only the
// characters the field allows. A refused key types nothing; a pasted or dropped value that does
// not fit is refused whole (the text before it comes back). Each refusal beeps and shows what the
// field takes. Enter types nothing and is left to the window.
#include "common/ui/checkedlineedit.h"

#include <functional>

class ParaTextEdit : public CheckedLineEdit {
    Q_OBJECT
public:
    using Allows = std::function<bool(QChar)>;

    // allows: nothing means every character with a CP932 form. allowed: what the hint says the
    // field takes; by default its width in half- and full-width characters.
    ParaTextEdit(int byteWidth, Allows allows = {}, const QString &allowed = {}, QWidget *parent = nullptr);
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
};
