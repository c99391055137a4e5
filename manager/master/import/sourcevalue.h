#pragma once
// The one place where a reader's numbers and dates become the text a master field takes.
// No value goes through a float printout: no exponent, at most 15 significant digits.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace sourcevalue {

// A double as plain decimal text: integral values below 2^53 exactly, others rounded to
// `significant` digits (15; 7 for a single-precision value), trailing zeros dropped; negative
// zero is "0". Nothing for NaN or infinity.
std::optional<QString> number(double value, int significant = 15);

// Currency held as an integer count of ten-thousandths: "1995.5", "-0.0001", "12".
QString currency(qint64 tenThousandths);

// A decimal text as written in a file ("1.5E+3", "-0.30000000000000004") put through number();
// nothing when it is not a number.
std::optional<QString> decimal(QStringView text);

// A date serial (days since 1899-12-30, time as the fraction) as "yyyy/MM/dd", with " H:mm:ss"
// when it has a time of day; a time alone (serial below 1) as "H:mm:ss". Nothing when the
// serial lies outside the years 100 to 9999.
std::optional<QString> dateSerial(double serial);

// Days from 1899-12-30 to 1904-01-01: workbooks in the 1904 date system count from there.
inline constexpr double Date1904Offset = 1462;

} // namespace sourcevalue
