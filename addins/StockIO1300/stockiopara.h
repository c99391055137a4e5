#pragma once
// StockIO1300's settings without widgets: what its pages hold, the strings Para0 (468 bytes),
// Para1 (500 bytes) and an empty Para2 it writes, and how it reads them back.
#include "addins/common/inspectionsetting.h"
#include "addins/common/savefield.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace stockio {

inline constexpr int kWavWidth = 12;
inline constexpr int kSetCount = 2;

struct TStockIOSetting : InspectionSetting {
    bool shipping = false;        // ModeRG "出庫検品"
    bool location = false;        // LocChk
    bool locationCompare = false; // LocCmp
    bool productInfo = false;     // DspMsgChk
    // The lengths as typed; LocLenNE and LocInpNE always hold the same.
    QString voucherLen = u"8"_qs, locationLen = u"6"_qs, productLen = u"13"_qs, infoLen = u"40"_qs,
            perBoxLen = u"6"_qs, boxesLen = u"6"_qs;
    TBarDat LocBarDat;
    bool boxInput = false;        // InpCountChk
    bool byProducts = false;      // DspInfoCB "商品数"
    friend bool operator==(const TStockIOSetting &, const TStockIOSetting &) = default;
};

// A new job's settings: InitBarDat with the lengths of each barcode, the buzzers, all rows "H".
TStockIOSetting defaults();

// The fields the result rows may take under the settings (SaveDatDef with their names and lengths).
SaveFieldList GetSaveFDef(const TStockIOSetting &s);

// Para0, Para1 and Para2 (empty, so that the manager keeps the count of 2). Nothing when a text
// has no CP932 form or a row holds a field the settings no longer allow.
std::optional<QList<QByteArray>> buildPara(const TStockIOSetting &s);

// The settings in the loaded strings, starting from the defaults.
TStockIOSetting readPara(QByteArrayView para0, QByteArrayView para1);

} // namespace stockio
