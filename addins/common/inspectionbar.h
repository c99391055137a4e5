#pragma once
// The barcode strings of the two inspection programs (stock in/out and picking): one string per
// barcode item in their parameter strings. The picking program stores the format as a letter and
// the separator in the byte after it, so every later field stands one byte further on; the stock
// program keeps the digit range apart from the string, in a piece of 8 bytes of its own.
#include "common/addin/bardat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace inspectionbar {

enum class Form {
    StockIO,    // 104 bytes; the format letter is the separator itself; digit range apart
    PickCheck,  // 105 bytes; "X" and the separator; no digit range
};

int length(Form form);                          // 104 or 105
inline constexpr int kDigitRangeLength = 8;     // BMax (4) and BMin (4), stock program only
inline constexpr int kDigitLimit = 3500;

// GetBarDat: the string of the record. Numbers are brought into their slots first, so that a
// record from any source gives a string of exactly length(form) bytes; nothing when a text has
// no CP932 form.
std::optional<QByteArray> GetBarDat(Form form, const TBarDat &bar);
// The digit range as the stock program stores it apart: BMax then BMin.
std::optional<QByteArray> digitRange(const TBarDat &bar);

// SetBarDat: the record in a string, starting from bar (whose data check stays as it is when the
// string has none). For the stock program s is the string followed by its digit range.
TBarDat SetBarDat(Form form, QByteArrayView s, TBarDat bar);

// CheckBarDat: the first problem of a record as the main window sees it before saving.
std::optional<QString> CheckBarDat(Form form, const TBarDat &bar);

} // namespace inspectionbar
