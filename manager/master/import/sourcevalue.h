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

// What a cell's number format makes of a number, as far as a master field needs it: a date, a
// fixed form (at least integerDigits digits before the point, minDecimals to maxDecimals after it,
// as "0000000000000", "0.00" or "0.0#" show them), or the value as it is.
struct NumberForm {
    enum class Kind { Value, Date, Fixed };
    Kind kind = Kind::Value;
    int integerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool positiveOnly = false;  // the format has a section of its own for negative numbers
    bool operator==(const NumberForm &) const = default;
};

// The form of a number format code as a workbook stores it ("0000000000000", "0.00",
// "yyyy/m/d", "#,##0;[Red]-#,##0"); anything else is shown as the value.
NumberForm numberForm(const QString &code);
// The form of a built-in number format of the workbooks (0 General, 1 "0", 2 "0.00", the dates).
NumberForm builtinNumberForm(int id);

// A number in a fixed form: the value's 15 significant digits rounded half up to maxDecimals,
// the point and zeros added as the form asks ("0450000009907", "1.50"). Other forms, and a
// negative number under a format with a negative section, give number(value).
std::optional<QString> formatted(double value, const NumberForm &form);

// How a source counts its days. Access stores dates as days since 1899-12-30; a workbook counts
// from 1900-01-01 as day 1 (taking 1900 for a leap year) or, in the 1904 system, from 1904-01-01
// as day 0.
enum class DateSystem { Access, Excel1900, Excel1904 };

// A date serial (the day as the whole part, the time of day as the fraction) as "yyyy/MM/dd",
// with " H:mm:ss" when it has a time of day; a time alone (a serial from 0 to below 1 that has
// a time of day, in every system, and day 0 of the 1900 system) as "H:mm:ss". Nothing when the date lies outside the years 100 to 9999. The one date
// conversion of every reader.
std::optional<QString> dateSerial(double serial, DateSystem system = DateSystem::Access);

// The serial of a calendar day and time of day in a workbook's date system; the inverse of
// dateSerial for the readers whose library hands out dates as text.
// 1900-02-29 is day 60 of the 1900 system.
double excelSerial(int year, int month, int day, int secondsOfDay, DateSystem system);

} // namespace sourcevalue
