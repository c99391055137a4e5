/*
 * Edits a copy of an item-master record in a dialog whose file name rules, width, cancel text,
 * key-check box and change reporting come from a DMasterVariant. The constructor fills the fields
 * from the record and then connects the edit tracking. EndBtnClick validates with checkMstInput;
 * on success it stores mstFromInput in its own copy, sets Change and accepts. The caller then
 * reads record() and Change.
 */
#include "addins/common/setdmaster.h"

#include "addins/common/filenameedit.h"
#include "common/nedit.h"
#include "common/ui/messages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Used by data matching: 12-character short names, the key check always shown, and Change is true
// on every confirm.
DMasterVariant DMasterVariant::dataMatch() {
    return {12, FileNameRules::ShortName, u"取消"_qs, true, true};
}

// Used by scan matching: 15-character display-master names, the key check shown at the caller's
// choice, and Change only after an edit.
DMasterVariant DMasterVariant::scanMatch(bool showKeyCheck) {
    return {15, FileNameRules::DisplayMaster, u"キャンセル"_qs, showKeyCheck, false};
}

namespace {

// A field number from 1 to 25, at most two digits, right-aligned in 40 pixels.
TNEdit *fieldNumberEdit(const QString &name) {
    auto *edit = new TNEdit;
    edit->setObjectName(name);
    edit->setMaxDegits(2);
    edit->setMinValue(1);
    edit->setMaxValue(25);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(40);
    return edit;
}

} // namespace

TSetDMasterForm::TSetDMasterForm(const DMasterVariant &variant, const addin::TMstDat &record, const QString &caption,
                                 QWidget *parent)
    : QDialog(parent), changeOnEveryConfirm_(variant.changeOnEveryConfirm), record_(record), MstFileSE(new FileNameEdit(variant.rules, variant.fileChars)),
      KeyFldNE(fieldNumberEdit(u"KeyFldNE"_qs)), DspFldNE(fieldNumberEdit(u"DspFldNE"_qs)),
      KeyExistChk(new QCheckBox(u"検索データが存在しない場合エラー"_qs)) {
    setWindowTitle(caption);
    MstFileSE->setObjectName(u"MstFileSE"_qs);
    KeyExistChk->setObjectName(u"KeyExistChk"_qs);
    auto *EndBtn = new QPushButton(u"確定"_qs);
    auto *CancelBtn = new QPushButton(variant.cancelText);
    EndBtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(u"マスターファイル"_qs, MstFileSE);
    form->addRow(u"検索キーフィールドNo"_qs, KeyFldNE);
    form->addRow(u"表示データフィールドNo"_qs, DspFldNE);
    form->addRow(KeyExistChk);
    KeyExistChk->setVisible(variant.showKeyCheck);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(EndBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    MstFileSE->setText(record.FName);
    KeyFldNE->setText(QString::number(record.KeyFld));
    DspFldNE->setText(QString::number(record.DspFld));
    // Only the character '1' checks the box; any other stored value leaves it unchecked.
    KeyExistChk->setChecked(record.KeyChk == '1');

    const auto edited = [this] { edited_ = true; };
    for (QLineEdit *edit : {static_cast<QLineEdit *>(MstFileSE), static_cast<QLineEdit *>(KeyFldNE),
                            static_cast<QLineEdit *>(DspFldNE)})
        connect(edit, &QLineEdit::textEdited, this, edited);
    connect(KeyExistChk, &QCheckBox::toggled, this, edited);
    connect(EndBtn, &QPushButton::clicked, this, &TSetDMasterForm::EndBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TSetDMasterForm::EndBtnClick() {
    const MstInput in{MstFileSE->text(), KeyFldNE->text(), DspFldNE->text(), KeyExistChk->isChecked()};
    if (const auto problem = checkMstInput(in)) {
        (problem->field == MstField::KeyFld ? KeyFldNE : DspFldNE)->setFocus();
        Messages::current()->show(this, u"入力エラー"_qs, problem->text, MsgIcon::Warning);
        return;
    }
    record_ = mstFromInput(in);
    // With the data-match variant, Change is true even with nothing edited. With the scan-match
    // variant, it is true only if a field was typed in or the box was toggled.
    Change = changeOnEveryConfirm_ || edited_;
    accept();
}
