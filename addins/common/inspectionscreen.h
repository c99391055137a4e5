#pragma once
// The inspection screens of the stock in/out and the picking programs, as their settings windows
// preview them (DspTermGamen): what the rows show follows the mode and the lengths set.
#include "addins/common/termpicture.h"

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
    bool productInfo = false; // DspMsgChk
    bool byProducts = false;  // DspInfoCB "商品数"
};
TermPicture stockIO(const StockIO &s);

struct PickCheck {
    QString jobName;
    bool picking = false;     // "ピッキング"
    int productLen = 13;
    bool quantityInput = false;  // InpCountChk
    int quantityLen = 6;
};
TermPicture pickCheck(const PickCheck &s);

// The first 2n bytes of a line of full-width characters, n limited to 0 ... its length.
QString fullWidth(const QString &line, int n);
// text preceded by spaces up to width bytes.
QString rightAligned(const QString &text, int width);

} // namespace inspectionscreen
