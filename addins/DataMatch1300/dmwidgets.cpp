#include "addins/DataMatch1300/dmwidgets.h"

#include "common/nedit.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace datamatch {

QComboBox *listBox(const QString &name, const QStringList &items) {
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(items);
    return combo;
}

TNEdit *numberEdit(const QString &name, int digits, int minValue, int maxValue) {
    auto *edit = new TNEdit;
    edit->setObjectName(name);
    edit->setMaxDegits(digits);
    edit->setMinValue(minValue);
    edit->setMaxValue(maxValue);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(digits * 12 + 16);
    return edit;
}

QHBoxLayout *confirmButtons(QDialog *dialog, QPushButton **confirm) {
    auto *EndBtn = new QPushButton(u"確定"_qs);
    auto *CancelBtn = new QPushButton(u"取消"_qs);
    EndBtn->setObjectName(u"EndBtn"_qs);
    EndBtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);
    QObject::connect(CancelBtn, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(EndBtn);
    buttons->addWidget(CancelBtn);
    *confirm = EndBtn;
    return buttons;
}

} // namespace datamatch
