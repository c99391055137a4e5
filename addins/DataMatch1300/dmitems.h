#pragma once
// The item groups of the data-matching window: up to three data class items ("DK") on their
// page and up to three additional data ("SK") on the matching page, each group with its name,
// data type, digits, display and its barcode and master buttons, shown up to the chosen count.
#include "addins/DataMatch1300/dmcheck.h"

#include <QGroupBox>
#include <array>

class ParaTextEdit;
class QCheckBox;
class QComboBox;
class QPushButton;
class TNEdit;

namespace datamatch {

class ItemGroup : public QGroupBox {
    Q_OBJECT
public:
    // prefix "DK" or "SK", n 1-3: the controls are named DKNameSE1 ...
    ItemGroup(const QString &prefix, int n, int nameBytes, QWidget *parent = nullptr);

    void fill(const TItem &item);
    // The controls into item; its barcode and master records stay as they are.
    void read(TItem &item) const;
    // The type mode: fixed digits for dates and times, else the digits within the display's limit.
    void applyTypeMode();

    // The control a problem of this item is shown on.
    QWidget *field(Spot spot) const;

signals:
    void barcodeClicked();
    void masterClicked();

private:
    void fewestEdited();

    ParaTextEdit *NameSE;
    QComboBox *TypeCB;
    TNEdit *MaxNE;
    TNEdit *MinNE;
    QComboBox *FontCB;
    QCheckBox *BarChk;
    QPushButton *BarBtn;
    QPushButton *MstBtn;
};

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
    std::array<ItemGroup *, kItems> groups_{};
};

} // namespace datamatch
