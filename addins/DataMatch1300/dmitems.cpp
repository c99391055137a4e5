/*
 * Shows either the data class items or the additional data: a count list from 0 to 3 above three
 * MatchItemGroup boxes. fill loads the count and the items, and read copies the edits back.
 * showCount shows only the first count groups. Barcode and master clicks are passed on with the
 * item index, and field maps a problem's Spot to the edit to focus.
 */
#include "addins/DataMatch1300/dmitems.h"

#include "addins/DataMatch1300/dmwidgets.h"
#include "addins/common/matchitemgroup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace datamatch {

namespace {

MatchItemInput inputOf(const TItem &item) {
    return {item.name, item.type, item.wide, {item.most, item.fewest}, item.barcode};
}

} // namespace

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
        groups_[i] = new MatchItemGroup({.prefix = prefix,
                                         .n = i + 1,
                                         .nameBytes = nameBytes[i],
                                         .title = QString::number(i + 1),
                                         .barcodeCaption = u"バーコード使用"_qs,
                                         .masterCaption = u"マスター参照"_qs});
        layout->addWidget(groups_[i]);
        // The index is captured so each group's click reports its own item.
        connect(groups_[i], &MatchItemGroup::barcodeClicked, this, [this, i] { emit barcodeClicked(i); });
        connect(groups_[i], &MatchItemGroup::masterClicked, this, [this, i] { emit masterClicked(i); });
    }
    layout->addStretch();
    // activated fires only on a user choice, so fill calls showCount itself.
    connect(CnCB, &QComboBox::activated, this, &ItemsBlock::showCount);
}

void ItemsBlock::fill(int count, const std::array<TItem, kItems> &items) {
    CnCB->setCurrentIndex(std::clamp(count, 0, kItems));
    for (int i = 0; i < kItems; ++i)
        groups_[i]->fill(inputOf(items[i]));
    showCount();
}

int ItemsBlock::count() const {
    // An index of -1 (no selection) counts as no items.
    return std::max(0, CnCB->currentIndex());
}

void ItemsBlock::read(std::array<TItem, kItems> &items) const {
    // The barcode and master records stay as they are.
    for (int i = 0; i < kItems; ++i) {
        const MatchItemInput in = groups_[i]->input();
        TItem &item = items[i];
        item.name = in.name;
        item.type = in.type;
        item.wide = in.wide;
        item.most = in.digits.most;
        item.fewest = in.digits.fewest;
        item.barcode = in.barcode;
    }
}

void ItemsBlock::showCount() {
    for (int i = 0; i < kItems; ++i) {
        groups_[i]->setVisible(i < count());
        // Type rules are applied only to the groups that are shown.
        if (i < count())
            groups_[i]->applyTypeMode();
    }
}

QWidget *ItemsBlock::field(Spot spot, int index) const {
    // The index is clamped so that a stray index cannot read outside groups_.
    const MatchItemGroup *group = groups_[std::clamp(index, 0, kItems - 1)];
    switch (spot) {
    case Spot::Most: return group->field(MatchItemGroup::Field::Most);
    case Spot::Fewest: return group->field(MatchItemGroup::Field::Fewest);
    case Spot::BarcodeBox: return group->field(MatchItemGroup::Field::BarcodeBox);
    // Spot::Name and any spot that does not belong to an item focus the name edit.
    default: return group->field(MatchItemGroup::Field::Name);
    }
}

} // namespace datamatch
