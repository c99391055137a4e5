#pragma once
// The rules of the data-matching program without widgets: which source items a condition may
// name, whether the conditions still hold, the save fields the settings allow and how the rows
// follow them, and the checks of the save node in their order.
#include "addins/DataMatch1300/dmdat.h"
#include "addins/common/savefield.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace datamatch {

// The entries of the condition dialog's lists: the destination's data on the left; on the
// right the source barcode's data, then the masters' data, each with its two-digit code.
struct CmpChoices {
    QStringList left;
    QStringList right;
    QList<int> codes;   // per right entry
};
CmpChoices cmpChoices(const TSide &source, const TSide &destination);

// The first (mode's) conditions name data that exist.
bool ChkCmpDat(const TCmpDat &cmp, const TSide &source, const TSide &destination);

// The first problem of a barcode record, checked over its first rows (the matching data).
std::optional<QString> barProblem(const TBarDat &bar, int rows);

// GetSaveDef: SaveDatDef with SaveDatStr, the save types the settings allow.
SaveFieldList GetSaveDef(const Settings &s);
// CheckSaveDat: every field's letter allowed and its position and length within range.
void CheckSaveDat(TSaveSet &save, const SaveFieldList &allowed);
// The length after a type was chosen: position + length - 1 stays within 3000.
int lengthWithin(int top, int len);
// The position and length edits of a row are shown for these types; the position edit is
// disabled for "H" and "T".
bool rowTyped(char type);
bool rowPositionFixed(char type);

// Where a problem is shown.
enum class Spot {
    Name, Most, Fewest, BarcodeBox,          // of a data class item or an additional datum
    SourceName, SourceBarcode, DestinationName, DestinationBarcode, Conditions,
    OkTime, NgTime, SaveFile, SaveTop, SaveLen, SaveType, DSaveNG,
};
struct Problem {
    Spot spot;
    bool additional = false;   // the item spots: an additional datum rather than a data class item
    int index = 0;             // the item or the save field, from 0
    QString text;
    friend bool operator==(const Problem &, const Problem &) = default;
};
// CheckData: the first failing check, in the order the save node runs them.
std::optional<Problem> CheckData(const Settings &s);

// The matching master dialog's fields as typed, its checks on "確定" and the record it stores.
struct MasterInput {
    QString FName, KeyFld;
    int KeyDat = 0;
    bool KeyChk = false;
    bool display = false;      // DspMdCHK
    QString DspFld;
    int SdCn = 0;
    std::array<QString, kMasterData> SdFld;
};
enum class MasterField { KeyFld, DspFld, SdFld };
struct MasterProblem {
    MasterField field;
    int index = 0;             // SdFld: the datum, from 0
    QString text;
    friend bool operator==(const MasterProblem &, const MasterProblem &) = default;
};
// Nothing to check without a file name; the data fields are checked up to the count.
std::optional<MasterProblem> checkMasterInput(const MasterInput &in);
TMstDat masterFromInput(const MasterInput &in);
MasterInput masterToInput(const TMstDat &mst, int barData);

} // namespace datamatch
