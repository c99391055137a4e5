/*
 * Tests the field-definition helpers. GetFieldWidths parses a space-separated width list and
 * returns the sum, or 0 when the list is refused. MakeFldText writes the CR LF, tab-separated text
 * that announces a file's name, size, record count and widths; ChkFldData reads it back, checks it
 * and builds the field table, and GetFldValue takes its values one by one. The tests also cover
 * the companion .FLD file beside a data file (ReadFldFile, WriteFldFile), counting and splitting
 * lines the same way, and DataRecordCount. Most tests are tables of input and expected result, and
 * each failure is tagged with its input.
 */
#include "manager/records/fld.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fld;

namespace {

// A width list, the sum GetFieldWidths must return, and the widths it must output, which stay
// empty when the list is refused.
struct WidthCase {
    const char *list;
    int length;
    QList<int> widths;
};

// Joins count copies of piece with single spaces, so repeat("1", 3) gives "1 1 1".
QString repeat(const char *piece, int count) {
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QString::fromLatin1(piece);
    return parts.join(u' ');
}

// ASSERT_TRUE here returns only from this helper, not from the calling test.
void writeFile(const QString &path, QByteArrayView bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), bytes.size());
}

} // namespace

TEST(GetFieldWidths, AcceptsOnlyValidLists) {
    // Two spaces in a row make an empty piece, and that refuses the whole list. 8192 is the widest
    // field accepted and 8193 is refused, as are 0, negative and non-numeric pieces.
    const WidthCase cases[] = {
        {"8 20 6", 34, {8, 20, 6}},
        {"  500 ", 500, {500}},
        {"4 1 2", 7, {4, 1, 2}},
        {"8  6", 0, {}},            // 8,,6: the empty piece reads as 0
        {"8  20", 0, {}},           // "8, 20"
        {"", 0, {}},
        {"   ", 0, {}},
        {"8193", 0, {}},
        {"0", 0, {}},
        {"-3", 0, {}},
        {"8 x 6", 0, {}},
        {"8192", 8192, {8192}},
    };
    for (const auto &c : cases) {
        // The list starts as {99}, so each case also shows that the output is emptied, even when
        // the list is refused.
        QList<int> widths{99};
        EXPECT_EQ(GetFieldWidths(QString::fromLatin1(c.list), &widths), c.length) << c.list;
        // Compared as std::vector: Qt's QList == passes null to memcmp for two empty lists (UBSan).
        EXPECT_EQ(std::vector<int>(widths.begin(), widths.end()), std::vector<int>(c.widths.begin(), c.widths.end()))
            << c.list;
    }
}

TEST(GetFieldWidths, LimitsTheSumAndTheFieldCount) {
    // Seven fields of 8192 (57344) are accepted and eight (65536) are refused. Any sum limit
    // therefore lies between these two values.
    EXPECT_EQ(GetFieldWidths(repeat("8192", 7)), 57344);
    EXPECT_EQ(GetFieldWidths(repeat("8192", 8)), 0);   // 65536
    EXPECT_EQ(GetFieldWidths(repeat("1", 256)), 256);
    // More than the worker's field table holds is refused rather than overrunning it.
    EXPECT_EQ(GetFieldWidths(repeat("1", 257)), 0);
}

// commasToSpaces turns each comma into a space, so "8,,6" and "8, 20" both end with two spaces in
// a row and are refused.
TEST(GetFieldWidths, CommaListsBecomeSpaceLists) {
    EXPECT_EQ(GetFieldWidths(commasToSpaces(u"8,20,6")), 34);
    EXPECT_EQ(GetFieldWidths(commasToSpaces(u"8,,6")), 0);
    EXPECT_EQ(GetFieldWidths(commasToSpaces(u"8, 20")), 0);
}

// Only the last extension is replaced by FLD; a name with no dot gets ".FLD" appended.
TEST(FldText, NameAndBytesOfTheExample) {
    EXPECT_EQ(FldFileName("DATA.TXT"), "DATA.FLD");
    EXPECT_EQ(FldFileName("AICODE.TBL"), "AICODE.FLD");
    EXPECT_EQ(FldFileName("NOEXT"), "NOEXT.FLD");
    EXPECT_EQ(FldFileName("A.B.C"), "A.B.FLD");

    // Several widths go under the key "fields" and a single width under "field"; every line, the
    // first included, ends in CR LF.
    EXPECT_EQ(MakeFldText("DATA.TXT", 108, 3, {8, 20, 6}),
              QByteArray("* created by VAZ\r\nfile\tDATA.TXT\r\nsize\t108\r\nrecords\t3\r\nfields\t8 20 6\r\n"));
    EXPECT_EQ(MakeFldText("CNF1300.BNF", 502, 1, {500}),
              QByteArray("* created by VAZ\r\nfile\tCNF1300.BNF\r\nsize\t502\r\nrecords\t1\r\nfield\t500\r\n"));
}

// GetFldValue returns the text between the key's tab and the next CR LF, and removes everything up
// to that CR LF. Keys must therefore be read in file order. A missing key returns empty and leaves
// the text as it was.
TEST(GetFldValue, TakesValuesInOrder) {
    QByteArray text = "* created by VAZ\r\nfile\tA.TXT\r\nsize\t10\r\n";
    EXPECT_EQ(GetFldValue(text, "file"), "A.TXT");
    EXPECT_EQ(text, "size\t10\r\n");
    EXPECT_EQ(GetFldValue(text, "records"), "");   // missing: nothing removed
    EXPECT_EQ(text, "size\t10\r\n");
    EXPECT_EQ(GetFldValue(text, "size"), "10");
    EXPECT_EQ(text, "");

    // With no CR LF after the value, nothing is returned, yet the text is still cut to start at
    // the value.
    QByteArray open = "xx size\t10";
    EXPECT_EQ(GetFldValue(open, "size"), "");    // no CR LF after it
    EXPECT_EQ(open, "10");
}

// The size must equal records × (sum of widths + 2 for CR LF), and iRecSize0 is that per-record
// length: 3 × (34 + 2) = 108 gives 36. The singular "record" and "field" keys are accepted, and
// trailing zero bytes do not matter. Here an empty piece is skipped, which GetFieldWidths would
// refuse. 111 and 99 split into 37 and 33 bytes a record, not 36. The width limits match those of
// GetFieldWidths. The file name must be a plain name: no separators, drive colon, "..", control
// byte or invalid lead byte, though 0x5C is allowed as a trail byte.
TEST(ChkFldData, Table) {
    struct Case {
        QByteArray text;
        bool valid;
        int recSize0;
    };
    const QByteArray head = "* created by VAZ\r\n";
    const Case cases[] = {
        {head + "file\tDATA.TXT\r\nsize\t108\r\nrecords\t3\r\nfields\t8 20 6\r\n", true, 36},
        {head + "file\tDATA.TXT\r\nsize\t102\r\nrecord\t3\r\nfield\t32\r\n", true, 34},
        {head + "file\tDATA.TXT\r\nsize\t96\r\nrecords\t3\r\nfields\t8 20 4\r\n", true, 32},
        {head + "file\tDATA.TXT\r\nsize\t108\r\nrecords\t3\r\nfields\t8 20 6\r\n" + QByteArray(40, '\0'), true, 36},
        {head + "file\tDATA.TXT\r\nsize\t108\r\nrecords\t3\r\nfields\t8  20 6\r\n", true, 36},   // empty piece adds nothing
        {head + "file\tDATA.TXT\r\nsize\t100\r\nrecords\t3\r\nfields\t8 20 6\r\n", false, 0},   // not a multiple
        {head + "file\tDATA.TXT\r\nsize\t111\r\nrecords\t3\r\nfields\t8 20 6\r\n", false, 0},   // 37 per record
        {head + "file\tDATA.TXT\r\nsize\t99\r\nrecords\t3\r\nfields\t8 20 6\r\n", false, 0},    // 33 per record
        {head + "file\tPIC.BMP\r\nsize\t5000\r\nrecords\t1\r\nfield\t5000\r\n", true, 5000},
        {head + "file\t\r\nsize\t108\r\nrecords\t3\r\nfields\t8 20 6\r\n", false, 0},
        {head + "file\tDATA.TXT\r\nsize\tabc\r\nrecords\t3\r\nfields\t8 20 6\r\n", false, 0},
        {head + "file\tDATA.TXT\r\nsize\t0\r\nrecords\t3\r\nfields\t8 20 6\r\n", false, 0},
        {head + "file\tDATA.TXT\r\nsize\t108\r\nrecords\t0\r\nfields\t8 20 6\r\n", false, 0},
        {head + "file\tDATA.TXT\r\nsize\t108\r\nrecords\t3\r\n", false, 0},
        {head + "size\t108\r\nrecords\t3\r\nfile\tDATA.TXT\r\nfields\t8 20 6\r\n", false, 0},   // out of order
        // Checked like a list that is sent.
        {head + "file\tDATA.TXT\r\nsize\t9\r\nrecords\t3\r\nfields\t1 0 1\r\n", false, 0},
        {head + "file\tBIG.BMP\r\nsize\t9000\r\nrecords\t1\r\nfield\t9000\r\n", false, 0},
        {head + "file\tBIG.BMP\r\nsize\t65536\r\nrecords\t1\r\nfields\t8192 8192 8192 8192 8192 8192 8192 8192\r\n", false, 0},
        // The announced name becomes a file in the receive folder: only a plain name will do.
        {head + "file\t..\\EVIL.TXT\r\nsize\t108\r\nrecords\t3\r\nfields\t8 20 6\r\n", false, 0},
        {head + "file\tA/B.TXT\r\nsize\t108\r\nrecords\t3\r\nfields\t8 20 6\r\n", false, 0},
        {head + "file\tC:X.TXT\r\nsize\t108\r\nrecords\t3\r\nfields\t8 20 6\r\n", false, 0},
        {head + "file\t..\r\nsize\t108\r\nrecords\t3\r\nfields\t8 20 6\r\n", false, 0},
        {head + "file\tA\x01.TXT\r\nsize\t108\r\nrecords\t3\r\nfields\t8 20 6\r\n", false, 0},
        {head + "file\t\x83\x5C.TXT\r\nsize\t108\r\nrecords\t3\r\nfields\t8 20 6\r\n", true, 36},   // ソ: 0x5C as a trail byte
        {head + "file\t\xFF.TXT\r\nsize\t108\r\nrecords\t3\r\nfields\t8 20 6\r\n", false, 0},
    };
    // The size check runs only when the case is meant to be valid, so a case wrongly accepted is
    // reported once, by the has_value check.
    for (const auto &c : cases) {
        const auto d = ChkFldData(c.text);
        EXPECT_EQ(d.has_value(), c.valid) << c.text.toStdString();
        if (d && c.valid) {
            EXPECT_EQ(d->iRecSize0, c.recSize0) << c.text.toStdString();
        }
    }
}

// Field starts are running offsets, 0, 8 and 28, and iRecSize is the bare sum of 34, while
// iRecSize0 above adds the CR LF.
TEST(ChkFldData, BuildsTheFieldTable) {
    const auto d = ChkFldData(MakeFldText("DATA.TXT", 108, 3, {8, 20, 6}));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ChkFName, "DATA.TXT");
    EXPECT_EQ(d->ChkSize, 108);
    EXPECT_EQ(d->iRecords, 3);
    EXPECT_EQ(d->FieldsDat, "8 20 6");
    ASSERT_EQ(d->iNFields(), 3);
    EXPECT_EQ(d->Field[1].start, 8);
    EXPECT_EQ(d->Field[1].width, 20);
    EXPECT_EQ(d->Field[2].start, 28);
    EXPECT_EQ(d->iRecSize, 34);
}

// Each layout is announced as five records of (sum + 2) bytes, and it must come back with the same
// widths in the same order. It includes the 256-field and 7 × 8192 limits found above.
TEST(ChkFldData, RoundTripsWhatIsSent) {
    const QList<QList<int>> layouts{{500}, {4, 1, 2}, {8, 20, 6}, QList<int>(256, 1), QList<int>(7, 8192)};
    for (const auto &widths : layouts) {
        int length = 0;
        for (int w : widths)
            length += w;
        const auto d = ChkFldData(MakeFldText("X.DAT", qint64(length + 2) * 5, 5, widths));
        ASSERT_TRUE(d) << widths.size();
        QList<int> back;
        for (const auto &f : d->Field)
            back << f.width;
        EXPECT_EQ(back, widths);
        EXPECT_EQ(d->iRecSize0, length + 2);
    }
}

// The companion name is found from the data file's name, and a missing companion gives a null
// QString. Every form must yield the first line with its line end, a UTF-8 BOM and surrounding
// spaces removed.
TEST(CompanionFile, ReadsFirstLineInAnyForm) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("MASTER.DAT"));
    EXPECT_EQ(ReadFldFile(data), QString());   // missing

    const QByteArray forms[] = {"8,20,6\r\nignored\r\n", "8,20,6\nignored", "\xEF\xBB\xBF 8,20,6 \r\n", "8,20,6"};
    for (const auto &bytes : forms) {
        writeFile(dir.filePath(QStringLiteral("MASTER.fld")), bytes);
        EXPECT_EQ(ReadFldFile(data), QStringLiteral("8,20,6")) << bytes.toStdString();
    }
}

// "data.v1.txt" finds "DATA.V1.FLD" whatever the case; only ".txt" is swapped. Writing then
// rewrites that same file with a CR LF ending rather than adding a second one. With no companion
// present, a new one is created as base name plus ".fld".
TEST(CompanionFile, FoundCaseInsensitivelyAndWrittenInPlace) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data.v1.txt"));
    writeFile(dir.filePath(QStringLiteral("DATA.V1.FLD")), "4,1,2\r\n");
    EXPECT_EQ(ReadFldFile(data), QStringLiteral("4,1,2"));

    ASSERT_TRUE(WriteFldFile(data, QStringLiteral("8,20,6")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("DATA.V1.FLD")});
    QFile f(dir.filePath(QStringLiteral("DATA.V1.FLD")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "8,20,6\r\n");

    const QString fresh = dir.filePath(QStringLiteral("NEW.TXT"));
    ASSERT_TRUE(WriteFldFile(fresh, QStringLiteral("500")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("NEW.fld"))));
    EXPECT_EQ(ReadFldFile(fresh), QStringLiteral("500"));
}

// A folder that does not exist makes WriteFldFile return false.
TEST(CompanionFile, WriteIntoMissingFolderFailsCleanly) {
    EXPECT_FALSE(WriteFldFile(QStringLiteral("/nonexistent-zel/x/DATA.TXT"), QStringLiteral("1")));
}

// CR LF, a lone LF and a lone CR each end a line. Text after the last line end counts as one more
// line, and empty text is zero lines. "\r\n" alone is one empty line, and "A\r\n\r\n" is two
// lines.
TEST(Lines, OneDefinitionForCountingAndSplitting) {
    struct Case {
        QByteArray text;
        qint64 lines;
    };
    const Case cases[] = {
        {"", 0},
        {"A,B\r\n", 1},
        {"A,B", 1},
        {"A,B\r\nC", 2},
        {"A\r\n\r\nB\r\n", 3},
        {"\r\n", 1},
        {"A\nB\n", 2},
        {"A\rB\r", 2},
        {"A\r\n\r\n", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountLines(c.text), c.lines) << c.text.toStdString();

    // Fed in pieces that split a CR LF, the lines are the same.
    QList<QByteArray> got;
    // Each line reaches the callback without its line end. A CR at the end of one feed and the LF
    // that starts the next count as one CR LF, so no extra empty line appears. finish delivers the
    // last line, "E", which has no end.
    LineSplitter splitter([&](QByteArrayView line) { got << line.toByteArray(); });
    splitter.feed("AB\r");
    splitter.feed("\nC");
    splitter.feed("D\r\n\r");
    splitter.feed("\nE");
    splitter.finish();
    EXPECT_EQ(got, (QList<QByteArray>{"AB", "CD", "", "E"}));
}

// 108 / 34 leaves nothing and gives 3. 110 leaves 2 bytes, only a line end, so it is still 3. 111
// leaves 3 bytes, which counts as a fourth record.
TEST(DataRecordCount, RemainderLongerThanALineEndIsARecord) {
    EXPECT_EQ(DataRecordCount(108, 34), 3);
    EXPECT_EQ(DataRecordCount(110, 34), 3);
    EXPECT_EQ(DataRecordCount(111, 34), 4);
    EXPECT_EQ(DataRecordCount(0, 34), 0);
}
