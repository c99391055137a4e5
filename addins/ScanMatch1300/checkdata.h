#pragma once
// The checks of the save node, in their order, on the settings as the window holds them. The
// first that fails names the control to show and its message.
#include "addins/ScanMatch1300/scanpara.h"

#include <QString>
#include <optional>

namespace scanmatch {

enum class CheckField {
    ItemName, ItemMost, ItemFewest, ItemBarcode, ItemMaster,
    KeyName, KeyBarcode, KeyMost, KeyFewest, KeyMasterFile, MaxCmpCnt,
    MatchName, MatchBarcode, MatchMaster,
    OkTime, NgTime,
    SaveFile, SaveCount, SaveType, SaveTop, SaveLen,
};

struct CheckProblem {
    CheckField field;
    int index = 0;   // the data class item, or the save field (0-based)
    QString text;
    friend bool operator==(const CheckProblem &, const CheckProblem &) = default;
};

// The page of the window a field lies on: 0 データ区分, 1 照合条件, 2 データ保存.
int pageOf(CheckField field);

std::optional<CheckProblem> CheckData(const ScanMatchPara &p);

} // namespace scanmatch
