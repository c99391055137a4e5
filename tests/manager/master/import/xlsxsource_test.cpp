/*
 * Builds small .xlsx workbooks from XML parts and reads them through openTableSource. It checks
 * the sheet list, header detection, shared and inline strings, formula cached values and cell
 * styles. Damaged, truncated or crafted workbooks must give a message naming the part, cell or
 * limit involved. Fixture workbooks check that both workbook readers read dates the same way in
 * both date systems, and that a number takes the form its cell format shows. The limit constants
 * of XlsxSource, XmlGuard and ZipReader size the crafted inputs just past each limit.
 */
#include "manager/master/import/tablesource.h"
#include "manager/master/import/xlsxsource.h"
#include "manager/master/import/xmlguard.h"
#include "manager/master/import/zipreader.h"
#include "readtable.h"
#include "testbook.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using readtable::allRows;
using readtable::readEverything;

using testbook::Parts;

// rId1's target is relative to xl/ and rId2's is absolute from the package root; both must lead to
// their sheets.
const QByteArray Rels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>
</Relationships>)";

// The sheets' order here is the order that tables() returns.
const QByteArray Workbook = R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<workbookPr/><sheets><sheet name="商品" sheetId="1" r:id="rId1"/><sheet name="Sheet2" sheetId="2" r:id="rId2"/></sheets></workbook>)";

// Shared strings: a phonetic run that must not show, a rich text in two runs, an escaped CR.
const QByteArray Strings = R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<si><t>コード</t></si><si><t>品名</t></si><si><t>単価</t></si><si><t>入荷日</t></si>
<si><t>漢字</t><rPh sb="0" eb="2"><t>カンジ</t></rPh><phoneticPr fontId="1"/></si>
<si><r><rPr><b/></rPr><t>赤</t></r><r><t xml:space="preserve">い 本</t></r></si>
<si><t>a_x000D_b</t></si>
</sst>)";

// Style 1 uses a built-in date format, style 2 a custom one, style 3 a quoted literal only.
const QByteArray Styles = R"(<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="2"><numFmt numFmtId="164" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/><numFmt numFmtId="165" formatCode="0&quot;d&quot;"/></numFmts>
<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>
<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs>
</styleSheet>)";

// Wraps rows in a worksheet; rows without an r attribute are also accepted, as the limit tests
// show.
QByteArray sheet(const QByteArray &rows) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + rows
        + "</sheetData></worksheet>";
}

// Row 3 leaves B empty; row 4 is missing (a blank record); row 6 has a formula's cached text and
// an inline string; column E has no header.
const QByteArray Sheet1 = sheet(R"(
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>3</v></c></row>
<row r="2"><c r="A2"><v>42</v></c><c r="B2" t="s"><v>4</v></c><c r="C2"><v>0.30000000000000004</v></c><c r="D2" s="1"><v>45000</v></c></row>
<row r="3"><c r="A3"><v>-7</v></c><c r="C3" s="3"><v>1995.5</v></c><c r="D3" s="2"><v>45000.5</v></c><c r="E3" t="s"><v>6</v></c></row>
<row r="5"><c r="A5"><v>1E+16</v></c><c r="B5" t="s"><v>5</v></c></row>
<row r="6"><c r="A6"><f>A5+1</f><v>12345678901234567890</v></c><c r="B6" t="str"><f>"x"</f><v>式</v></c><c r="C6" t="inlineStr"><is><t>そのまま</t></is></c></row>
)");

// Sheet2 has no row 1 and no column A, so row 2 is the header and column A becomes F1.
const QByteArray Sheet2 = sheet(R"(<row r="2"><c r="B2" t="inlineStr"><is><t>名前</t></is></c></row><row r="3"><c r="B3"><v>1</v></c></row>)");

// Each test copies this map and changes only the parts it damages.
Parts book() {
    return {{"xl/workbook.xml", Workbook}, {"xl/_rels/workbook.xml.rels", Rels},
            {"xl/sharedStrings.xml", Strings}, {"xl/styles.xml", Styles},
            {"xl/worksheets/sheet1.xml", Sheet1}, {"xl/worksheets/sheet2.xml", Sheet2}};
}

// count_ gives each write its own file name, so one test can write several books into the same
// directory.
class XlsxSourceTest : public ::testing::Test {
protected:
    QString write(const Parts &parts) {
        const QString path = dir_.filePath(QStringLiteral("book%1.xlsx").arg(++count_));
        testbook::writeZip(path, parts);
        return path;
    }

    QTemporaryDir dir_;
    int count_ = 0;
};

// Traced: D2 under built-in format 14 is a date. C3's style 3 is the format 0"d", which is not a
// fixed form, so its value 1995.5 stays. E3 is shared string 6, whose escaped _x000D_ becomes CR.
// The missing row 4 comes back as empty strings. A6's cached 20-digit value keeps 15 significant
// digits.
TEST_F(XlsxSourceTest, ListsSheetsColumnsAndRows) {
    const auto source = openTableSource(write(book()));
    EXPECT_EQ(source->tables(), (QStringList{"商品", "Sheet2"}));
    const QList<SourceColumn> expected{{"コード", ColumnKind::Numeric}, {"品名", ColumnKind::Text},
                                       {"単価", ColumnKind::Text}, {"入荷日", ColumnKind::Text},
                                       {"F5", ColumnKind::Text}};
    EXPECT_EQ(source->columns("商品"), expected);
    const std::vector<QStringList> rows{
        {"42", "漢字", "0.3", "2023/03/15", ""},
        {"-7", "", "1995.5", "2023/03/15 12:00:00", QString("a\rb")},
        {"", "", "", "", ""},
        {"10000000000000000", "赤い 本", "", "", ""},
        {"12345678901234600000", "式", "そのまま", "", ""},
    };
    EXPECT_EQ(allRows(*source, "商品"), rows);
}

// Sheet2 has no row 1, so the header is row 2, the first row holding a value.
TEST_F(XlsxSourceTest, HeaderIsTheFirstRowWithAValue) {
    const auto source = openTableSource(write(book()));
    EXPECT_EQ(source->columns("Sheet2"), (QList<SourceColumn>{{"F1", ColumnKind::Text}, {"名前", ColumnKind::Numeric}}));
    EXPECT_EQ(allRows(*source, "Sheet2"), (std::vector<QStringList>{{"", "1"}}));
}

// Each damage must give a message naming the broken part, the cell reference or the row number. A
// string index past the table, a cell earlier in the row or in another row, a column past XFD and
// a row number going back are all refused.
TEST_F(XlsxSourceTest, DamagedFilesGiveMessages) {
    struct Case {
        const char *what;
        std::function<void(Parts &)> damage;
        const char *message;  // a part of the expected message
    };
    const std::vector<Case> cases{
        {"no workbook", [](Parts &p) { p.erase("xl/workbook.xml"); }, "xl/workbook.xml"},
        {"bad XML", [](Parts &p) { p["xl/sharedStrings.xml"].chop(10); }, "xl/sharedStrings.xml"},
        {"string index", [](Parts &p) { p["xl/worksheets/sheet1.xml"].replace("<v>6</v>", "<v>99</v>"); }, "E3"},
        {"cell out of order", [](Parts &p) { p["xl/worksheets/sheet1.xml"].replace("r=\"D2\"", "r=\"A2\""); }, "A2"},
        {"cell in another row", [](Parts &p) { p["xl/worksheets/sheet1.xml"].replace("r=\"D2\"", "r=\"D9\""); }, "D9"},
        {"column beyond XFD", [](Parts &p) { p["xl/worksheets/sheet1.xml"].replace("r=\"E3\"", "r=\"XFE3\""); }, "XFE3"},
        {"row backwards", [](Parts &p) { p["xl/worksheets/sheet1.xml"].replace("row r=\"6\"", "row r=\"2\""); }, "2"},
        {"not a number", [](Parts &p) { p["xl/worksheets/sheet1.xml"].replace("<v>-7</v>", "<v>x7</v>"); }, "A3"},
        {"no sheet part", [](Parts &p) { p.erase("xl/worksheets/sheet1.xml"); }, "sheet1.xml"},
    };
    // Starts each case from an undamaged book, so only one fault is present at a time.
    for (const auto &c : cases) {
        Parts parts = book();
        c.damage(parts);
        const QString path = write(parts);
        const QString message = readEverything(path);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << c.what << ": " << message.toStdString();
    }
}

// Half a zip, a bare local-header signature followed by junk, and an empty file must each give a
// message by the time tables() is read.
TEST_F(XlsxSourceTest, TruncatedOrForeignFilesGiveMessages) {
    QFile whole(write(book()));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    for (const QByteArray &content : {bytes.left(bytes.size() / 2), QByteArray("PK\3\4 not really"), QByteArray()}) {
        const QString path = dir_.filePath("cut.xlsx");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        EXPECT_FALSE(guardSource([&] { openTableSource(path)->tables(); }).isEmpty());
    }
}

// The workbooks of fixtures/make_formats.py: the same serials under date, time and date-and-time
// formats read alike by both workbook readers in both date systems.
TEST(WorkbookDates, OneConversionForBothReadersAndSystems) {
    // Serials 1, 2, 59, 60 and 61 in the 1900 system include the fictitious 02/29. The same
    // serials count from 1904/01/01 in the 1904 system, so the dates fall one day later, and 45000
    // lands on 2027/03/16. Times alone read the same in both.
    const QStringList in1900{"1900/01/01", "1900/01/02", "1900/02/28", "1900/02/29", "1900/03/01", "2023/03/15",
                             "12:00:00", "2023/03/15 12:00:00"};
    const QStringList in1904{"1904/01/02", "1904/01/03", "1904/02/29", "1904/03/01", "1904/03/02", "2027/03/16",
                             "12:00:00", "2027/03/16 12:00:00"};
    const std::vector<std::pair<const char *, QStringList>> cases{
        {"dates1900.xlsx", in1900}, {"dates1900.xls", in1900}, {"dates1904.xlsx", in1904}, {"dates1904.xls", in1904}};
    for (const auto &[name, expected] : cases) {
        const auto source = openTableSource(QStringLiteral(IMPORT_FIXTURES "/") + name);
        QStringList values;
        for (const QStringList &row : allRows(*source, "日付"))
            values << row.value(0);
        EXPECT_EQ(values, expected) << name;
    }
}

// A number as its cell's format shows it when the format pads with zeros or fixes the decimals;
// its value under any other format.
TEST(WorkbookNumbers, TakenAsTheFormatShowsThem) {
    // Each pair is a format code, sometimes with the value it was given, and the expected text.
    // "0.00" of 2.675 gives 2.68, "#.00" drops the integer zero, and codes that are not fixed
    // forms give the plain value.
    const std::vector<std::pair<const char *, const char *>> cases{
        {"0000000000000", "0450000009907"}, {"000", "007"}, {"000", "-007"}, {"0.00", "1.50"},
        {"0.00 of 2.675", "2.68"}, {"0.0#", "3.14"}, {"0.0#", "3.1"}, {"0", "1"}, {"#.00", ".25"},
        {"#,##0", "1234.5"}, {"0%", "0.5"}, {"General", "12.5"}, {"\"No.\"000", "5"},
        {"000;(000) of -3", "-3"}, {"000;(000)", "003"},
    };
    const auto source = openTableSource(QStringLiteral(IMPORT_FIXTURES "/formats.xlsx"));
    EXPECT_EQ(source->columns("書式"), (QList<SourceColumn>{{"値", ColumnKind::Numeric}}));
    const auto rows = allRows(*source, "書式");
    // The sheet holds one row per case, in this order, under the header 値.
    ASSERT_EQ(rows.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(rows[i].value(0), QString::fromLatin1(cases[i].second)) << cases[i].first;
}

// A zip bomb or crafted XML is refused with the limit it broke, before the reader holds more
// than the limit.
TEST_F(XlsxSourceTest, PartsBeyondTheLimitsAreRefused) {
    const auto inlineCell = [](const QByteArray &text) {
        return R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + text + "</t></is></c></row>";
    };
    // One character more than a cell may hold; the many-runs case spreads a like excess over
    // MaxCellChars / 4 + 1 runs of four characters each.
    const QByteArray bigText(XlsxSource::MaxCellChars + 1, 'a');
    const auto sharedStrings = [](const QByteArray &items) {
        return R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + items + "</sst>";
    };
    struct Case {
        const char *what;
        std::function<void(Parts &)> craft;
        const char *message;  // a part of the expected message
    };
    // Nesting puts MaxDepth elements inside worksheet and sheetData, so the tree goes deeper than
    // the limit. One token is MaxTokenBytes + 1 spaces with no markup.
    const std::vector<Case> cases{
        {"one cell's text", [&](Parts &p) { p = testbook::oneSheet(inlineCell(bigText)); }, "文字列が上限"},
        {"one cell's text in many runs",
         [&](Parts &p) { p = testbook::oneSheet(inlineCell(QByteArray("aaaa</t><t>").repeated(XlsxSource::MaxCellChars / 4 + 1))); },
         "文字列が上限"},
        {"one cell's value", [&](Parts &p) { p = testbook::oneSheet(R"(<row r="1"><c r="A1"><v>)" + QByteArray(XlsxSource::MaxCellChars + 1, '1') + "</v></c></row>"); }, "上限"},
        {"one token", [&](Parts &p) { p = testbook::oneSheet(QByteArray(XmlGuard::MaxTokenBytes + 1, ' ')); }, "XML の一続き"},
        {"one row",
         [&](Parts &p) {
             QByteArray cells;
             // MaxRowChars / MaxCellChars + 1 cells, each exactly at the cell limit, add up to
             // more than a row may hold. Only the row limit is broken: with a quotient of 10, 11
             // full cells overrun it.
             for (qint64 c = 0; c <= XlsxSource::MaxRowChars / XlsxSource::MaxCellChars; ++c)
                 cells += R"(<c t="inlineStr"><is><t>)" + QByteArray(XlsxSource::MaxCellChars, 'a') + "</t></is></c>";
             p = testbook::oneSheet("<row>" + cells + "</row>");
         },
         "行の文字数が上限"},
        {"shared string count",
         [&](Parts &p) { p["xl/sharedStrings.xml"] = sharedStrings(QByteArray("<si/>").repeated(XlsxSource::MaxSharedStrings + 1)); },
         "共有文字列の数が上限"},
        {"shared string characters",
         [&](Parts &p) {
             const QByteArray item = "<si><t>" + QByteArray(XlsxSource::MaxCellChars, 'a') + "</t></si>";
             // Built the same way: every string is at the cell limit, and one string more than
             // fits pushes the total past MaxSharedStringChars.
             p["xl/sharedStrings.xml"] = sharedStrings(item.repeated(XlsxSource::MaxSharedStringChars / XlsxSource::MaxCellChars + 1));
         },
         "共有文字列の文字数が上限"},
        {"nesting", [](Parts &p) { p = testbook::oneSheet(QByteArray("<x>").repeated(XmlGuard::MaxDepth)); }, "入れ子"},
        {"document type", [](Parts &p) { p["xl/workbook.xml"].prepend(R"(<!DOCTYPE x [<!ENTITY a "aaaa">]>)"); }, "文書型宣言"},
        {"sheet list",
         [](Parts &p) {
             // MaxListEntries + 1 extra sheet entries are inserted in front of the real ones.
             p["xl/workbook.xml"].replace("<sheets>", "<sheets>" + QByteArray(R"(<sheet name="x" r:id="rId1"/>)").repeated(XlsxSource::MaxListEntries + 1));
         },
         "項目の数が上限"},
    };
    for (const auto &c : cases) {
        Parts parts = book();
        c.craft(parts);
        // The message must contain the expected fragment; only its first 300 characters are
        // printed on failure, since the crafted inputs are large.
        const QString message = readEverything(write(parts));
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << c.what << ": " << message.left(300).toStdString();
    }
}

// A part whose header declares more than a part may hold is refused before it is inflated.
TEST_F(XlsxSourceTest, PartDeclaredBeyondTheLimitIsRefused) {
    const QString path = write(book());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The uncompressed size of the sheet in its local header (offset 22) and in the central
    // directory (offset 24), both after the name's signature.
    const QByteArray name = "xl/worksheets/sheet1.xml";
    // 0x80000000 stored little-endian, 2 GiB.
    const QByteArray huge = QByteArray::fromHex("00000080");  // 2 GiB, little-endian
    int patched = 0;
    // A local header has its name at offset 30 and its uncompressed size at 22; a central
    // directory entry has them at 46 and 24. Every signature match is tried, and only the sheet's
    // entries are patched.
    for (const auto &[signature, sizeAt, nameAt] : {std::tuple{QByteArray("PK\3\4"), 22, 30}, std::tuple{QByteArray("PK\1\2"), 24, 46}}) {
        for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 1))
            if (bytes.mid(at + nameAt, name.size()) == name) {
                bytes.replace(at + sizeAt, 4, huge);
                ++patched;
            }
    }
    // Exactly the sheet's local header and its central directory entry must have been patched, so
    // both declared sizes are huge.
    ASSERT_EQ(patched, 2);
    f.seek(0);
    f.write(bytes);
    f.close();
    const QString message = readEverything(path);
    // The message must name the part and carry the MaxPartBytes limit.
    EXPECT_TRUE(message.contains(u"sheet1.xml") && message.contains(QString::number(ZipReader::MaxPartBytes)))
        << message.toStdString();
}

TEST_F(XlsxSourceTest, UnknownSheetIsAnError) {
    const auto source = openTableSource(write(book()));
    // Asking for columns of a sheet the workbook lacks gives a message naming that sheet.
    EXPECT_TRUE(guardSource([&] { source->columns("無い"); }).contains(u"無い"));
}

} // namespace
