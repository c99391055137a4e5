#pragma once
// A line edit for a master file name on the terminal. Each typed key goes through the name rules
// (a refused key beeps, letters are upper-cased, Enter types nothing); a text typing could not
// have produced (a paste, a refused extension at the last key) goes back to the last accepted
// text with the caret one place left of where it was, and beeps.
#include "common/mastername.h"

#include <QLineEdit>

#include <functional>

class MasterNameEdit : public QLineEdit {
    Q_OBJECT
public:
    MasterNameEdit(mastername::Chars chars, QWidget *parent);

    // The warning beep; QApplication::beep() unless replaced.
    void setBeeper(std::function<void()> beeper) { beeper_ = std::move(beeper); }
    // Shows name (upper-cased) when it is valid, else an empty field; sends no signal.
    void setName(const QString &name);

signals:
    // The user changed the name; text is the accepted text.
    void nameEdited(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void takeText(const QString &text);
    void beep();

    mastername::Chars chars_;
    QString lastGood_;
    std::function<void()> beeper_;
};
