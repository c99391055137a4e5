#pragma once
// The item groups of the data-matching window: up to three data class items ("DK") on their
// page and up to three additional data ("SK") on the matching page, shown up to the chosen count.
#include "addins/DataMatch1300/dmcheck.h"

#include <QWidget>
#include <array>

class MatchItemGroup;
class QComboBox;

namespace datamatch {

// The count list and the three groups.
class ItemsBlock : public QWidget {
    Q_OBJECT
public:
    // countCaption: the label of the count list; nameBytes: per item.
    ItemsBlock(const QString &prefix, const QString &countCaption, const std::array<int, kItems> &nameBytes,
               QWidget *parent = nullptr);

    void fill(int count, const std::array<TItem, kItems> &items);
    int count() const;
    void read(std::array<TItem, kItems> &items) const;
    // Shows the groups 1 ... count and applies the type mode of each shown item.
    void showCount();
    QWidget *field(Spot spot, int index) const;

signals:
    void barcodeClicked(int index);
    void masterClicked(int index);

private:
    QComboBox *CnCB;
    std::array<MatchItemGroup *, kItems> groups_{};
};

} // namespace datamatch
