#pragma once
// The inspection screens of the stock in/out and the picking programs, as their settings windows
// preview them (DspTermGamen) on the terminal's screen grid: what the rows show follows the mode
// and the lengths set.
#include "common/terminal/termscreen.h"

#include <QString>

namespace inspectionscreen {

struct StockIO {
    QString jobName;
    bool shipping = false;    // "出庫検品"
    bool location = false;    // LocChk
    int locationLen = 6;
    int productLen = 13;
    int perBoxLen = 6;        // 収容数
    bool boxInput = false;    // InpCountChk
    int boxesLen = 6;         // 箱数
    bool byProducts = false;  // DspInfoCB "商品数"
};
TTermScreen stockIO(const StockIO &s);

struct PickCheck {
    QString jobName;
    bool picking = false;     // "ピッキング"
    int productLen = 13;
    bool quantityInput = false;  // InpCountChk
    int quantityLen = 6;
};
TTermScreen pickCheck(const PickCheck &s);

} // namespace inspectionscreen
