/*
 * Tests helpers that read and write fixed-width byte fields holding CP932 text. Text is padded
 * with spaces and cut at byte widths without splitting a double-byte character. Numbers are
 * zero-padded and refused rather than cut, and signed text keeps its sign in front of the zeros.
 * Integers are parsed strictly within int range, fields are read by 1-based column with a default
 * or a decoding failure, and leading zeros are stripped. Each table-driven test prints the failing
 * value.
 */
#include "common/fixedfield.h"

#include "common/sjis.h"

#include <gtest/gtest.h>

namespace {

// The optional result of sjis::encode is dereferenced directly, so this only gets strings that
// encode.
QByteArray cp932(const QString &text) {
    return *sjis::encode(text);
}

// Widths are in bytes. 業務 takes four bytes, two per character, and ｱ takes one. At width 3 the cut
// falls after 業's two bytes, on 務's lead byte, which is written as a space.
TEST(FixedField, TextPadsAndCutsOnCharacterBoundaries) {
    struct Case { QString value; int width; QByteArray expected; };
    const Case cases[] = {
        {"ABC", 5, "ABC  "},
        {"", 3, "   "},
        {"ABCDEF", 4, "ABCD"},
        {u"業務"_qs, 4, cp932(u"業務"_qs)},
        // The cut would split 務: its lead byte becomes a space.
        {u"業務"_qs, 3, cp932(u"業"_qs) + " "},
        {u"Aｱ業"_qs, 3, cp932(u"Aｱ"_qs) + " "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fixedfield::text(cp932(c.value), c.width), c.expected) << c.value.toStdString();
}

// number() returns an optional: 2147483647 in twelve columns gains two zeros, while a value wider
// than its field or below zero gives nothing.
TEST(FixedField, NumberIsZeroPaddedAndNeverCut) {
    EXPECT_EQ(fixedfield::number(62, 4), QByteArray("0062"));
    EXPECT_EQ(fixedfield::number(0, 2), QByteArray("00"));
    EXPECT_EQ(fixedfield::number(3500, 4), QByteArray("3500"));
    EXPECT_EQ(fixedfield::number(2147483647, 12), QByteArray("002147483647"));
    // 120 in a two-digit field would be written as "20": refused instead.
    EXPECT_FALSE(fixedfield::number(120, 2).has_value());
    EXPECT_FALSE(fixedfield::number(-1, 4).has_value());
}

// The sign stays in the first column and zeros fill in after it: "-1234" at width 12 becomes "-"
// plus eleven digits. Empty text is all zeros, and a point counts as one character. Text longer
// than the width gives nullopt, with or without a sign.
TEST(FixedField, SignedText) {
    struct Case { QByteArray text; int width; std::optional<QByteArray> expected; };
    const Case cases[] = {
        {"99999999", 12, QByteArray("000099999999")},
        {"-1234", 12, QByteArray("-00000001234")},
        {"+2147483647", 12, QByteArray("+02147483647")},
        {"", 12, QByteArray("000000000000")},
        {"+", 4, QByteArray("+000")},
        {"12.5", 6, QByteArray("0012.5")},
        {"1234567890123", 12, std::nullopt},
        {"-123456789012", 12, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fixedfield::signedText(c.text, c.width), c.expected) << c.text.toStdString();
}

// Leading spaces and one sign are accepted. Inner spaces, trailing letters, a bare sign or blank
// text are refused. The range is that of int: "-2147483648" fits, "2147483648" does not.
TEST(FixedField, ToIntAcceptsOnlyIntegers) {
    struct Case { QByteArray text; std::optional<int> expected; };
    const Case cases[] = {
        {"0062", 62}, {"  7", 7}, {"-05", -5}, {"+12", 12}, {"2147483647", 2147483647},
        {"-2147483648", -2147483648}, {"2147483648", std::nullopt}, {"", std::nullopt},
        {"   ", std::nullopt}, {"1 2", std::nullopt}, {"12a", std::nullopt}, {"-", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fixedfield::toInt(c.text), c.expected) << c.text.toStdString();
}

// The line holds "0012" in columns 1-4, "ABC  " in 5-9, 業務 in bytes 10-13 and "X" at 14. Columns
// are 1-based, and textAt drops trailing spaces.
TEST(FixedField, FieldsByColumn) {
    const QByteArray line = "0012ABC  " + cp932(u"業務"_qs) + "X";
    EXPECT_EQ(fixedfield::numberAt(line, 1, 4, 9), 12);
    EXPECT_EQ(fixedfield::numberAt(line, 5, 3, 9), 9);      // not a number: the default
    EXPECT_EQ(fixedfield::numberAt(line, 200, 2, 7), 7);    // past the end of the line
    EXPECT_EQ(fixedfield::textAt(line, 5, 5), QStringLiteral("ABC"));
    EXPECT_EQ(fixedfield::textAt(line, 10, 4), u"業務"_qs);
    // A width that ends inside 務 reads the whole characters only.
    EXPECT_EQ(fixedfield::textAt(line, 10, 3), u"業"_qs);
    EXPECT_EQ(fixedfield::textAt(line, 200, 3), QString());
    // Bytes that are not CP932 are reported.
    EXPECT_FALSE(fixedfield::textAt(QByteArray("\x81\x20"), 1, 2).has_value());
}

// Empty or all-zero text gives "0", and a point keeps one zero before it, as "00.5" and ".5" both
// give "0.5". Text that starts with a sign is returned unchanged.
TEST(FixedField, RemoveLeadingZeros) {
    struct Case { QString text; QString expected; };
    const Case cases[] = {
        {"000099999999", "99999999"}, {"000000000000", "0"}, {"", "0"}, {"0", "0"},
        {"00.5", "0.5"}, {".5", "0.5"}, {"120", "120"}, {"-0012", "-0012"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fixedfield::removeLeadingZeros(c.text), c.expected) << c.text.toStdString();
}

} // namespace
