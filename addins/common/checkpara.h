#pragma once
// What the parameter strings of the date and the kanban inspection programs lay out alike: the
// result file's flag and name in bytes 1-20, the data class from byte 21 (its flag, its head from
// byte 22, its barcode string from byte 49), the symbology names that start each barcode string and
// the deleted characters that end it, and the 7 bytes of a result file's field.
#include "common/addin/bardat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace checkpara {

inline constexpr int kDelChars = 3;
inline constexpr int kMasterNameBytes = 15;
inline constexpr int kFieldBytes = 7;
inline constexpr int kDataClassFlag = 21;
inline constexpr int kDataClassHead = 22;
inline constexpr int kDataClassBar = 49;

// Bytes 1-20: "1" and the name in nameBytes when on, else "0"; blanks after. Nothing when the name
// does not fit.
std::optional<QByteArray> fileHead(bool on, const QString &name, int nameBytes);

// The symbology names that start a barcode string: BarType in 20 bytes, BarUser in 32.
std::optional<QByteArray> barNames(const TBarDat &bar);
void readBarNames(QByteArrayView bar, TBarDat &into);

// The deleted characters that end a barcode string: their count in one byte and the characters in
// kDelChars, blanks when there are none or they do not fit.
std::optional<QByteArray> delChars(const QString &chars);
// The characters of a count at position at (1-based) that is 1 to kDelChars; nothing otherwise.
std::optional<QString> readDelChars(QByteArrayView bar, int at);

} // namespace checkpara
