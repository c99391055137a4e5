#pragma once
// The rules of the scan matching program's barcode reading dialog without widgets: the record
// shown as the controls hold it (GetBar), which options the chosen type shows (view), the checks
// of "確定" (checkBarCode) and the record written back (SetBar).
#include "addins/ScanMatch1300/scanbardat.h"
#include "addins/common/barform.h"

#include <QStringList>
#include <optional>

namespace scanmatch {

struct BarCodeInput {
    int type = 0;                   // BarTypeCB
    QString maxDigits, minDigits;
    int format = 0;                 // DFormatCB: 0 fixed length ... 5 separator given
    QString separator;
    bool cdChk = false, delCD = false;
    int start = 0, stop = 0;        // StartCharCB / StopCharCB: 0 "指定なし", 1-4 "a"-"d"
    bool delST = false;
    bool datChk = false;
    int chkMode = 0;
    QString chkDNo, chkTop, chkStr;
    QString top, len, no;           // data selection: position and length, or data number
    bool delChk = false;
    QString delChar;
    friend bool operator==(const BarCodeInput &, const BarCodeInput &) = default;
};

struct BarCodeView {
    bool checkDigit = false;   // the group "チェックデジット（ITF/STF/NW7/Code39）"
    bool delCD = false;        // its "データから削除"
    bool nw7 = false;          // the group "NW7 ｽﾀｰﾄ/ｽﾄｯﾌﾟｷｬﾗｸﾀ"
    bool format = false;
    bool separator = false;
    bool check = false;        // the data check's controls
    bool checkNo = false;
    bool byNumber = false;     // the selection shows a data number
    bool delChar = false;
};

// The type list's entries and their letters, in list order. The book and magazine codes are not
// offered: the program could neither save nor load a setting of either.
QStringList barTypeCaptions();
QChar barTypeLetter(int index);

// The variant of the shared barcode rules whose checks and position limits this dialog shares.
const BarVariant &barVariant();

BarCodeInput GetBar(const TBarDat &bar);
BarCodeView view(const BarCodeInput &in);
std::optional<barform::BarProblem> checkBarCode(const BarCodeInput &in);
// The record with the controls written into it.
TBarDat SetBar(const BarCodeInput &in, const TBarDat &bar);

} // namespace scanmatch
