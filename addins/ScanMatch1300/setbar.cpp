/*
 * Runs the barcode condition dialog over a copy of one item's alternatives. The list sets how many
 * alternatives apply; showGroups hides the groups past that count. Each group's button opens the
 * reading dialog for its alternative and refreshes that group's summary. Any user change enables
 * "確定", which accepts the dialog so the caller can take bars().
 */
#include "addins/ScanMatch1300/setbar.h"

#include "addins/ScanMatch1300/setbarcode.h"
#include "addins/common/formrows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace scanmatch {

TSetBarForm::TSetBarForm(const BarSet &bars, const QString &captionStart, QWidget *parent)
    : QDialog(parent), bars_(bars), BarCnCB(formrows::listBox(u"BarCnCB"_qs, {u"設定Ａ"_qs, u"設定Ａ or 設定Ｂ"_qs, u"設定Ａ or 設定Ｂ or 設定Ｃ"_qs})), EndBtn(new QPushButton(u"確定"_qs)) {
    setObjectName(u"TSetBarForm"_qs);
    setWindowTitle(captionStart + u" バーコード読取設定 (VAZ-1300)"_qs);
    // The list index is the mode clamped to 1-3 minus one; bars_.mode itself is not changed here.
    BarCnCB->setCurrentIndex(std::clamp(bars_.mode, 1, kAlternatives) - 1);

    auto *layout = new QVBoxLayout(this);
    auto *count = new QHBoxLayout;
    count->addWidget(new QLabel(u"バーコード読取設定"_qs));
    count->addWidget(BarCnCB);
    count->addStretch();
    layout->addLayout(count);
    for (int i = 0; i < kAlternatives; ++i) {
        // Captions use full-width Ａ-Ｃ, while object names use ASCII A-C.
        groups_[i] = new QGroupBox(u"設定"_qs + QChar(u'Ａ' + i));
        summaries_[i] = new QLabel(barSummary(bars_.alt[i]));
        summaries_[i]->setObjectName(u"Summary"_qs + QChar(u'A' + i));
        summaries_[i]->setMinimumWidth(360);
        summaries_[i]->setFrameShape(QFrame::StyledPanel);
        auto *set = new QPushButton(u"設定"_qs);
        set->setObjectName(u"SetBtn"_qs + QChar(u'A' + i));
        set->setAutoDefault(false);
        auto *row = new QHBoxLayout(groups_[i]);
        row->addWidget(summaries_[i], 1);
        row->addWidget(set, 0, Qt::AlignTop);
        layout->addWidget(groups_[i]);
        // i is captured by value, so each button opens its own alternative.
        connect(set, &QPushButton::clicked, this, [this, i] { SetBtnClick(i); });
    }
    auto *CancelBtn = new QPushButton(u"キャンセル"_qs);
    EndBtn->setObjectName(u"EndBtn"_qs);
    // Stays disabled until changed() runs, so closing without edits cannot accept.
    EndBtn->setEnabled(false);
    layout->addLayout(formrows::buttonRow({EndBtn, CancelBtn}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires only on a user choice, so the setCurrentIndex call above does not count as a
    // change.
    connect(BarCnCB, &QComboBox::activated, this, [this](int index) {
        bars_.mode = index + 1;
        showGroups();
        changed();
    });
    connect(EndBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    showGroups();
}

void TSetBarForm::SetBtnClick(int alternative) {
    TSetBarCodeForm dialog(alternative, bars_.alt[alternative], this);
    // The summary is rebuilt from the stored alternative only when the reading dialog was accepted
    // and reports a change.
    if (dialog.exec() == QDialog::Accepted && dialog.ChangeFlag) {
        summaries_[alternative]->setText(barSummary(bars_.alt[alternative]));
        changed();
    }
}

void TSetBarForm::showGroups() {
    // Hidden groups keep their settings, so raising the count again shows them unchanged.
    for (int i = 0; i < kAlternatives; ++i)
        groups_[i]->setVisible(i < bars_.mode);
}

void TSetBarForm::changed() {
    EndBtn->setEnabled(true);
}

} // namespace scanmatch
