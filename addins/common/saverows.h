#pragma once
// The ten rows of a result file's fields ("フィールドデータ", "フィールド長（ﾊﾞｲﾄ）") as the two
// inspection programs keep them: one letter a row, the length always that of the letter's
// setting at the moment, and in the parameter string a count (2) and ten groups of a letter and a
// length (2) each.
#include "addins/common/savefield.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

namespace saverows {

inline constexpr int kRows = 10;
inline constexpr int kLengthLimit = 99;   // the length of a row has two digits
inline constexpr int kParaLength = 2 + 3 * kRows;

// A length edit's number for a row; 1 when it does not parse.
int lengthOf(const QString &typed);

// The kinds a row may take: those whose length fits a row. A setting longer than a row can
// describe (a product information of 120 bytes) is not offered.
SaveFieldList fitting(const SaveFieldList &list);

// The letters stored in the rows' groups (byte 3i - 2 of the piece); a missing one is empty.
QList<QByteArray> lettersOf(QByteArrayView rowsPiece);

// Each row's letter when the list allows it, else the list's first.
QList<QByteArray> allowedCodes(const SaveFieldList &list, const QList<QByteArray> &letters);

// The first of the count rows whose letter the list does not allow; -1 when all are allowed.
int firstRefused(const SaveFieldList &list, const QList<QByteArray> &codes, int count);

// Saving on: the count, then each row within it as its letter and current length, the others as
// filler. Saving off: "01" and ten times "C01". Nothing when a row within the count is not allowed.
std::optional<QByteArray> put(const SaveFieldList &list, const QList<QByteArray> &codes, int count, bool saving,
                              QByteArrayView filler);

} // namespace saverows
