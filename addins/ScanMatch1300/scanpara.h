#pragma once
// Everything the scan matching program's window edits, as its controls hold it (numbers that may
// be left empty are kept as typed), and the conversion to and from the six parameter strings:
//   Para0  saving, the search key and its barcodes, ending with "mb0"
//   Para1  the matching data, its barcodes, the OK and NG signals, the number of data class items
//   Para2  data class records 1-2 (200 bytes each), Para3 record 3
//   then   the save string, after the last data class string, when saving is on
#include "addins/ScanMatch1300/savedat.h"
#include "addins/ScanMatch1300/scanbardat.h"
#include "addins/common/bzdat.h"
#include "common/addin/datatype.h"
#include "addins/common/mstdat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace scanmatch {

inline constexpr int kItems = 3;               // data class items
inline constexpr int kParaStrings = 6;          // Para0 ... Para5, all written
inline constexpr int kMaxCmpCnt = 30;
inline constexpr int kWavWidth = 15;

// The most digits of the search key ("標準" / "横倍"); the items have the matching programs' kMatchDigits.
inline constexpr DigitLimits kKeyDigits{99, 50};

struct DataClassItem {
    QString name;
    int type = 0;                  // index in the seven data types
    bool wide = false;             // "横倍"
    DigitLimits::Digits digits{u"20"_qs, u"1"_qs};
    bool barcode = false;          // "ﾊﾞｰｺｰﾄﾞ読取"
    BarSet bars;
    addin::TMstDat master;
    friend bool operator==(const DataClassItem &, const DataClassItem &) = default;
};

struct SearchKey {
    QString name;
    bool wide = false;
    DigitLimits::Digits digits{u"16"_qs, u"1"_qs};
    QString masterFile;
    QString maxCmpCnt = u"10"_qs;
    BarSet bars;
    friend bool operator==(const SearchKey &, const SearchKey &) = default;
};

struct MatchingData {
    QString name;
    bool anyOrder = false;         // "順不同"
    addin::TMstDat master;
    BarSet bars;
    friend bool operator==(const MatchingData &, const MatchingData &) = default;
};

struct ScanMatchPara {
    int itemCount = 0;
    std::array<DataClassItem, kItems> items{};
    SearchKey key;
    MatchingData matching;
    TBzDat okBz, ngBz;
    QString okTime = u"30"_qs, ngTime = u"30"_qs;   // 1/10 s
    SaveSettings save;
    friend bool operator==(const ScanMatchPara &, const ScanMatchPara &) = default;
};

// The window as it is created, before anything is loaded.
ScanMatchPara defaults();

// The set in the loaded strings (Para0 first; strings not given read as empty, as for a new
// job), starting from the defaults and pulling every value into its range.
ScanMatchPara SetPara(const QList<QByteArray> &para);

// The count and the six strings (those beyond the count empty). Nothing when a value does not
// fit its slot, which the checks of the save node do not let happen.
struct ParaStrings {
    int setCount = 1;
    QList<QByteArray> para;
};
std::optional<ParaStrings> GetPara(const ScanMatchPara &p);

// The save codes allowed with these settings (GetSaveDef).
SaveFieldList saveDef(const ScanMatchPara &p);

// The date and time types fix an item's digits and take no barcode or master.
bool typed(const DataClassItem &item);
// The item's digits after its type and display: fixed for a date or time, else within the limit.
DigitLimits::Digits typeMode(const DataClassItem &item);

} // namespace scanmatch
