/*
 * Builds the widgets and layouts the settings windows are assembled from. Rows pack widgets from
 * the left with a trailing stretch, and button rows pack them from the right behind a leading
 * stretch. number turns a NumberShape into the NEditProps that ui::numberEdit takes, and can clear
 * a typed lone zero. Every push button made here, or passed through buttonRow, has auto-default
 * switched off, so Enter never presses it.
 */
#include "addins/common/formrows.h"

#include "common/nedit.h"
#include "common/ui/combokeys.h"
#include "common/ui/numberedit.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace formrows {

QHBoxLayout *rowLayout(std::initializer_list<QWidget *> widgets) {
    auto *layout = new QHBoxLayout;
    for (QWidget *item : widgets)
        layout->addWidget(item);
    layout->addStretch();
    return layout;
}

QWidget *row(std::initializer_list<QWidget *> widgets) {
    auto *w = new QWidget;
    QHBoxLayout *layout = rowLayout(widgets);
    layout->setContentsMargins(0, 0, 0, 0);
    w->setLayout(layout);
    return w;
}

QLabel *text(const QString &s) {
    return new QLabel(s);
}

TNEdit *number(const QString &objectName, const NumberShape &shape) {
    NEditProps props;
    // With digits 0, the width comes from the decimal text of maxValue; for example, maxValue 3500
    // gives "3500", which is 4 digits.
    props.MaxDegits = shape.digits > 0 ? shape.digits : int(QString::number(shape.maxValue).size());
    props.MaxValue = shape.maxValue;
    props.MinValue = shape.minValue;
    TNEdit *edit = ui::numberEdit(objectName, props);
    edit->setFixedWidth(shape.width);
    if (shape.zero == ZeroEmptied)
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &t) {
        if (t == u"0"_qs)
            edit->clear();
    });
    return edit;
}

TNEdit *number(const QString &objectName, int maxValue, Zero zero) {
    return number(objectName, NumberShape{.maxValue = maxValue, .zero = zero});
}

QComboBox *listBox(const QString &name, const QStringList &items, ListKeys keys) {
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(items);
    if (keys == ListKeys::Ignored)
        ui::comboTakesNoKeys(combo);
    return combo;
}

QPushButton *button(const QString &objectName, const QString &caption) {
    auto *b = new QPushButton(caption);
    b->setObjectName(objectName);
    // Without this, a focused button would become the dialog's default and take Enter.
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons) {
    auto *row = new QHBoxLayout;
    // The stretch comes before the buttons so they sit at the right.
    row->addStretch();
    for (QPushButton *b : buttons) {
        // Set again here because buttons may come from elsewhere, such as the plain "取消" button
        // made in confirmButtons.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    return row;
}

QHBoxLayout *confirmButtons(QDialog *dialog, QPushButton **confirm) {
    *confirm = button(u"EndBtn"_qs, u"確定"_qs);
    auto *cancel = new QPushButton(u"取消"_qs);
    // Only "取消" is connected here; the confirm button is handed back through confirm for the
    // caller to wire up.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttonRow({*confirm, cancel});
}

int typedNumber(const QString &text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    // Empty or non-numeric text gives 0, so "" and "12a" both read as 0, while "007" reads as 7.
    return ok ? n : 0;
}

} // namespace formrows
