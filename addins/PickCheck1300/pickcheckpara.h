#pragma once
// PickCheck1300's settings without widgets: what its pages hold, the strings Para0 (468 bytes)
// and Para1 (500 bytes), and how it reads them back.
#include "addins/common/inspectionsetting.h"
#include "addins/common/savefield.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace pickcheck {

inline constexpr int kWavWidth = 14;
inline constexpr int kSetCount = 1;

struct TPickCheckSetting : InspectionSetting {
    bool picking = false;         // ModeRG "ピッキング"
    QString voucherLen = u"8"_qs, productLen = u"13"_qs, infoLen = u"40"_qs, quantityLen = u"6"_qs;
    bool remote = false;          // RemoteRcvChk
    bool quantityInput = false;   // InpCountChk
    friend bool operator==(const TPickCheckSetting &, const TPickCheckSetting &) = default;
};

// A new job: row 1 "HtNo", rows 2-10 "商品コード", the buzzers.
TPickCheckSetting defaults();

// The fields the result rows may take under the settings (SendDatDef with names and lengths).
SaveFieldList GetSendFDef(const TPickCheckSetting &s);

// Para0 and Para1. Nothing when a text has no CP932 form or a row holds a field the settings no
// longer allow.
std::optional<QList<QByteArray>> buildPara(const TPickCheckSetting &s);

// The settings in the loaded strings, starting from the defaults.
TPickCheckSetting readPara(QByteArrayView para0, QByteArrayView para1);

} // namespace pickcheck
