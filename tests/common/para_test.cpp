/*
 * Checks the fixed-width field helpers that read and write CP932 records by byte slot. GetParaStr
 * and GetParaInt take a 1-based position and a byte length. PutParaStr, PutParaInt, PutParaNum and
 * PadPara build slots of an exact width, padding with blanks or zeros. The reading and writing
 * tests both check that a slot edge never leaves half a double-byte character in the result. The
 * helper cp932 builds the expected bytes through the same sjis encoder that the code under test
 * relies on.
 */
#include "common/para.h"

#include "common/sjis.h"

#include <gtest/gtest.h>

namespace {

// Dereferences the optional without a check, so every text passed here must be mappable to CP932.
QByteArray cp932(const QString &text) {
    return *sjis::encode(text);
}

// Each slot is read as the bytes from pos to pos+len-1, decoded, and stripped of trailing blanks
// only.
TEST(Para, GetParaStrTakesTheSlotAndDropsTrailingBlanks) {
    struct Case { QByteArray s; int pos; int len; QString expected; };
    // Byte layout: A=1, B=2, blanks=3-4, 業=5-6, 務=7-8, blanks=9-10, X=11. So (5,3) takes 業 plus
    // the lead byte of 務, and that lone lead byte decodes to U+FFFD.
    const QByteArray line = "AB  " + cp932(u"業務"_qs) + "  X";
    const Case cases[] = {
        {line, 1, 4, "AB"},
        {line, 2, 3, "B"},
        {line, 3, 2, ""},
        {" A ", 1, 3, " A"},             // leading blanks are kept
        {line, 5, 4, u"業務"_qs},
        {line, 5, 6, u"業務"_qs},
        {line, 11, 10, "X"},             // the string ends inside the slot
        {line, 12, 3, ""},               // the slot lies beyond the end
        {line, 5, 3, u"業\uFFFD"_qs},    // the slot's edge cuts 務
        {line, 0, 3, ""},
    };
    // Position 0 yields an empty string rather than reading before the first byte.
    for (const Case &c : cases)
        EXPECT_EQ(GetParaStr(c.s, c.pos, c.len), c.expected) << c.s.toStdString() << " " << c.pos << "," << c.len;
}

// The default 99 comes back for blanks, letters, an empty or out-of-range slot, and values beyond
// qint32. A slot that runs past the end is read up to the end, so ("123",2,5) gives 23.
TEST(Para, GetParaIntAcceptsOnlyAWholeNumber) {
    struct Case { QByteArray s; int pos; int len; int expected; };
    const Case cases[] = {
        {"007", 1, 3, 7},      {"x0062", 2, 4, 62},  {"-05", 1, 3, -5},   {"+12", 1, 3, 12},
        {"1 ", 1, 2, 99},      {" 1", 1, 2, 99},     {"  ", 1, 2, 99},    {"", 1, 2, 99},
        {"1a", 1, 2, 99},      {"12", 3, 2, 99},     {"123", 2, 5, 23},
        {"2147483647", 1, 10, 2147483647},           {"2147483648", 1, 10, 99},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetParaInt(c.s, c.pos, c.len, 99), c.expected) << c.s.toStdString();
}

// A width of 3 for 業務 keeps 業 in bytes 1-2; 務 would need bytes 3-4, so byte 3 becomes a blank
// instead.
TEST(Para, PutParaStrPadsAndCutsOnCharacterBoundaries) {
    struct Case { QString text; int width; std::optional<QByteArray> expected; };
    const Case cases[] = {
        {"ABC", 5, QByteArray("ABC  ")},
        {"", 2, QByteArray("  ")},
        {"ABCDEF", 4, QByteArray("ABCD")},
        {u"業務"_qs, 4, cp932(u"業務"_qs)},
        {u"業務"_qs, 3, cp932(u"業"_qs) + " "},    // 務 would be split: its lead byte becomes a space
        {u"業"_qs, 1, QByteArray(" ")},            // a one-byte slot never takes half a character
        {u"ｱ"_qs, 1, cp932(u"ｱ"_qs)},
        {" A ", 4, QByteArray(" A  ")},
        {"A\tB", 4, std::nullopt},                 // control characters are refused
        {u"A\u00E9"_qs, 4, std::nullopt},          // no CP932 form
    };
    for (const Case &c : cases)
        EXPECT_EQ(PutParaStr(c.text, c.width), c.expected) << c.text.toStdString();
}

// Zero-pads to the width; a value with more digits than the width, or a negative one, gives
// nullopt instead of a shortened number.
TEST(Para, PutParaIntNeverDropsDigits) {
    struct Case { qint64 n; int width; std::optional<QByteArray> expected; };
    const Case cases[] = {
        {7, 3, QByteArray("007")}, {0, 2, QByteArray("00")}, {999, 3, QByteArray("999")},
        {1000, 3, std::nullopt},   {-1, 3, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PutParaInt(c.n, c.width), c.expected) << c.n;
}

// The sign counts toward the width and stays first, so "-12" at width 4 pads to "-012", and
// "-1234" needs 5 bytes and is refused.
TEST(Para, PutParaNumKeepsTheSignInFront) {
    struct Case { QString text; int width; std::optional<QByteArray> expected; };
    const Case cases[] = {
        {"", 4, QByteArray("0000")},     {"12", 4, QByteArray("0012")}, {"-12", 4, QByteArray("-012")},
        {"+5", 3, QByteArray("+05")},    {"1234", 4, QByteArray("1234")},
        {"12345", 4, std::nullopt},      {"-1234", 4, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PutParaNum(c.text, c.width), c.expected) << c.text.toStdString();
}

TEST(Para, PadParaPadsAndCutsToTheLength) {
    EXPECT_EQ(PadPara("AB", 4), QByteArray("AB  "));
    EXPECT_EQ(PadPara("ABCDE", 3), QByteArray("ABC"));
    // Cutting at 2 would keep only the lead byte of 業, so that byte is replaced by a blank.
    EXPECT_EQ(PadPara("A" + cp932(u"業"_qs), 2), QByteArray("A "));
    // Empty input pads out to a full record width.
    EXPECT_EQ(PadPara("", 465).size(), 465);
}

} // namespace
