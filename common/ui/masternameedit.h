#pragma once
// A line edit for a master file name on the terminal. Each typed key goes through the name rules
// (a refused key is refused with the field's hint, letters are upper-cased, Enter types nothing); a
// text typing could not have produced (a paste, a refused extension at the last key) goes back to
// the last accepted text with the caret one place left of where it was, and is refused.
#include "common/mastername.h"
#include "common/ui/checkedlineedit.h"

class MasterNameEdit : public CheckedLineEdit {
    Q_OBJECT
public:
    MasterNameEdit(mastername::Chars chars, QWidget *parent);

    // Shows name (upper-cased) when it is valid, else an empty field; sends no signal.
    void setName(const QString &name);

signals:
    // The user changed the name; text is the accepted text.
    void nameEdited(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void takeText(const QString &text);

    mastername::Chars chars_;
    QString lastGood_;
};
