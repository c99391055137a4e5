/*
 * Builds the numeric edits used on the scan matching windows. numberEdit sets up a shared formrows
 * number edit of fixed width. positionEdit adds a key filter that asks barform whether the text a
 * typed digit would produce is an allowed position, and refuses the digit with a beep when it is
 * not.
 */
#include "addins/ScanMatch1300/formparts.h"

#include "addins/ScanMatch1300/scanbarform.h"
#include "addins/common/formrows.h"
#include "common/nedit.h"

#include <QApplication>

namespace scanmatch {

TNEdit *numberEdit(const QString &name, int maxValue, int minValue) {
    return formrows::number(name, {.maxValue = maxValue,
                                   .minValue = minValue,
                                   .width = 52,
                                   .zero = minValue > 0 ? formrows::ZeroEmptied : formrows::ZeroKept});
}

TNEdit *positionEdit(const QString &name) {
    TNEdit *edit = numberEdit(name, bardat::kAppended, 1);
    // Direct connection lets the handler clear key before the edit inserts it. With a selection,
    // the digit would replace text rather than be inserted at the cursor, so the proposed text is
    // not judged then.
    QObject::connect(edit, &TNEdit::keyPress, edit, [edit](QChar &key) {
        if (!key.isDigit() || edit->hasSelectedText())
            return;
        QString proposed = edit->text();
        proposed.insert(edit->cursorPosition(), key);
        if (!barform::positionAllowed(barVariant(), proposed)) {
            key = QChar();
            QApplication::beep();
        }
    }, Qt::DirectConnection);
    return edit;
}

} // namespace scanmatch
