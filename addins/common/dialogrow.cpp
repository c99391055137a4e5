/*
 * Small builders for dialog layouts: a left-packed row widget, a combo box filled with items, and
 * a right-packed row of buttons.
 */
#include "addins/common/dialogrow.h"

#include "common/ui/combokeys.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace addinui {

QWidget *rowOf(std::initializer_list<QWidget *> widgets) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    // The trailing stretch keeps the widgets at the left.
    layout->addStretch();
    return row;
}

QComboBox *listBox(const QString &name, const QStringList &items) {
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(items);
    // Per its header, the list then types nothing and Enter passes on to the dialog.
    ui::comboTakesNoKeys(combo);
    return combo;
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons) {
    auto *row = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right.
    row->addStretch();
    for (QPushButton *b : buttons) {
        // So Enter never presses one of them as the dialog's default.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    return row;
}

} // namespace addinui
