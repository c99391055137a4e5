/*
 * A fixed-size dialog that lists the given names and returns the index of the one chosen for
 * deletion. Delete closes it with accept only when a line is picked. Cancel rejects it and leaves
 * the result at -1.
 */
#include "manager/editor/delname.h"

#include "common/ui/fonts.h"
#include "manager/editor/editwidgets.h"

#include <QListWidget>
#include <QPushButton>

TDelNameForm::TDelNameForm(const QString &caption, const QStringList &names, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDelNameForm"));
    setWindowTitle(caption);
    setFont(ui::japaneseFont(9));
    setFixedSize(240, 250);

    DelList = new QListWidget(this);
    DelList->setObjectName(QStringLiteral("DelList"));
    DelList->setGeometry(10, 10, 220, 196);
    DelList->addItems(names);
    CancelBtn = editui::button(this, QStringLiteral("CancelBtn"), QStringLiteral("キャンセル"), {48, 214, 88, 26});
    DelBtn = editui::button(this, QStringLiteral("DelBtn"), QStringLiteral("削除"), {142, 214, 88, 26});
    connect(DelBtn, &QPushButton::clicked, this, &TDelNameForm::DelBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDelNameForm::reject);
}

void TDelNameForm::DelBtnClick() {
    // A list can have a current row with nothing selected, so both are required. Otherwise the
    // click does nothing and the dialog stays open.
    if (DelList->currentRow() < 0 || DelList->selectedItems().isEmpty())
        return;
    // Stored before accept so the caller can read selected() once exec returns.
    selected_ = DelList->currentRow();
    accept();
}
