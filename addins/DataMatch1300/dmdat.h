#pragma once
// The records of the data-matching program and their parameter strings: the barcode reading in
// its long (matching sides) and short (items) form, the matching master, the matching
// conditions, the item records, and the whole set the window edits, packed into Para0 ... Para3
// and read back from them. Values read from a string are pulled into their ranges.
#include "common/addin/bardat.h"
#include "addins/common/bzdat.h"
#include "common/addin/datatype.h"
#include "addins/common/mstdat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace datamatch {

inline constexpr int kLongBarLength = 147;
inline constexpr int kShortBarLength = 114;
inline constexpr int kMasterLength = 32;
inline constexpr int kCmpLength = 26;
inline constexpr int kRecordLength = 161;
inline constexpr int kPara1Length = 500;
inline constexpr int kItems = 3;          // data class items, and additional data
inline constexpr int kSaveFields = 16;
inline constexpr int kConditions = 5;
inline constexpr int kMasterData = 5;     // matching data a master supplies
inline constexpr int kPositionLimit = 3000;
inline constexpr int kAppended = 9999;    // a position the terminal fills in itself
// The master lookup of a matching side (not the item master of addin::TMstDat).
struct TMstDat {
    QString FName;          // empty: no lookup
    int KeyFld = 1;         // field of the search key
    int KeyDat = 0;         // matching datum of the barcode searched for, 0-4 (A-E)
    char KeyChk = '0';      // '1': a missing key is an error
    int DspFld = 2;         // field shown as information; 0 none
    int SdCn = 0;           // matching data taken from the master, 0-5
    std::array<int, kMasterData> SdFld{1, 1, 1, 1, 1};
    friend bool operator==(const TMstDat &, const TMstDat &) = default;
};

// The matching conditions: destination datum Cmp1 compared with the source item Cmp2.
// Source codes: 0-4 source barcode A-E, 5-9 source master A-E, 15-19 destination master A-E.
struct TCmpDat {
    char CmpMode = '*';     // "*" one condition, "A" two ... "D" five
    std::array<int, kConditions> Cmp1{};
    std::array<char, kConditions> CmpType{'=', '=', '=', '=', '='};
    std::array<int, kConditions> Cmp2{};
    friend bool operator==(const TCmpDat &, const TCmpDat &) = default;
};

// A data class item or an additional datum; the digits as their edits hold them.
struct TItem {
    QString name;
    int type = 0;           // entry of the data type list
    bool wide = false;      // display "横倍"
    QString most = u"20"_qs;
    QString fewest = u"1"_qs;
    bool barcode = false;   // "バーコード使用"
    TBarDat bar;
    addin::TMstDat mst;
    // Read by barcode: the box is ticked and the type takes typed digits.
    bool readsBarcode() const;
    friend bool operator==(const TItem &, const TItem &) = default;
};

// A matching side: the source ("M") or the destination ("C").
struct TSide {
    QString name;
    TBarDat bar;
    TMstDat mst;
    friend bool operator==(const TSide &, const TSide &) = default;
};

// One field of the data file: type letter, first position, length (0: its edit is empty).
struct TSaveDat {
    char type = 'M';
    int top = 1;
    int len = 99;
    friend bool operator==(const TSaveDat &, const TSaveDat &) = default;
};

struct TSaveSet {
    bool on = false;        // "照合結果を保存する"
    QString file;
    int fields = 1;         // 1-16
    char result = 'O';      // save condition: 'O', 'N' or 'W'
    int DSaveNG = 0;        // field that must not repeat; 0 duplicates allowed
    std::array<TSaveDat, kSaveFields> SaveDat{};
    friend bool operator==(const TSaveSet &, const TSaveSet &) = default;
};

// Everything the window edits.
struct Settings {
    int dataClassItems = 0;     // DKCnCB
    std::array<TItem, kItems> DK;
    TSide MK, CK;
    TCmpDat CmpDat;
    int additionalData = 0;     // SKCnCB
    std::array<TItem, kItems> SK;
    TBzDat OkBz, NgBz;
    QString OkDspTime = u"30"_qs;
    QString NgDspTime = u"30"_qs;
    bool ngBackToSource = false;   // NgNextCB "照合元に戻る"
    TSaveSet save;
    friend bool operator==(const Settings &, const Settings &) = default;
};

// The number an edit holds; def when it holds none.
int numberOr(const QString &text, int def);

// The records of a new job.
TBarDat defaultBar();
Settings defaults();

// SetBarDat / GetBarDat: the long (147 bytes) or short (114 bytes) barcode string.
TBarDat SetBarDat(QByteArrayView s, bool shortForm);
std::optional<QByteArray> GetBarDat(const TBarDat &bar, bool shortForm);
// SetMstDat / GetCMstDat: the 32-byte matching master string.
TMstDat SetMstDat(QByteArrayView s);
std::optional<QByteArray> GetCMstDat(const TMstDat &mst);
// SetCmpDat / GetCmpDat: the 26-byte matching conditions.
TCmpDat SetCmpDat(QByteArrayView s);
std::optional<QByteArray> GetCmpDat(const TCmpDat &cmp);
// One 161-byte item record.
TItem SetItem(QByteArrayView rec);
std::optional<QByteArray> GetItem(const TItem &item);

// SetSaveType / GetSaveType: the save condition letter and the index of its list.
int SetSaveType(char letter);
char GetSaveType(int index);

// The data type's digits: fixed for a date or time, else the most digits within 1 and the
// display's limit and the fewest at most the most.
void applyTypeMode(TItem &item);

// The matching datum a side's master searches for stays among the barcode's data.
void lowerKeyDat(TSide &side);

// The settings in the loaded strings (SetCount 1-3; Para0 and Para1 at least).
Settings load(int setCount, const QList<QByteArray> &para);

struct Packed {
    int setCount = 1;
    QList<QByteArray> para;   // Para0 (without the data identifier's padding) upward
};
// The strings of the settings: Para0's fields up to byte 465, Para1, then Para2 and Para3 as
// the items need them. Nothing when a value has no room in its slot.
std::optional<Packed> pack(const Settings &s);

} // namespace datamatch
