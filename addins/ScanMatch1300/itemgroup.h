#pragma once
// One data class item of the page "データ区分" on the shared item group, holding what its buttons
// edit: the barcode alternatives and the master display.
#include "addins/ScanMatch1300/scanpara.h"
#include "addins/common/matchitemgroup.h"

#include <functional>

namespace scanmatch {

class ItemGroup : public MatchItemGroup {
public:
    // n: 1-3. changed: every user change of the item.
    ItemGroup(int n, std::function<void()> changed, QWidget *parent = nullptr);

    void fill(const DataClassItem &item);
    DataClassItem read() const;

private:
    void BarBtnClick();
    void MstBtnClick();

    std::function<void()> changed_;
    BarSet bars_;
    addin::TMstDat master_;
};

} // namespace scanmatch
