/*
 * Checks the sample values a preview shows for a data item on the terminal screen. sampleData
 * turns an item's type letter, KDSize, KDMax and KDLen into a list of TTermData lines, and each
 * line is decoded from Shift JIS and compared with the expected text and left flag. A TermValues
 * with nothing set must give the same samples for item data, plus fixed count and total texts. The
 * termtext helpers are also checked for fitting, padding and alignment without cutting a
 * double-byte character in two.
 */
#include "common/sjis.h"
#include "common/terminal/termscreen.h"
#include "manager/preview/termvalues.h"

#include <gtest/gtest.h>

namespace {

// One expected screen line: the text after decoding, and whether the line is left-aligned, matched
// against TTermData::left.
struct Line {
    QString text;
    bool left = false;
};

// One table row: the settings written into a fresh item before sampleData runs, and the lines it
// must return, in order; name only labels failures.
struct SampleCase {
    const char *name;
    char type;          // data type letter
    int size;           // KDSize
    QString max;        // KDMax
    int len;            // KDLen
    std::vector<Line> lines;
};

// Repeats s n times; the expected lines are built from runs of the dot characters below.
QString times(const QString &s, int n) {
    return s.repeated(n);
}

// The half-width and full-width dots that the expected sample lines are made of, with the last
// position shown as a 9.
const QString dot = QStringLiteral("･");
const QString wdot = QStringLiteral("・");

// Lines hold 20 columns. For "string 45", 1 + 19 + 20 + 5 = 45 characters give three lines, and
// only the short last one is left-aligned. "wide string 15" takes 10 full-width characters a line,
// giving 10 + 5. Number types put the short part first instead: "zeros 25" is 5 zeros, then 19
// zeros and a 9. The cases after the in-line comment carry values such as a negative or huge
// width, and each must still give the listed lines.
std::vector<SampleCase> sampleCases() {
    return {
        {"string 45", 'A', 0, "45", 45, {{"A" + times(dot, 19)}, {times(dot, 20)}, {times(dot, 5), true}}},
        {"string 5", 'A', 0, "5", 5, {{"A" + times(dot, 4)}}},
        {"string 40", 'A', 0, "40", 40, {{"A" + times(dot, 19)}, {times(dot, 20), true}}},
        {"wide string 15", 'A', 1, "15", 30, {{"Ａ" + times(wdot, 9)}, {times(wdot, 5), true}}},
        {"zeros 5", 'B', 0, "5", 5, {{"00009"}}},
        {"zeros 25", 'B', 0, "25", 25, {{"00000"}, {times("0", 19) + "9"}}},
        {"zeros 45", 'B', 0, "45", 45, {{"00000"}, {times("0", 20)}, {times("0", 19) + "9"}}},
        {"zeros 40", 'B', 0, "40", 40, {{times("0", 20)}, {times("0", 19) + "9"}}},
        {"zeros 0", 'B', 0, "0", 1, {{times(" ", 20)}}},
        {"dots 3", 'C', 0, "3", 3, {{dot + dot + "9"}}},
        {"wide zeros 4", 'B', 1, "4", 8, {{"０００９"}}},
        {"wide dots 12", 'C', 1, "12", 24, {{wdot + wdot}, {times(wdot, 9) + "９"}}},
        {"unsigned 7", 'a', 0, "9999999", 7, {{dot + "," + times(dot, 3) + "," + dot + dot + "9"}}},
        {"amount 7", 'c', 0, "9999999", 7, {{"\\" + dot + "," + times(dot, 3) + "," + dot + dot + "9"}}},
        {"signed 8", 'b', 0, "99999999", 8, {{"+" + dot + "," + times(dot, 3) + "," + dot + dot + "9"}}},
        {"unsigned 3", 'a', 0, "999", 3, {{dot + dot + "9"}}},
        {"unsigned 12", 'a', 0, "1", 12,
         {{times(dot, 3) + "," + times(dot, 3) + "," + times(dot, 3) + "," + dot + dot + "9"}}},
        {"wide signed 8", 'b', 1, "99999999", 8, {{"＋" + wdot + "，" + times(wdot, 3) + "，" + wdot + wdot + "９"}}},
        {"wide amount 7", 'c', 1, "9999999", 7, {{"￥" + wdot + "，" + times(wdot, 3) + "，" + wdot + wdot + "９"}}},
        {"wide unsigned 8", 'a', 1, "99999999", 8, {{"・・，・・・，・・９"}}},
        {"date", 'W', 0, "10", 10, {{"          2099/12/31"}}},
        {"short date wide", 'X', 1, "8", 8, {{"    ９９／１２／３１"}}},
        {"month", 'Y', 0, "5", 5, {{"               12/31"}}},
        {"time wide", 'Z', 1, "5", 5, {{"          ２４：５９"}}},
        // Values no editor lets through, as a file may hold them.
        {"negative maximum", 'A', 0, "-5", 20, {{""}}},
        {"maximum not a number", 'A', 1, "99999999999999999999999", 20, {{""}}},
        {"negative digits", 'B', 0, "-3", 20, {{times(" ", 20)}}},
        {"huge maximum", 'C', 0, "100000", 20,
         {{times(dot, 20)}, {times(dot, 20)}, {times(dot, 20)}, {times(dot, 20)}, {times(dot, 20)},
          {times(dot, 20)}, {times(dot, 20)}, {times(dot, 20)}, {times(dot, 19) + "9"}}},
        {"huge width", 'c', 0, "1", 3500,
         {{"\\" + times(" ", 4) + times(dot, 3) + "," + times(dot, 3) + "," + times(dot, 3) + "," + dot + dot + "9"}}},
        {"huge wide width", 'b', 1, "1", 100, {{"＋" + wdot + "，" + times(wdot, 3) + "，" + wdot + wdot + "９"}}},
        {"negative width", 'a', 0, "1", -4, {{""}}},
    };
}

// ASSERT_EQ returns from the whole test body, so a wrong line count stops the cases after it. The
// per-line checks use EXPECT so every line of a case is reported.
TEST(SampleData, FillsEachTypeWidthAndMaximum) {
    for (const SampleCase &c : sampleCases()) {
        TKoData item;
        InitKoData(item, QStringLiteral("x"), c.type);
        item.KDSize = c.size;
        item.KDMax = c.max;
        item.KDLen = c.len;
        const QList<TTermData> got = sampleData(item);
        ASSERT_EQ(got.size(), qsizetype(c.lines.size())) << c.name;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(sjis::decodeLenient(got[i].text), c.lines[i].text) << c.name << " line " << i;
            EXPECT_EQ(got[i].left, c.lines[i].left) << c.name << " line " << i;
        }
    }
}

// KDMax 99999 with both sizes must fill exactly nine lines. Each line must be kTermColumns bytes
// and must pass strict sjis::decode, so no full-width character is split at a line end. Only the
// last line is checked to be left-aligned.
TEST(SampleData, LongestStringFillsNineWholeLines) {
    for (int size : {0, 1}) {
        TKoData item;
        InitKoData(item, QStringLiteral("x"), 'A');
        item.KDSize = size;
        item.KDMax = QStringLiteral("99999");
        const QList<TTermData> got = sampleData(item);
        ASSERT_EQ(got.size(), 9) << size;
        for (const TTermData &line : got) {
            // text is a byte array, so a full-width character counts two here.
            EXPECT_EQ(line.text.size(), kTermColumns) << size;
            EXPECT_TRUE(sjis::decode(line.text).has_value()) << size;
        }
        EXPECT_TRUE(got.last().left);
    }
}

// A TermValues with no values set hands back sampleData's lines for the item, and fixed texts for
// the count and total.
TEST(SampleData, DefaultValuesAreTheSamples) {
    TKoData item;
    InitKoData(item, QStringLiteral("x"), 'B');
    const TermValues values;
    EXPECT_EQ(values.itemData(item, {true, 3}), sampleData(item));
    EXPECT_EQ(sjis::decodeLenient(values.countText()), QStringLiteral("登録件数９９，９９９"));
    EXPECT_EQ(sjis::decodeLenient(values.totalText()), QStringLiteral("合計  ９９９，９９９"));
}

// 'A' takes one byte and each kana two, so 1 + 10 × 2 = 21 bytes against a 20-byte result. left
// keeps A and nine kana (19 bytes) and pads a space rather than cutting the tenth. right drops the
// A to keep the last 20 bytes. centre gives the same result as left.
TEST(TermText, FitsAndAlignsWithoutSplittingCharacters) {
    const QByteArray mixed = termtext::bytes(QStringLiteral("Aあいうえおかきくけこ"));   // 21 bytes
    EXPECT_EQ(termtext::left(mixed), termtext::bytes(QStringLiteral("Aあいうえおかきくけ ")));
    EXPECT_EQ(termtext::right(mixed), termtext::bytes(QStringLiteral("あいうえおかきくけこ")));
    EXPECT_EQ(termtext::centre(mixed), termtext::bytes(QStringLiteral("Aあいうえおかきくけ ")));
    // Five spare bytes are split 2 before and 3 after, so the odd byte goes to the right.
    EXPECT_EQ(termtext::centre("abc", 8), QByteArray("  abc   "));
    EXPECT_EQ(termtext::right("abc", 5), QByteArray("  abc"));
    // A negative width gives an empty array rather than an error.
    EXPECT_EQ(termtext::left("abc", -3), QByteArray());
    // A character with no CP932 form is written as a single '?'.
    EXPECT_EQ(termtext::bytes(QStringLiteral("é")), QByteArray("?"));
}

} // namespace
