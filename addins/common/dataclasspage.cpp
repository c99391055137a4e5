/*
 * A configurable form of the data class page: Options set the name width, type list, digit limits,
 * captions and whether date or time types fix the digits. User edits go through one handler that
 * reapplies the display rules and emits edited; setInput fills the controls under filling_ so that
 * nothing is reported. applyDisplay derives every visibility, enabled state and digit cap from the
 * controls' current values, so it runs after each change, after a fill and at construction. A
 * display change also brings both digit texts under the new limit.
 */
#include "addins/common/dataclasspage.h"

#include "addins/common/filenameedit.h"
#include "addins/common/formrows.h"
#include "addins/common/paratextedit.h"
#include "common/nedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace formrows;

namespace {
// The longest master file name the edit takes.
constexpr int kMasterFileChars = 12;
}

// The digit edits start capped at the standard limit until applyDisplay reads the display.
DataClassPage::DataClassPage(const Options &options, QWidget *parent)
    : QWidget(parent), options_(options), DKKubunChk(new QCheckBox(u"データ区分を使用する"_qs)),
      DKubunGB(new QGroupBox), DKNameSE(new ParaTextEdit(options.nameBytes)), DKTypeCB(new QComboBox),
      DKFontCB(new QComboBox), DKMaxNE(number(u"DKMaxNE"_qs, options.limits.standard)),
      DKMinNE(number(u"DKMinNE"_qs, options.limits.standard)), DKBarChk(new QCheckBox(u"バーコード使用"_qs)),
      DKBarBtn(button(u"DKBarBtn"_qs, u"バーコード読取設定"_qs)), DKMstChk(new QCheckBox(options.masterCaption)),
      DKMstPN(new QWidget), DKMstFileSE(new FileNameEdit(FileNameRules::ShortName, kMasterFileChars)),
      DKMstChkErr(new QCheckBox(options.masterErrCaption)) {
    DKKubunChk->setObjectName(u"DKKubunChk"_qs);
    DKNameSE->setObjectName(u"DKNameSE"_qs);
    DKTypeCB->setObjectName(u"DKTypeCB"_qs);
    // options.types is dereferenced here and in applyDisplay, so it must point to a list that
    // outlives the page.
    DKTypeCB->addItems(options.types->captions());
    DKFontCB->setObjectName(u"DKFontCB"_qs);
    DKFontCB->addItems({u"標準"_qs, u"横倍"_qs});
    DKBarChk->setObjectName(u"DKBarChk"_qs);
    DKMstChk->setObjectName(u"DKMstChk"_qs);
    DKMstFileSE->setObjectName(u"DKMstFileSE"_qs);
    DKMstChkErr->setObjectName(u"DKMstChkErr"_qs);

    auto *master = new QVBoxLayout(DKMstPN);
    master->setContentsMargins(16, 0, 0, 0);
    master->addWidget(row({text(options.masterFileCaption), DKMstFileSE}));
    master->addWidget(DKMstChkErr);

    auto *group = new QVBoxLayout(DKubunGB);
    group->addWidget(row({text(u"項目名"_qs), DKNameSE}));
    group->addWidget(row({text(u"データ形式"_qs), DKTypeCB}));
    group->addWidget(row({text(u"データ表示"_qs), DKFontCB}));
    group->addWidget(row({text(u"入力桁数"_qs), text(u"最大"_qs), DKMaxNE, text(u"最小"_qs), DKMinNE}));
    group->addWidget(row({DKBarChk, DKBarBtn}));
    group->addWidget(DKMstChk);
    group->addWidget(DKMstPN);
    group->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DKKubunChk);
    layout->addWidget(DKubunGB);
    layout->addStretch(1);

    // setChecked in setInput emits toggled, so without the filling_ guard a fill would be reported
    // as an edit.
    const auto userChange = [this] {
        if (filling_)
            return;
        applyDisplay();
        emit edited();
    };
    for (QCheckBox *box : {DKKubunChk, DKBarChk, DKMstChk, DKMstChkErr})
        connect(box, &QCheckBox::toggled, this, userChange);
    connect(DKTypeCB, &QComboBox::activated, this, userChange);
    // The display has its own handler because it also rewrites the digit texts.
    connect(DKFontCB, &QComboBox::activated, this, &DataClassPage::displayChanged);
    connect(DKNameSE, &ParaTextEdit::valueEdited, this, userChange);
    for (QLineEdit *edit : {static_cast<QLineEdit *>(DKMaxNE), static_cast<QLineEdit *>(DKMinNE),
                            static_cast<QLineEdit *>(DKMstFileSE)})
        connect(edit, &QLineEdit::textEdited, this, userChange);
    connect(DKBarBtn, &QPushButton::clicked, this, &DataClassPage::barcodeClicked);
    // Makes the visibility match the default controls before any input is set.
    applyDisplay();
}

void DataClassPage::setInput(const DataClassInput &in) {
    // While set, every change handler returns at once; applyDisplay then runs once with all values
    // in place.
    filling_ = true;
    DKKubunChk->setChecked(in.used);
    DKNameSE->setValue(in.name);
    // An index out of the list is pulled to its nearest end.
    DKTypeCB->setCurrentIndex(std::clamp(in.type, 0, DKTypeCB->count() - 1));
    DKFontCB->setCurrentIndex(in.wide ? 1 : 0);
    DKMaxNE->setText(in.most);
    DKMinNE->setText(in.fewest);
    DKBarChk->setChecked(in.barcode);
    DKMstChk->setChecked(in.master);
    DKMstFileSE->setText(in.masterFile);
    DKMstChkErr->setChecked(in.masterErr);
    applyDisplay();
    filling_ = false;
}

DataClassInput DataClassPage::input() const {
    // Positional, so the order must follow DataClassInput: used, name, type, wide, most, fewest,
    // barcode, master, file, error box.
    return {DKKubunChk->isChecked(), DKNameSE->text(), DKTypeCB->currentIndex(), DKFontCB->currentIndex() == 1,
            DKMaxNE->text(),         DKMinNE->text(),  DKBarChk->isChecked(),    DKMstChk->isChecked(),
            DKMstFileSE->text(),     DKMstChkErr->isChecked()};
}

QWidget *DataClassPage::field(dataclass::Field f) const {
    switch (f) {
    case dataclass::Field::Name: return DKNameSE;
    case dataclass::Field::Most: return DKMaxNE;
    case dataclass::Field::Fewest: return DKMinNE;
    case dataclass::Field::Barcode: return DKBarBtn;
    case dataclass::Field::MasterFile: return DKMstFileSE;
    }
    // Any field outside the switch focuses the used box.
    return DKKubunChk;
}

// The display sets the digits' limit and brings both values under it.
void DataClassPage::displayChanged() {
    if (filling_)
        return;
    const bool wide = DKFontCB->currentIndex() == 1;
    // setText emits no textEdited, so the change is reported through the edited signal below.
    const auto digits = options_.limits.clamp(wide, {DKMaxNE->text(), DKMinNE->text()});
    DKMaxNE->setText(digits.most);
    DKMinNE->setText(digits.fewest);
    applyDisplay();
    emit edited();
}

// A date or time type fixes the digits and has no barcode or master, where the program says so;
// their settings are kept.
void DataClassPage::applyDisplay() {
    // Hiding the group keeps its values; input still returns them.
    DKubunGB->setVisible(DKKubunChk->isChecked());
    const int limit = options_.limits.limit(DKFontCB->currentIndex() == 1);
    DKMaxNE->setMaxValue(limit);
    DKMinNE->setMaxValue(limit);
    const int type = DKTypeCB->currentIndex();
    // With typeFixesDigits off every type counts as typed, so the type changes nothing on the
    // page.
    const bool typed = !options_.typeFixesDigits || options_.types->typed(type);
    DKMaxNE->setEnabled(typed);
    DKMinNE->setEnabled(typed);
    if (!typed) {
        const QString fixed = QString::number(options_.types->at(type).fixedDigits);
        DKMaxNE->setText(fixed);
        DKMinNE->setText(fixed);
    }
    DKBarChk->setVisible(typed);
    DKBarBtn->setVisible(typed);
    // Re-read on each call, as setInput's toggled signals return early while filling.
    DKBarBtn->setEnabled(DKBarChk->isChecked());
    DKMstChk->setVisible(typed);
    // The master panel shows only for a typed type whose master box is checked.
    DKMstPN->setVisible(typed && DKMstChk->isChecked());
}
