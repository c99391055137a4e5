/*
 * Tests ExistsAi and ReadAiCodeTable against table files written into a temporary folder under
 * kAiCodeTableName. ExistsAi answers Listed, NotListed or NoTable for one code, matching it
 * against the first four columns of each line. ReadAiCodeTable returns the lines as code, kind and
 * length, or nothing when there is no table. Both stop at the first empty line.
 */
#include "common/terminal/aicodetable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AiCodeTable : public ::testing::Test {
protected:
    // The file is closed when f leaves scope, before any lookup. A failed ASSERT here returns only
    // from this helper.
    void table(const QByteArray &bytes) {
        QFile f(dir.filePath(QString::fromLatin1(kAiCodeTableName)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    AiLookup lookup(const QString &code) const { return ExistsAi(dir.path(), code); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(AiCodeTable, ListedCodesAreFoundByTheirFirstFourColumns) {
    // The code is matched with its padding, so "01" matches the columns "01  ". "1" and "011" do
    // not match, and neither does the empty code.
    table("00  F18\r\n01  F14\r\n10  V20\r\n8020V25\r\n");
    struct Case {
        const char *code;
        AiLookup expected;
    };
    const Case cases[] = {
        {"01", AiLookup::Listed}, {"10", AiLookup::Listed}, {"8020", AiLookup::Listed},
        {"1", AiLookup::NotListed}, {"011", AiLookup::NotListed}, {"02", AiLookup::NotListed},
        {"", AiLookup::NotListed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(lookup(QString::fromLatin1(c.code)), c.expected);
    }
}

TEST_F(AiCodeTable, AnEmptyLineEndsTheTable) {
    table("00  F18\r\n10  V20\r\n\r\n01  F14\r\n");
    EXPECT_EQ(lookup(QStringLiteral("10")), AiLookup::Listed);
    EXPECT_EQ(lookup(QStringLiteral("01")), AiLookup::NotListed);
}

// A missing table gives NoTable, but an empty one gives NotListed. A folder under the table's name
// cannot be read as a file and gives NoTable.
TEST_F(AiCodeTable, MissingEmptyOrUnopenableTables) {
    EXPECT_EQ(lookup(QStringLiteral("01")), AiLookup::NoTable);
    table("");
    EXPECT_EQ(lookup(QStringLiteral("01")), AiLookup::NotListed);
    QTemporaryDir other;
    ASSERT_TRUE(QDir(other.path()).mkdir(QString::fromLatin1(kAiCodeTableName)));
    EXPECT_EQ(ExistsAi(other.path(), QStringLiteral("01")), AiLookup::NoTable);
}

// The 100000-byte line must not hide the line after it. No piece of it may count as a line of its
// own, so "xxxx" is not listed.
TEST_F(AiCodeTable, ALongLineWithoutLineEndsIsReadInPieces) {
    table(QByteArray("99  X") + QByteArray(100000, 'x') + "\n17  F06");
    EXPECT_EQ(lookup(QStringLiteral("17")), AiLookup::Listed);
    EXPECT_EQ(lookup(QStringLiteral("xxxx")), AiLookup::NotListed);
}

// Kind F reads as true and V as false, and the digits after the kind give the length: "01  F14"
// becomes {"01", true, 14}. "99  Vxx", "7" and everything after the empty line are left out.
TEST_F(AiCodeTable, ReadWholeWithKindAndLengthUpToTheFirstEmptyLine) {
    EXPECT_FALSE(ReadAiCodeTable(dir.path()));
    table("01  F14\r\n10  V20\r\n3100F06\r\n99  Vxx\r\n7\r\n\r\n17  F06\r\n");
    const auto codes = ReadAiCodeTable(dir.path());
    ASSERT_TRUE(codes);
    EXPECT_EQ(*codes, (QList<TAiCode>{{"01", true, 14}, {"10", false, 20}, {"3100", true, 6}}));
}
