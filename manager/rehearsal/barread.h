#pragma once
// A barcode read for an item, as the item's barcode setting takes it: the symbologies it
// accepts, their characters and check digits, the digit limits, the removal of check digits, the
// GTIN conversion, the data format (fixed, separated or GS1 application identifiers), the data
// check and the split of the data into following items.
#include "common/terminal/aicodetable.h"
#include "manager/model/datatype.h"
#include "manager/rehearsal/entrycheck.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace rehearsal {

// The GS1 separator (FNC1 in the data): a variable-length AI's data ends at it.
inline constexpr char16_t kGs = 0x1D;

struct TScan {
    char letter = 'A';   // the symbology as the job set stores it (A, I or i, ...)
    QString text;        // the data as the reader hands it over
};

// The symbology letters an item accepts (its KBar): one per symbology, as "A", "I", "K".
QString acceptedSymbologies(const TKoData &item);
// The caption of a symbology letter ("JAN/EAN/UPC", "ITF", ...); empty for no code letter.
QString symbologyCaption(char letter);

// Where a read's parts go: the item's own value, and values for other items of the same list.
struct TBarRead {
    QString own;
    QList<std::pair<int, QString>> parts;   // item index in the list, value
};

struct TBarContext {
    int index = 0;    // the item's index in its list
    int count = 0;    // items in that list
    std::optional<QList<TAiCode>> aiCodes;   // nothing: no AiCode.Tbl
    // The value an item holds now (KBCmpID "A".."J", "a".."j"): group flag, index.
    std::function<QString(bool group, int index)> valueOf;
};

// Reads the scan for the item, or the setting that refuses it. The checks that the job set leaves
// to the terminal (the comparison with the compare-date setting and the system date, a user
// definition) are not made; notes() tells about them.
std::variant<TBarRead, TRefusal> readBarcode(const TKoData &item, const TScan &scan, const TBarContext &context);

// The check digit of a digit string: modulus 10, weights 3 and 1 from the right (JAN/EAN/UPC,
// ITF, STF).
int mod10CheckDigit(const QString &digits);

} // namespace rehearsal
