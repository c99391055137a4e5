#include "addins/DataMatch1300/dmitems.h"

#include "addins/DataMatch1300/dmwidgets.h"
#include "addins/common/paratextedit.h"
#include "common/nedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace datamatch {

namespace {

// Digit edits take 0 so that a typed "0" can be emptied.
TNEdit *digitEdit(const QString &name) {
    return numberEdit(name, 2, 0, kMatchDigits.standard);
}

// A digit edit whose text becomes "0" is emptied.
void emptyZero(TNEdit *edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        if (text == u"0"_qs)
            edit->clear();
    });
}

} // namespace

ItemGroup::ItemGroup(const QString &prefix, int n, int nameBytes, QWidget *parent)
    : QGroupBox(parent), NameSE(new ParaTextEdit(nameBytes)),
      TypeCB(listBox(prefix + u"TypeCB"_qs + QString::number(n), DataTypeList::seven().captions())),
      MaxNE(digitEdit(prefix + u"MaxNE"_qs + QString::number(n))),
      MinNE(digitEdit(prefix + u"MinNE"_qs + QString::number(n))),
      FontCB(listBox(prefix + u"FontCB"_qs + QString::number(n), {u"標準"_qs, u"横倍"_qs})),
      BarChk(new QCheckBox(u"バーコード使用"_qs)), BarBtn(new QPushButton(u"読取設定"_qs)),
      MstBtn(new QPushButton(u"マスター参照"_qs)) {
    const QString number = QString::number(n);
    setObjectName(prefix + u"Group"_qs + number);
    setTitle(number);
    NameSE->setObjectName(prefix + u"NameSE"_qs + number);
    BarChk->setObjectName(prefix + u"BarChk"_qs + number);
    BarBtn->setObjectName(prefix + u"BarBtn"_qs + number);
    MstBtn->setObjectName(prefix + u"MstBtn"_qs + number);
    BarBtn->setAutoDefault(false);
    MstBtn->setAutoDefault(false);
    BarBtn->setEnabled(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(u"項目名"_qs), 0, 0);
    grid->addWidget(NameSE, 0, 1, 1, 5);
    grid->addWidget(new QLabel(u"データ形式"_qs), 1, 0);
    grid->addWidget(TypeCB, 1, 1, 1, 2);
    grid->addWidget(new QLabel(u"データ表示"_qs), 1, 3);
    grid->addWidget(FontCB, 1, 4);
    grid->addWidget(new QLabel(u"入力桁数"_qs), 2, 0);
    auto *digits = new QHBoxLayout;
    digits->addWidget(new QLabel(u"最大"_qs));
    digits->addWidget(MaxNE);
    digits->addWidget(new QLabel(u"最小"_qs));
    digits->addWidget(MinNE);
    digits->addStretch();
    grid->addLayout(digits, 2, 1, 1, 2);
    grid->addWidget(BarChk, 3, 0, 1, 2);
    grid->addWidget(BarBtn, 3, 2);
    grid->addWidget(MstBtn, 3, 4);
    grid->setColumnStretch(5, 1);

    emptyZero(MaxNE);
    emptyZero(MinNE);
    connect(TypeCB, &QComboBox::activated, this, &ItemGroup::applyTypeMode);
    connect(FontCB, &QComboBox::activated, this, &ItemGroup::applyTypeMode);
    connect(MinNE, &QLineEdit::textEdited, this, &ItemGroup::fewestEdited);
    connect(BarChk, &QCheckBox::toggled, BarBtn, &QWidget::setEnabled);
    connect(BarBtn, &QPushButton::clicked, this, &ItemGroup::barcodeClicked);
    connect(MstBtn, &QPushButton::clicked, this, &ItemGroup::masterClicked);
}

void ItemGroup::fill(const TItem &item) {
    NameSE->setValue(item.name);
    TypeCB->setCurrentIndex(std::clamp(item.type, 0, TypeCB->count() - 1));
    FontCB->setCurrentIndex(item.wide ? 1 : 0);
    MaxNE->setText(item.most);
    MinNE->setText(item.fewest);
    BarChk->setChecked(item.barcode);
    BarBtn->setEnabled(item.barcode);
    applyTypeMode();
}

void ItemGroup::read(TItem &item) const {
    item.name = NameSE->text();
    item.type = std::max(0, TypeCB->currentIndex());
    item.wide = FontCB->currentIndex() == 1;
    item.most = MaxNE->text();
    item.fewest = MinNE->text();
    item.barcode = BarChk->isChecked();
}

void ItemGroup::applyTypeMode() {
    TItem item;
    read(item);
    datamatch::applyTypeMode(item);
    MaxNE->setText(item.most);
    MinNE->setText(item.fewest);
    const bool typed = DataTypeList::seven().typed(item.type);
    for (TNEdit *edit : {MaxNE, MinNE}) {
        edit->setEnabled(typed);
        edit->setMaxValue(kMatchDigits.limit(item.wide));
    }
    for (QWidget *w : {static_cast<QWidget *>(BarChk), static_cast<QWidget *>(BarBtn), static_cast<QWidget *>(MstBtn)})
        w->setVisible(typed);
}

// Fewer digits than the most: the most digits are copied in.
void ItemGroup::fewestEdited() {
    bool mostOk = false, fewestOk = false;
    const int most = MaxNE->text().toInt(&mostOk);
    const int fewest = MinNE->text().toInt(&fewestOk);
    if (mostOk && fewestOk && fewest > most)
        MinNE->setText(MaxNE->text());
}

QWidget *ItemGroup::field(Spot spot) const {
    switch (spot) {
    case Spot::Most: return MaxNE;
    case Spot::Fewest: return MinNE;
    case Spot::BarcodeBox: return BarChk;
    default: return NameSE;
    }
}

ItemsBlock::ItemsBlock(const QString &prefix, const QString &countCaption, const std::array<int, kItems> &nameBytes,
                       QWidget *parent)
    : QWidget(parent), CnCB(listBox(prefix + u"CnCB"_qs, {u"０"_qs, u"１"_qs, u"２"_qs, u"３"_qs})) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(countCaption));
    countRow->addWidget(CnCB);
    countRow->addStretch();
    layout->addLayout(countRow);
    for (int i = 0; i < kItems; ++i) {
        groups_[i] = new ItemGroup(prefix, i + 1, nameBytes[i]);
        layout->addWidget(groups_[i]);
        connect(groups_[i], &ItemGroup::barcodeClicked, this, [this, i] { emit barcodeClicked(i); });
        connect(groups_[i], &ItemGroup::masterClicked, this, [this, i] { emit masterClicked(i); });
    }
    layout->addStretch();
    connect(CnCB, &QComboBox::activated, this, &ItemsBlock::showCount);
}

void ItemsBlock::fill(int count, const std::array<TItem, kItems> &items) {
    CnCB->setCurrentIndex(std::clamp(count, 0, kItems));
    for (int i = 0; i < kItems; ++i)
        groups_[i]->fill(items[i]);
    showCount();
}

int ItemsBlock::count() const {
    return std::max(0, CnCB->currentIndex());
}

void ItemsBlock::read(std::array<TItem, kItems> &items) const {
    for (int i = 0; i < kItems; ++i)
        groups_[i]->read(items[i]);
}

void ItemsBlock::showCount() {
    for (int i = 0; i < kItems; ++i) {
        groups_[i]->setVisible(i < count());
        if (i < count())
            groups_[i]->applyTypeMode();
    }
}

QWidget *ItemsBlock::field(Spot spot, int index) const {
    return groups_[std::clamp(index, 0, kItems - 1)]->field(spot);
}

} // namespace datamatch
