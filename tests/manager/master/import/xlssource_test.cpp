/*
 * Reads the sample.xls fixture through openTableSource and checks sheet names, column names and
 * kinds, and row values. Damaged or missing files must come back as a message naming the file,
 * through guardSource and readEverything, rather than as a crash.
 */
#include "manager/master/import/tablesource.h"
#include "readtable.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using readtable::allRows;
using readtable::readEverything;

const QString Sample = QStringLiteral(IMPORT_FIXTURES "/sample.xls");

TEST(XlsSource, ListsSheetsColumnsAndRows) {
    const auto source = openTableSource(Sample);
    EXPECT_EQ(source->tables(), (QStringList{"商品", "Sheet2"}));
    // The headerless fifth column is named by position, "F5". The date column counts as text.
    const QList<SourceColumn> expected{{"コード", ColumnKind::Numeric}, {"品名", ColumnKind::Text},
                                       {"単価", ColumnKind::Numeric}, {"入荷日", ColumnKind::Text},
                                       {"F5", ColumnKind::Text}};
    EXPECT_EQ(source->columns("商品"), expected);
    // The blank third record is still returned, as a row of empty strings.
    const std::vector<QStringList> rows{
        {"42", "漢字", "0.3", "2023/03/15", ""},
        {"-7", "", "1995.5", "2023/03/15 12:00:00", "余り"},
        {"", "", "", "", ""},
        {"10000000000000000", "赤い 本", "", "", ""},
    };
    EXPECT_EQ(allRows(*source, "商品"), rows);
    // The header is taken from Sheet2's first row with a value; the unnamed column before it
    // becomes F1.
    EXPECT_EQ(source->columns("Sheet2"), (QList<SourceColumn>{{"F1", ColumnKind::Text}, {"名前", ColumnKind::Numeric}}));
    EXPECT_EQ(allRows(*source, "Sheet2"), (std::vector<QStringList>{{"", "1"}}));
}

TEST(XlsSource, DamagedFilesGiveMessages) {
    QFile whole(Sample);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QByteArray flipped = bytes;
    // Flips every 97th byte from offset 512 on with XOR 0x5A, leaving the first 512 bytes as they
    // were.
    for (qsizetype i = 512; i < flipped.size(); i += 97)
        flipped[i] = char(flipped[i] ^ 0x5A);
    struct Case {
        QByteArray content;
        bool unreadable;  // false: the damage may leave something readable, but never a crash
    };
    QTemporaryDir dir;
    // The truncated copies and plain text must give a message that names the file. The flipped
    // copy only has to be read without a crash.
    for (const Case &c : {Case{bytes.left(bytes.size() / 2), true}, Case{bytes.left(600), true},
                          Case{"not a workbook", true}, Case{flipped, false}}) {
        const QString path = dir.filePath("bad.xls");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        const QString message = readEverything(path);
        if (c.unreadable) {
            EXPECT_TRUE(message.contains(u"bad.xls")) << message.toStdString();
        }
    }
}

TEST(XlsSource, MissingFileIsAMessage) {
    // The failed open is turned into a message that carries the file name.
    EXPECT_TRUE(guardSource([] { openTableSource("/nonexistent/none.xls"); }).contains(u"none.xls"));
}

} // namespace
