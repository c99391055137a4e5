#include "addins/ScanMatch1300/formparts.h"

#include "addins/ScanMatch1300/scanbarform.h"
#include "common/nedit.h"

#include <QApplication>

namespace scanmatch {

TNEdit *numberEdit(const QString &name, int maxValue, int minValue) {
    auto *edit = new TNEdit;
    edit->setObjectName(name);
    edit->setMaxDegits(int(QString::number(maxValue).size()));
    edit->setMinValue(minValue);
    edit->setMaxValue(maxValue);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(52);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &t) {
        if (t == u"0"_qs && edit->minValue() > 0)
            edit->clear();
    });
    return edit;
}

TNEdit *positionEdit(const QString &name) {
    TNEdit *edit = numberEdit(name, bardat::kAppended, 1);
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
