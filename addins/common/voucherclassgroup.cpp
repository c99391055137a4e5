/*
 * A page widget for the voucher class setting. The "use" box shows or hides the group, the barcode
 * box enables the barcode-settings button, and that button's click leaves as barcodeClicked.
 * setting() reads the three values back and fill() writes them, including the visibility and
 * enabled state.
 */
#include "addins/common/voucherclassgroup.h"

#include "addins/common/paratextedit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

VoucherClassGroup::VoucherClassGroup(QWidget *parent)
    : QWidget(parent), DpNameSE(new ParaTextEdit(20)), DpBarBtn(new QPushButton(u"バーコード読取設定"_qs)),
      DpKubunChk(new QCheckBox(u"伝票区分を使用する"_qs)), group_(new QGroupBox(u"伝票区分"_qs)),
      DpBarChk(new QCheckBox(u"バーコード使用"_qs)) {
    DpNameSE->setObjectName(u"DpNameSE"_qs);
    DpBarBtn->setObjectName(u"DpBarBtn"_qs);
    DpKubunChk->setObjectName(u"DpKubunChk"_qs);
    DpBarChk->setObjectName(u"DpBarChk"_qs);
    DpNameSE->setFixedWidth(160);
    DpBarBtn->setAutoDefault(false);

    auto *barRow = new QHBoxLayout;
    barRow->addWidget(DpBarChk);
    barRow->addWidget(DpBarBtn);
    barRow->addStretch();
    auto *form = new QFormLayout(group_);
    form->addRow(u"項目名"_qs, DpNameSE);
    form->addRow(barRow);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DpKubunChk);
    layout->addWidget(group_);
    layout->addStretch();

    // Kept in step only through toggled, which fires only when the checked state actually changes.
    connect(DpKubunChk, &QCheckBox::toggled, group_, &QWidget::setVisible);
    connect(DpBarChk, &QCheckBox::toggled, DpBarBtn, &QWidget::setEnabled);
    connect(DpBarBtn, &QPushButton::clicked, this, &VoucherClassGroup::barcodeClicked);
    // The initial state comes from a default VoucherClassSetting, through the same path as a load.
    fill({});
}

VoucherClassSetting VoucherClassGroup::setting() const {
    return {DpKubunChk->isChecked(), DpNameSE->text(), DpBarChk->isChecked()};
}

void VoucherClassGroup::fill(const VoucherClassSetting &s) {
    DpKubunChk->setChecked(s.used);
    // Set explicitly because setChecked emits no toggled when the state is unchanged. An unchecked
    // box filled with used = false would otherwise leave the group visible.
    group_->setVisible(s.used);
    DpNameSE->setValue(s.name);
    DpBarChk->setChecked(s.barcode);
    DpBarBtn->setEnabled(s.barcode);
}
