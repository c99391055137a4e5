#include "manager/master/import/sourcevalue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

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
    EXPECT_FALSE(sourcevalue::number(std::nan("")));
    EXPECT_FALSE(sourcevalue::number(std::numeric_limits<double>::infinity()));
}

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
    EXPECT_FALSE(sourcevalue::dateSerial(1e12));
    EXPECT_FALSE(sourcevalue::dateSerial(std::nan("")));
}

} // namespace
