#pragma once
// The rules of the add-in barcode dialog without widgets: the record shown as the controls hold it
// (GetBar), what the controls show and hide (view), the checks of "確定" (checkBarForm) and the
// record written back (SetBar). Every rule takes the program's BarVariant and the opened target.
#include "common/addin/bardat.h"
#include "common/barsymbology.h"

#include <QStringList>
#include <optional>

namespace barform {

// The controls' values as typed (apart from the manager's record of the same name).
struct TBarForm {
    symbology::TChoice bars;
    QString userDef;
    QString maxDigits, minDigits;
    bool gtin = false, delCD = false;
    int format = 0;           // DFormatCB: 0 fixed length ... 5 separator given
    QString separator;        // BSpCharSE
    bool datChk = false;      // BarDatChk
    int chkMode = 0;          // CmpOkNgCB
    QString chkDNo, chkTop, chkStr;
    bool dblChk = false;      // DScanChk
    QString dblTop, dblLen, dblNo;
    int count = 0;            // SdCnCB: rows shown - 1
    std::array<QString, kBarRows> top, len, no;
    bool delChk = false;      // DelCharChk
    QString delChar;
    friend bool operator==(const TBarForm &, const TBarForm &) = default;
};

inline constexpr int kFormatSeparator = 5;
inline constexpr int kChkStrChars = 32;
inline constexpr int kDelChars = 3;

// DFormatCB's entries and "チェック方法"'s.
QStringList formatCaptions(const BarVariant &variant);
QStringList checkModeCaptions();
// The labels of the data-taken rows: "照合データＡ"..., or "データ選択" for a data class.
QString rowLabel(BarTarget::Rows rows, int row);
QString rowGroupCaption(BarTarget::Rows rows);   // "照合データ数", or nothing

// SetBFmt / GetBFmt: the format list's index and separator of a record, and back.
struct Format {
    int index = 0;
    QChar separator;
};
Format SetBFmt(const BarVariant &variant, const TBarDat &bar);
void GetBFmt(const BarVariant &variant, const Format &format, TBarDat &bar);

TBarForm GetBar(const BarVariant &variant, const BarTarget &target, const TBarDat &bar);

// What is shown; everything not named here is always shown.
struct TBarView {
    bool separatorShown = false;   // the panel "区切り記号"
    bool formatEnabled = true;
    bool checkShown = false;       // the data check's controls below its box
    bool checkNoShown = false;     // its data number; when hidden the position row moves left
    bool countShown = false;       // SdCnCB
    int rows = 1;                  // data-taken rows shown
    bool rowsByNumber = false;     // rows show a data number instead of position and length
    bool doubleReadShown = false;  // the double-read panel
    bool dblByNumber = false;
    bool delCharShown = false;
};
TBarView view(const BarVariant &variant, const BarTarget &target, const TBarForm &form);

// The control a problem is shown on.
enum class BarField {
    Symbologies, MaxDigits, MinDigits, Separator, DblTop, DblLen, DblNo, ChkDNo, ChkTop, ChkStr,
    RowNo, RowTop, RowLen, DelChar
};
struct BarProblem {
    BarField field;
    int row = 0;   // RowNo, RowTop, RowLen
    QString text;
    friend bool operator==(const BarProblem &, const BarProblem &) = default;
};
// The first check of "確定" that fails; nothing when all pass.
std::optional<BarProblem> checkBarForm(const BarVariant &variant, const BarTarget &target, const TBarForm &form);

// Writes the controls into the record; fields the dialog does not show keep their values.
void SetBar(const BarVariant &variant, const BarTarget &target, const TBarForm &form, TBarDat &bar);

// A digit about to be typed into a position edit whose text becomes proposed: refused when the
// number passes the variant's limit (9999 excepted where the variant takes it) or is 0.
bool positionAllowed(const BarVariant &variant, const QString &proposed);

} // namespace barform
