#pragma once
// One data class item of the page "データ区分": its name, type, digits and display, whether it
// is read by barcode (with its alternatives) and its master display.
#include "addins/ScanMatch1300/scanpara.h"

#include <QGroupBox>
#include <functional>

class ParaTextEdit;
class QCheckBox;
class QComboBox;
class QPushButton;
class TNEdit;

namespace scanmatch {

class ItemGroup : public QGroupBox {
public:
    // n: 1-3. changed: every user change of the item.
    ItemGroup(int n, std::function<void()> changed, QWidget *parent = nullptr);

    void fill(const DataClassItem &item);
    DataClassItem read() const;
    // The digits and the barcode and master controls as the type and display want them.
    void applyTypeMode();

    ParaTextEdit *NameSE;
    TNEdit *MaxNE, *MinNE;
    QCheckBox *BarChk;
    QPushButton *MstBtn;

private:
    void BarBtnClick();
    void MstBtnClick();

    std::function<void()> changed_;
    QComboBox *TypeCB, *FontCB;
    QPushButton *BarBtn;
    BarSet bars_;
    addin::TMstDat master_;
};

} // namespace scanmatch
