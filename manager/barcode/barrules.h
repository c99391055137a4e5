#pragma once
// The barcode reading setting of one item as its dialog edits it, without widgets: the contents of
// the dialog's controls (TBarForm), filling them from the item (GetBar) and writing them back
// (SetBar), the lists the dialog offers, what it shows, the rules of its fields while typing and
// the checks on confirm.
#include "common/barsymbology.h"
#include "common/terminal/aicodetable.h"
#include "manager/model/datatype.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace barrules {

// Data formats (KBFmt) by index.
enum Format { Fixed = 0, Comma, Colon, Semicolon, Space, Tab, CR, Ai, FormatCount };
QStringList formatCaptions();
// Read-NG conditions (KBChkNgMd), with their exact spaces.
QStringList ngCaptions();

// The fixed entries of the comparison list.
enum Comparison { GivenText = 0, GivenNumber, CompareDate, SystemDate };
struct TComparison {
    QString caption;
    char code;   // KBCmpID
    friend bool operator==(const TComparison &, const TComparison &) = default;
};

// The item the dialog edits, within its job: group item TmpGrNo when TmpGrFlg is set, else data
// item TmpDaNo.
class BarPlace {
public:
    BarPlace(TGyData &job, bool group, int index);
    BarPlace(TGyData &job, const TKoSelect &shown);

    TKoData &item() const;
    bool group() const { return group_; }
    int index() const { return index_; }

    // The comparison list (CmpDat): the four fixed entries, then the group items before the edited
    // item (none in mode 6) and, for a data item, the data items before it.
    QList<TComparison> comparisons() const;
    // The names of the items from the edited one to the last of its list: the target lists and,
    // by their number, the split-count list.
    QStringList targets() const;

private:
    TGyData &job_;
    bool group_;
    int index_;
};

// What the dialog's controls hold. Lists by entry, -1 where nothing is chosen; edits as text.
struct TBarForm {
    symbology::TChoice bars;
    QString userDef;
    QString maxDigits, minDigits;
    bool gtin = false;
    bool delCD = false;   // as checked; it counts only while enabled (CheckBarCD)
    int format = Fixed;
    bool datChk = false;
    QString chkDNo, chkAi, chkTop, chkLen;
    int comparison = GivenText;
    QString chkStr;
    int ngMode = 0;
    bool split = false;
    int count = -1;   // entry of the split-count list: count - 1
    std::array<int, kMaxKo> target{};
    std::array<QString, kMaxKo> top, length, datNo, aiCd;
    // The stored split no longer fits the list (the item moved, or the file said so): the count or
    // a part's target is left unchosen (-1) for the user to choose, and confirming asks for it.
    bool staleCount = false;
    std::array<bool, kMaxKo> staleTarget{};
    friend bool operator==(const TBarForm &, const TBarForm &) = default;
};

// The controls from the item. A stored split that does not fit the lists is never redirected: a
// count beyond the items that follow, a target outside them, or a first part that is not the
// item itself stays unchosen and is marked stale. Unused parts show their defaults.
TBarForm GetBar(const BarPlace &place);
// The controls into the item (after checkForm passed).
void SetBar(const TBarForm &form, const BarPlace &place);
// The four drop flags (ITF, STF, NW7, Code39) the form stores.
std::array<bool, 4> dropFlags(const TBarForm &form);

// ---- What the dialog shows ----

enum class SplitRow { Place, FieldNo, AiCode };   // start and length / field number / AI code
struct TBarView {
    symbology::TGroupView group;
    bool checkShown = false;     // the position row, comparison and NG lists
    bool checkNoShown = false;   // the field-number edit (formats 1-6)
    bool checkAiShown = false;   // the AI edit (format 7)
    QString checkNoLabel;        // "データＮｏ" / "ＡＩコード"; empty for format 0
    bool positionAtLeft = false; // format 0: the position row moves to the left edge
    int chkStrLimit = 0;         // the comparison value: 60 ("指定文字列"), 10 ("指定数値"), 0 hidden
    SplitRow splitRow = SplitRow::Place;
    int splitRows = 0;           // rows shown: the chosen count while the split is on
};
TBarView view(const TBarForm &form);

// ---- Changes ----

// The comparison changed: to "指定数値" the value is cut to 10 bytes and rewritten as the number it
// is (emptied when it is none, or when the number no longer fits 10 bytes).
void changeComparison(TBarForm &form, int entry);
// The split switched: on with no count chosen chooses the count "1".
void changeSplit(TBarForm &form, bool on);

// A numeric edit left holding exactly "0" by the user is emptied.
QString zeroEmptied(const QString &text);
// A digit typed into a position edit, appended to text: refused when the number would exceed the
// maximum digits (3500 while that edit is empty), unless it is exactly 99, 999 or 9999.
bool positionDigitAllowed(const QString &text, QChar digit, const QString &maxDigits);
// A key typed into the comparison value under "指定数値" at the caret.
bool numberKeyAllowed(const QString &text, int caret, QChar key);
// A key typed into an AI code edit.
bool aiKeyAllowed(const QString &text, QChar key);

constexpr int kChkStrBytes = 60;
constexpr int kChkNumberBytes = 10;
constexpr int kAiDigits = 4;
// Whole values, however they came (keys, paste, input method); nothing when refused.
std::optional<QString> chkStrText(const QString &proposed, int comparison);
std::optional<QString> aiCodeText(const QString &proposed);
// A decimal number written plainly: no leading zeros before the units, no trailing zeros after
// the point, no point without decimals ("12.50" -> "12.5", "007" -> "7", "-0" -> "0"). Nothing
// for text that is no decimal number. Done on the text: any number of digits stays exact.
std::optional<QString> decimalText(const QString &text);
// The value "指定数値" stores: the decimal number written plainly, as long as it still fits the
// 10 bytes the terminal reads (".123456789" grows to 11); nothing otherwise.
std::optional<QString> givenNumberText(const QString &text);

// ---- Confirm ----

enum class BarField {
    Symbologies, UserDef, MaxDigits, MinDigits, ChkDNo, ChkAi, ChkTop, ChkLen, ChkStr,
    Count, Target, Top, Length, DatNo, AiCd,
};
struct TBarProblem {
    QString text;
    BarField field;
    int part = 0;   // the split part, for the per-part fields
    friend bool operator==(const TBarProblem &, const TBarProblem &) = default;
};
using AiTable = std::function<AiLookup(const QString &code)>;
// The first problem, in the dialog's order, or nothing.
std::optional<TBarProblem> checkForm(const TBarForm &form, const AiTable &aiTable);

} // namespace barrules
