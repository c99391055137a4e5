/*
 * Builds one data item group of the matching pages. The constructor names each control from the
 * prefix and item number, lays them out in a grid and connects their signals. fill loads an item
 * with filling_ set, so no edited() is emitted, and input() reads the controls back. applyTypeMode
 * runs after fill and after every type or display choice: it rewrites the digits through
 * matchTypeDigits and sets which dependent controls are enabled or shown. The barcode and master
 * buttons only pass their clicks on as signals.
 */
#include "addins/common/matchitemgroup.h"

#include "addins/common/formrows.h"
#include "addins/common/paratextedit.h"
#include "common/nedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

#include <algorithm>

using namespace formrows;

namespace {

// A typed "0" is emptied, so the check asks for the digits.
TNEdit *digitEdit(const QString &name) {
    // The maximum starts at the standard match digit limit; applyTypeMode later resets it through
    // setMaxValue for the chosen display.
    return number(name, {.maxValue = kMatchDigits.standard, .digits = 2, .width = 52, .zero = ZeroEmptied});
}

} // namespace

// Every control name is prefix, control name and n; for example, prefix "Mt" and n 2 give
// "MtTypeCB2" and "MtMaxNE2".
MatchItemGroup::MatchItemGroup(const Options &options, QWidget *parent)
    : QGroupBox(options.title, parent), NameSE(new ParaTextEdit(options.nameBytes)),
      TypeCB(listBox(options.prefix + u"TypeCB"_qs + QString::number(options.n), DataTypeList::seven().captions(), ListKeys::Typed)),
      FontCB(listBox(options.prefix + u"FontCB"_qs + QString::number(options.n), {u"標準"_qs, u"横倍"_qs}, ListKeys::Typed)),
      MaxNE(digitEdit(options.prefix + u"MaxNE"_qs + QString::number(options.n))),
      MinNE(digitEdit(options.prefix + u"MinNE"_qs + QString::number(options.n))),
      BarChk(new QCheckBox(options.barcodeCaption)),
      BarBtn(button(options.prefix + u"BarBtn"_qs + QString::number(options.n), u"読取設定"_qs)),
      MstBtn(button(options.prefix + u"MstBtn"_qs + QString::number(options.n), options.masterCaption)) {
    const QString n = QString::number(options.n);
    setObjectName(options.prefix + u"Group"_qs + n);
    NameSE->setObjectName(options.prefix + u"NameSE"_qs + n);
    BarChk->setObjectName(options.prefix + u"BarChk"_qs + n);
    // The barcode settings button starts disabled. Only a checked barcode box enables it, either
    // in the toggled handler or in fill.
    BarBtn->setEnabled(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(text(u"項目名"_qs), 0, 0);
    grid->addWidget(NameSE, 0, 1, 1, 3);
    grid->addWidget(text(u"データ形式"_qs), 1, 0);
    grid->addWidget(TypeCB, 1, 1);
    grid->addWidget(text(u"データ表示"_qs), 1, 2);
    grid->addWidget(FontCB, 1, 3);
    grid->addWidget(text(u"入力桁数"_qs), 2, 0);
    grid->addWidget(row({text(u"最大"_qs), MaxNE, text(u"最小"_qs), MinNE}), 2, 1);
    grid->addWidget(row({BarChk, BarBtn}), 3, 0, 1, 2);
    grid->addWidget(MstBtn, 3, 2, 1, 2);
    // Column 4 holds nothing and takes the spare width, so the controls stay packed to the left.
    grid->setColumnStretch(4, 1);

    // Every user change goes through this lambda. setChecked in fill emits toggled, and filling_
    // keeps that from being reported as an edit.
    const auto userChange = [this] {
        if (!filling_)
            emit edited();
    };
    connect(NameSE, &ParaTextEdit::valueEdited, this, userChange);
    for (TNEdit *edit : {MaxNE, MinNE})
        connect(edit, &QLineEdit::textEdited, this, userChange);
    // This is connected after the userChange connection, so edited() is emitted for the typed text
    // before fewestEdited may replace it. The replacement uses setText, which does not emit
    // textEdited, so it reports nothing itself.
    connect(MinNE, &QLineEdit::textEdited, this, &MatchItemGroup::fewestEdited);
    // activated fires only on a user choice, not on setCurrentIndex, so this handler follows user
    // picks only; fill calls applyTypeMode itself.
    for (QComboBox *list : {TypeCB, FontCB})
        connect(list, &QComboBox::activated, this, [this, userChange] {
            applyTypeMode();
            userChange();
        });
    connect(BarChk, &QCheckBox::toggled, this, [this, userChange](bool on) {
        BarBtn->setEnabled(on);
        userChange();
    });
    connect(BarBtn, &QPushButton::clicked, this, &MatchItemGroup::barcodeClicked);
    connect(MstBtn, &QPushButton::clicked, this, &MatchItemGroup::masterClicked);
}

void MatchItemGroup::fill(const MatchItemInput &item) {
    filling_ = true;
    NameSE->setValue(item.name);
    // A stored type past the last entry becomes the last entry, and a negative one becomes the
    // first.
    TypeCB->setCurrentIndex(std::clamp(item.type, 0, TypeCB->count() - 1));
    FontCB->setCurrentIndex(item.wide ? 1 : 0);
    MaxNE->setText(item.digits.most);
    MinNE->setText(item.digits.fewest);
    BarChk->setChecked(item.barcode);
    BarBtn->setEnabled(item.barcode);
    // This runs last so the digits, limits and visibility follow the loaded type and display. It
    // may overwrite the digits set just above.
    applyTypeMode();
    filling_ = false;
}

MatchItemInput MatchItemGroup::input() const {
    // currentIndex is -1 on an empty list; max keeps the type at 0 then.
    return {NameSE->text(), std::max(0, TypeCB->currentIndex()), FontCB->currentIndex() == 1,
            {MaxNE->text(), MinNE->text()}, BarChk->isChecked()};
}

void MatchItemGroup::applyTypeMode() {
    const MatchItemInput item = input();
    // The current digits go in so matchTypeDigits can keep or replace them for the type; the
    // result is written back to both edits.
    const DigitLimits::Digits digits = matchTypeDigits(item.type, item.wide, item.digits);
    MaxNE->setText(digits.most);
    MinNE->setText(digits.fewest);
    const bool typed = DataTypeList::seven().typed(item.type);
    for (TNEdit *edit : {MaxNE, MinNE}) {
        edit->setEnabled(typed);
        // The limit depends only on the display: the wide choice passes true to
        // kMatchDigits.limit.
        edit->setMaxValue(kMatchDigits.limit(item.wide));
    }
    // The casts give the initializer list a single element type.
    for (QWidget *w : {static_cast<QWidget *>(BarChk), static_cast<QWidget *>(BarBtn), static_cast<QWidget *>(MstBtn)})
        w->setVisible(typed);
}

// More fewest digits than the most takes the most.
void MatchItemGroup::fewestEdited() {
    // Both texts must parse for a correction. For example, most 8 and fewest 12 sets fewest to 8,
    // but an empty most (a typed 0 is emptied) with fewest 12 changes nothing.
    bool mostOk = false, fewestOk = false;
    const int most = MaxNE->text().toInt(&mostOk);
    const int fewest = MinNE->text().toInt(&fewestOk);
    if (mostOk && fewestOk && fewest > most)
        MinNE->setText(MaxNE->text());
}

QWidget *MatchItemGroup::field(Field f) const {
    switch (f) {
    case Field::Most: return MaxNE;
    case Field::Fewest: return MinNE;
    case Field::BarcodeBox: return BarChk;
    case Field::Master: return MstBtn;
    // Name leaves the switch for the shared return, which also covers a value outside the
    // enumerators.
    case Field::Name: break;
    }
    return NameSE;
}
