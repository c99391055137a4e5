/*
 * Checks the sjis codec against Windows CP932 behaviour. A parameterised table pins the bytes
 * chosen for single code points, including one-way best-fit and NEC/IBM duplicates. Plain tests
 * cover strict versus lenient handling of unmappable text and bad bytes, byte counting, cutting
 * text without splitting a double-byte character, and the lead-byte ranges.
 */
#include "common/sjis.h"

#include <gtest/gtest.h>

namespace {

// One table row: the code point, its expected bytes, and whether decoding those bytes must give
// the code point back.
struct Pair {
    char16_t unicode;
    QByteArray bytes;
    bool roundTrip;   // false: Windows maps this code point one way only
};

// gtest uses this to print a failing parameter as U+hex rather than dumping its raw bytes.
void PrintTo(const Pair &p, std::ostream *os) {
    *os << "U+" << std::hex << int(p.unicode);
}

class Cp932Pairs : public testing::TestWithParam<Pair> {};

// Encoding must always match the expected bytes; decoding is checked only for round-trip rows,
// because one-way rows share their bytes with another code point.
TEST_P(Cp932Pairs, AgreesWithWindows) {
    const Pair &p = GetParam();
    const QString text(QChar(p.unicode));
    const auto bytes = sjis::encode(text);
    ASSERT_TRUE(bytes.has_value()) << std::hex << int(p.unicode);
    // Hex strings are compared so a failure shows readable byte values.
    EXPECT_EQ(bytes->toHex().toStdString(), p.bytes.toHex().toStdString());
    if (p.roundTrip) {
        const auto back = sjis::decode(p.bytes);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, text);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Cp932Pairs, testing::Values(
    Pair{0x005C, QByteArray("\x5C", 1), true},          // backslash stays 0x5C
    Pair{0x007E, QByteArray("\x7E", 1), true},
    Pair{0xFF5E, QByteArray("\x81\x60", 2), true},      // full-width tilde
    Pair{0x301C, QByteArray("\x81\x60", 2), false},     // wave dash, best fit
    Pair{0x2225, QByteArray("\x81\x61", 2), true},      // parallel to
    Pair{0x2016, QByteArray("\x81\x61", 2), false},
    Pair{0xFF0D, QByteArray("\x81\x7C", 2), true},      // full-width hyphen-minus
    Pair{0x2212, QByteArray("\x81\x7C", 2), false},
    Pair{0x2460, QByteArray("\x87\x40", 2), true},      // ① NEC special row
    Pair{0x2160, QByteArray("\x87\x54", 2), true},      // Ⅰ NEC row, not IBM 0xFA4A
    Pair{0x3231, QByteArray("\x87\x8A", 2), true},      // ㈱
    Pair{0x2116, QByteArray("\x87\x82", 2), true},      // №
    Pair{0xFFE2, QByteArray("\x81\xCA", 2), true},      // ￢ JIS row, not NEC/IBM copies
    Pair{0x2235, QByteArray("\x81\xE6", 2), true},      // ∵
    Pair{0x7E8A, QByteArray("\xFA\x5C", 2), true},      // 纊 IBM extension (second byte 0x5C)
    Pair{0x9ED1, QByteArray("\xFC\x4B", 2), true},      // 黑 last IBM extension kanji
    Pair{0xFF71, QByteArray("\xB1", 1), true},          // ｱ half-width katakana
    Pair{0xFF9F, QByteArray("\xDF", 1), true},          // ﾟ
    Pair{0x3042, QByteArray("\x82\xA0", 2), true},      // あ
    Pair{0x8868, QByteArray("\x95\x5C", 2), true}       // 表 (second byte 0x5C)
), [](const testing::TestParamInfo<Pair> &info) {
    // Builds each case name from the code point as four uppercase hex digits, e.g. 0x5C becomes
    // "U005C"; the names stay unique because no code point repeats.
    return "U" + QString::number(info.param.unicode, 16).toUpper().rightJustified(4, u'0').toStdString();
});

TEST(Sjis, NecSelectedIbmRowDecodesButEncodesToIbm) {
    // 0xED40 is the NEC-selected copy of 纊; Windows writes the IBM form 0xFA5C.
    const auto text = sjis::decode(QByteArray("\xED\x40", 2));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, QString(QChar(0x7E8A)));
    EXPECT_EQ(*sjis::encode(*text), QByteArray("\xFA\x5C", 2));
}

TEST(Sjis, UnmappableIsAnErrorNotAQuestionMark) {
    EXPECT_FALSE(sjis::encode(QStringLiteral("a\u00E9b")).has_value());    // é
    EXPECT_FALSE(sjis::encode(QString::fromUtf8("😀")).has_value());      // outside the BMP
    // firstUnmappable gives the index of the first character with no CP932 form, or -1 when there
    // is none.
    EXPECT_EQ(sjis::firstUnmappable(QStringLiteral("ab\u00E9")), 2);
    EXPECT_EQ(sjis::firstUnmappable(QStringLiteral("ab漢")), -1);
    EXPECT_EQ(sjis::byteLength(QStringLiteral("\u00E9")), -1);
}

TEST(Sjis, LenientEncodingMarksEachUnmappableCharacter) {
    EXPECT_EQ(sjis::encodeLenient(QStringLiteral("a\u00E9業")), QByteArray("a?\x8B\xC6", 4));
    // The emoji is a surrogate pair yet gives a single '?', so the marks are per character, not
    // per UTF-16 unit.
    EXPECT_EQ(sjis::encodeLenient(QString::fromUtf8("😀ｱ")), QByteArray("?\xB1", 2));
    EXPECT_EQ(sjis::encodeLenient(QString()), QByteArray());
}

TEST(Sjis, InvalidBytesAreAnError) {
    EXPECT_FALSE(sjis::decode(QByteArray("\x82", 1)).has_value());        // lead byte at the end
    EXPECT_FALSE(sjis::decode(QByteArray("\x82\x20", 2)).has_value());    // bad trail byte
    EXPECT_FALSE(sjis::decode(QByteArray("\xA0", 1)).has_value());        // unused single byte
    // The lenient decode turns the stray lead byte into U+FFFD and keeps the text before it.
    EXPECT_EQ(sjis::decodeLenient(QByteArray("A\x82", 2)), QStringLiteral("A\uFFFD"));
}

TEST(Sjis, ByteLengthCountsDoubleBytes) {
    EXPECT_EQ(sjis::byteLength(QStringLiteral("ABC")), 3);
    EXPECT_EQ(sjis::byteLength(QStringLiteral("ｱｲｳ")), 3);
    EXPECT_EQ(sjis::byteLength(QStringLiteral("業務A")), 5);
    EXPECT_EQ(sjis::byteLength(QString()), 0);
}

// A limit of 5 on 業務設定 keeps 業務 (4 bytes), since 設 would need bytes 5-6.
TEST(Sjis, CutsNeverSplitACharacter) {
    struct Case { QString text; int max; QString expected; };
    const Case cases[] = {
        {QStringLiteral("業務設定"), 4, QStringLiteral("業務")},
        {QStringLiteral("業務設定"), 5, QStringLiteral("業務")},
        {QStringLiteral("A業務"), 2, QStringLiteral("A")},
        {QStringLiteral("A業務"), 3, QStringLiteral("A業")},
        {QStringLiteral("ｱｲｳ"), 2, QStringLiteral("ｱｲ")},
        {QStringLiteral("abc"), 0, QString()},
        {QStringLiteral("abc"), 10, QStringLiteral("abc")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sjis::cutText(c.text, c.max), c.expected) << c.text.toStdString() << " " << c.max;
        // cutBytes on the encoded text must equal the encoding of what cutText kept.
        const QByteArray bytes = *sjis::encode(c.text);
        EXPECT_EQ(sjis::cutBytes(bytes, c.max), *sjis::encode(c.expected)) << c.text.toStdString();
    }
}

// Keeps at most max bytes from the end, moving forward past any partial character. For 業A務 with
// max 2 only 務 fits; with max 3, A務 fits exactly.
TEST(Sjis, LastBytesNeverStartInsideACharacter) {
    struct Case { QString text; int max; QString expected; };
    const Case cases[] = {
        {QStringLiteral("業務設定"), 4, QStringLiteral("設定")},
        {QStringLiteral("業務設定"), 5, QStringLiteral("設定")},
        {QStringLiteral("業A務"), 2, QStringLiteral("務")},
        {QStringLiteral("業A務"), 3, QStringLiteral("A務")},
        {QStringLiteral("ｱ業"), 2, QStringLiteral("業")},
        {QStringLiteral("abc"), 0, QString()},
        {QStringLiteral("abc"), -1, QString()},
        {QStringLiteral("abc"), 10, QStringLiteral("abc")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sjis::lastBytes(*sjis::encode(c.text), c.max), *sjis::encode(c.expected))
            << c.text.toStdString() << " " << c.max;
}

TEST(Sjis, LeadBytes) {
    for (int b = 0; b < 256; ++b) {
        // CP932 lead bytes are 0x81-0x9F and 0xE0-0xFC; every byte value is checked, so half-width
        // katakana (0xA1-0xDF) must not count as lead bytes.
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(sjis::isLeadByte(uchar(b)), lead) << b;
    }
}

} // namespace
