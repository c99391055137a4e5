/*
 * Pins the text that sourcevalue makes of source values. Numbers are given without an exponent,
 * currency counts in ten-thousandths, and decimal text goes through the same number formatter.
 * Date serials are read under three date systems and turned back into serials from calendar dates.
 * Number format codes are sorted into NumberForm and rendered. NaN, infinity, unparsable text and
 * serials outside the calendar give an empty result.
 */
#include "manager/master/import/sourcevalue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// 0.1 + 0.2 is 0.30000000000000004, which rounds to "0.3". 12345678901234567890 keeps 15
// significant digits and zero-fills the rest. 9007199254740991 is expected with all 16 digits, and
// very small or large magnitudes are written out in full.
TEST(SourceValue, NumbersHaveNoExponentAndFifteenDigits) {
    const std::vector<std::pair<double, std::string>> cases{
        {0.1 + 0.2, "0.3"},
        {1e16, "10000000000000000"},
        {12345678901234567890.0, "12345678901234600000"},
        {-0.0, "0"},
        {42, "42"},
        {-7, "-7"},
        {9007199254740991.0, "9007199254740991"},
        {1.0 / 3, "0.333333333333333"},
        {-123.456, "-123.456"},
        {1e-7, "0.0000001"},
        {1995.5, "1995.5"},
        {-2.5e-5, "-0.000025"},
        {123456789012345.67, "123456789012346"},
        {1.5e-300, "0." + std::string(299, '0') + "15"},
        {-1e300, "-1" + std::string(300, '0')},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(sourcevalue::number(value), QString::fromStdString(text)) << text;
    // Neither NaN nor infinity has a decimal text, so both give no value.
    EXPECT_FALSE(sourcevalue::number(std::nan("")));
    EXPECT_FALSE(sourcevalue::number(std::numeric_limits<double>::infinity()));
}

// The integer counts ten-thousandths: 19955000 / 10000 = 1995.5, and -1 is -0.0001. The qint64
// minimum must come out exact, without overflowing when its sign is handled.
TEST(SourceValue, CurrencyDropsTrailingZeros) {
    const std::vector<std::pair<qint64, const char *>> cases{
        {19955000, "1995.5"}, {120000, "12"}, {-1, "-0.0001"}, {0, "0"},
        {std::numeric_limits<qint64>::min(), "-922337203685477.5808"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(sourcevalue::currency(value), QString::fromLatin1(text)) << text;
}

TEST(SourceValue, DecimalTextGoesThroughTheSameFormatter) {
    EXPECT_EQ(sourcevalue::decimal(u"1.5E+3"), QStringLiteral("1500"));
    EXPECT_EQ(sourcevalue::decimal(u"0.30000000000000004"), QStringLiteral("0.3"));
    EXPECT_FALSE(sourcevalue::decimal(u"abc"));
}

// Serial 0 is 1899/12/30, and the fraction is the time of day, shown without a leading zero on the
// hour. A fraction alone is just a time. 45000.999999999 rounds to the next midnight, so it shows
// as a bare date. -2.999999999 is day -2 (12/28) plus a fraction that rounds up to 12/29.
TEST(SourceValue, DateSerials) {
    const std::vector<std::pair<double, const char *>> cases{
        {45000, "2023/03/15"},
        {45000.5, "2023/03/15 12:00:00"},
        {0.25, "6:00:00"},
        {45000.999999999, "2023/03/16"},
        {1, "1899/12/31"},
        {-1, "1899/12/29"},
        // Before 1899/12/30 the day counts back and the time of day still counts forward.
        {-1.25, "1899/12/29 6:00:00"},
        {-2.999999999, "1899/12/29"},
        {45000 + 86399.0 / 86400, "2023/03/15 23:59:59"},
        {-657434, "0100/01/01"},
        {2958465.5, "9999/12/31 12:00:00"},
    };
    for (const auto &[serial, text] : cases)
        EXPECT_EQ(sourcevalue::dateSerial(serial), QString::fromLatin1(text)) << text;
    // 1e12 days lies beyond year 9999, so it gives no text.
    EXPECT_FALSE(sourcevalue::dateSerial(1e12));
    EXPECT_FALSE(sourcevalue::dateSerial(std::nan("")));
}

// The workbooks' two date systems: the 1900 system counts a 1900/02/29 (day 60) that its days
// before lie one day away from; a time alone is a time alone in both.
TEST(SourceValue, WorkbookDateSystems) {
    using sourcevalue::DateSystem;
    // Excel1900: serial 1 is 1900/01/01, and 60 is the nonexistent 1900/02/29. A serial below 1,
    // even 0, is a time alone. Excel1904: 0 is 1904/01/01 and 59 the real 1904/02/29, so the same
    // 45000.5 falls on 2027/03/16. Access shows serial 0 as a date.
    const std::vector<std::tuple<double, DateSystem, const char *>> cases{
        {1, DateSystem::Excel1900, "1900/01/01"},
        {2, DateSystem::Excel1900, "1900/01/02"},
        {59, DateSystem::Excel1900, "1900/02/28"},
        {60, DateSystem::Excel1900, "1900/02/29"},
        {60.75, DateSystem::Excel1900, "1900/02/29 18:00:00"},
        {61, DateSystem::Excel1900, "1900/03/01"},
        {59.9999999999, DateSystem::Excel1900, "1900/02/29"},
        {45000.5, DateSystem::Excel1900, "2023/03/15 12:00:00"},
        {0.5, DateSystem::Excel1900, "12:00:00"},
        {0, DateSystem::Excel1900, "0:00:00"},
        {0, DateSystem::Excel1904, "1904/01/01"},
        {0.5, DateSystem::Excel1904, "12:00:00"},
        {59, DateSystem::Excel1904, "1904/02/29"},
        {45000.5, DateSystem::Excel1904, "2027/03/16 12:00:00"},
        {0, DateSystem::Access, "1899/12/30"},
    };
    for (const auto &[serial, system, text] : cases) {
        EXPECT_EQ(sourcevalue::dateSerial(serial, system), QString::fromLatin1(text)) << text;
    }
    // Back from the calendar, as the .xls reader takes its library's dates.
    const std::vector<std::tuple<int, int, int, DateSystem, double>> days{
        {1900, 1, 1, DateSystem::Excel1900, 1},  {1900, 2, 28, DateSystem::Excel1900, 59},
        {1900, 2, 29, DateSystem::Excel1900, 60}, {1900, 3, 1, DateSystem::Excel1900, 61},
        {1904, 1, 1, DateSystem::Excel1904, 0},  {2023, 3, 15, DateSystem::Excel1900, 45000},
    };
    // excelSerial inverts dateSerial, including the Excel1900 day 60 that no real calendar date
    // has.
    for (const auto &[y, m, d, system, serial] : days)
        EXPECT_EQ(sourcevalue::excelSerial(y, m, d, 0, system), serial) << y << "-" << m << "-" << d;
}

// In the Fixed cases, "0.00" gives {1, 2, 2} and "#.0#" gives {0, 1, 2}, so the three numbers
// follow the counts of integer zeros and of required and possible decimals. A negative section
// sets the extra flag. Literal text, grouping, percent, exponent, General, text and colour codes
// all give the default form.
TEST(SourceValue, NumberFormsOfFormatCodes) {
    using Kind = sourcevalue::NumberForm::Kind;
    const std::vector<std::pair<const char *, sourcevalue::NumberForm>> cases{
        {"0000000000000", {Kind::Fixed, 13, 0, 0}},
        {"0.00", {Kind::Fixed, 1, 2, 2}},
        {"#.0#", {Kind::Fixed, 0, 1, 2}},
        {"000;(000)", {Kind::Fixed, 3, 0, 0, true}},
        {"yyyy\"年\"m\"月\"d\"日\"", {Kind::Date}},
        {"[$-411]ge.m.d", {Kind::Date}},
        {"h:mm", {Kind::Date}},
        {"0\"d\"", {}},
        {"#,##0", {}},
        {"0%", {}},
        {"0.00E+00", {}},
        {"General", {}},
        {"@", {}},
        {"[Red]0.00", {}},
    };
    for (const auto &[code, form] : cases)
        EXPECT_EQ(sourcevalue::numberForm(QString::fromUtf8(code)), form) << code;
    // Built-in ids map the same way: id 1 is the fixed form of "0", 14 is a date, and 3 stays a
    // plain value.
    EXPECT_EQ(sourcevalue::builtinNumberForm(1), (sourcevalue::NumberForm{Kind::Fixed, 1, 0, 0}));
    EXPECT_EQ(sourcevalue::builtinNumberForm(14).kind, Kind::Date);
    EXPECT_EQ(sourcevalue::builtinNumberForm(3).kind, Kind::Value);
}

// Traced: 450000009907 is zero-filled to 13 digits, and -0.001 at two decimals rounds to "0.00"
// with no sign. 9.995 rounds up to "10.00", and 99.5 with no decimals to "100". {1, 1, 3} trims
// 0.30000000000000004 to "0.3". With the negative-section flag, -3 is plain "-3", and the default
// form gives the value text.
TEST(SourceValue, FixedForms) {
    using Kind = sourcevalue::NumberForm::Kind;
    const std::vector<std::tuple<double, sourcevalue::NumberForm, const char *>> cases{
        {450000009907, {Kind::Fixed, 13, 0, 0}, "0450000009907"},
        {-7, {Kind::Fixed, 3, 0, 0}, "-007"},
        {-0.001, {Kind::Fixed, 1, 2, 2}, "0.00"},
        {9.995, {Kind::Fixed, 1, 2, 2}, "10.00"},
        {99.5, {Kind::Fixed, 1, 0, 0}, "100"},
        {0.1 + 0.2, {Kind::Fixed, 1, 1, 3}, "0.3"},
        {1e16, {Kind::Fixed, 1, 2, 2}, "10000000000000000.00"},
        {0, {Kind::Fixed, 0, 0, 2}, "0"},
        {1.5e-7, {Kind::Fixed, 1, 0, 9}, "0.00000015"},
        {-3, {Kind::Fixed, 3, 0, 0, true}, "-3"},
        {1.25, {}, "1.25"},
    };
    for (const auto &[value, form, text] : cases)
        EXPECT_EQ(sourcevalue::formatted(value, form), QString::fromLatin1(text)) << text;
}

} // namespace
