#include "manager/master/import/tablesource.h"
#include "readtable.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using readtable::allRows;
using readtable::readEverything;

// The databases scripts/make-access-fixture.py writes: the same tables in both formats.
const QStringList Databases{QStringLiteral(IMPORT_FIXTURES "/sample.mdb"),
                            QStringLiteral(IMPORT_FIXTURES "/sample.accdb")};

// Long integers, currency without trailing zeros, doubles without exponent, a date, a date with
// a time and a time alone; text plain and in compressed unicode; nulls in every kind of column.
TEST(MdbSource, ReadsTheGeneratedDatabases) {
    for (const QString &path : Databases) {
        SCOPED_TRACE(path.toStdString());
        const auto source = openTableSource(path);
        EXPECT_EQ(source->tables(), (QStringList{"商品", "得意先"}));
        const QList<SourceColumn> goods{{"コード", ColumnKind::Numeric}, {"品名", ColumnKind::Text},
                                        {"単価", ColumnKind::Numeric}, {"重量", ColumnKind::Numeric},
                                        {"入荷日", ColumnKind::Text}, {"備考", ColumnKind::Text}};
        EXPECT_EQ(source->columns("商品"), goods);
        const std::vector<QStringList> goodsRows{
            {"42", "漢字", "1995.5", "0.3", "2023/03/15", "ABC"},
            {"-7", "赤い 本", "12", "10000000000000000", "2023/03/15 12:00:00", ""},
            {"2147483647", "ｶﾀｶﾅ", "-0.0001", "-1.5", "18:00:00", "箱入り 12個"},
            {"0", "", "", "", "", "Mix漢字abc"},
        };
        EXPECT_EQ(allRows(*source, "商品"), goodsRows);
        EXPECT_EQ(source->columns("得意先"),
                  (QList<SourceColumn>{{"ID", ColumnKind::Numeric}, {"名前", ColumnKind::Text}}));
        EXPECT_EQ(allRows(*source, "得意先"), (std::vector<QStringList>{{"1", "山田 太郎"}, {"2", ""}}));
        EXPECT_TRUE(guardSource([&] { source->columns("MSysObjects"); }).contains(u"MSysObjects"));
    }
}

// Two tables read by turns: each keeps its own place.
TEST(MdbSource, TablesReadByTurns) {
    const auto source = openTableSource(Databases.first());
    const auto goods = source->rows("商品");
    const auto customers = source->rows("得意先");
    QStringList a, b;
    ASSERT_TRUE(goods->next(a));
    ASSERT_TRUE(customers->next(b));
    EXPECT_EQ(b, (QStringList{"1", "山田 太郎"}));
    ASSERT_TRUE(goods->next(a));
    EXPECT_EQ(a.first(), "-7");
    ASSERT_TRUE(customers->next(b));
    EXPECT_FALSE(customers->next(b));
    ASSERT_TRUE(goods->next(a));
    EXPECT_EQ(a.first(), "2147483647");
}

// Files that are no Access database, down to a header page that claims to be one but is cut
// short, and a real database missing pages: each gives a message naming the file, never a crash
// and never a table read as empty.
TEST(MdbSource, ForeignAndDamagedFilesGiveMessages) {
    QFile fixture(Databases.first());
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray generated = fixture.readAll();
    QByteArray blanked = generated;
    blanked.replace(5 * 4096, 4096, QByteArray(4096, '\0'));  // the rows of 商品
    QByteArray header(4096, '\0');
    header.replace(4, 15, "Standard Jet DB");
    header[0x14] = 1;
    const std::vector<std::pair<const char *, QByteArray>> cases{
        {"empty", QByteArray()},
        {"text", QByteArray("not a database\n")},
        {"zero page", QByteArray(4096, '\0')},
        {"header only", header},
        {"header cut", header.left(100)},
        {"catalogue rows cut off", generated.left(3 * 4096)},
        {"rows of a table blanked", blanked},
    };
    QTemporaryDir dir;
    for (const auto &[what, content] : cases) {
        const QString path = dir.filePath("bad.mdb");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        const QString message = readEverything(path);
        EXPECT_TRUE(message.contains(u"bad.mdb")) << what << ": " << message.toStdString();
    }
}

// A database cut short (pages.mdb: `make-access-fixture.py --bench 300`, 商品 on six data pages)
// at a page boundary or inside a page: libmdb passes over the pages it cannot read, printing why
// on standard error, and may still count the rows right. Every cut is a message naming the file
// and, where libmdb spoke, its words; never a table read as a whole.
TEST(MdbSource, PartialFilesFailWithTheReadersWords) {
    QFile fixture(QStringLiteral(IMPORT_FIXTURES "/pages.mdb"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray whole = fixture.readAll();
    ASSERT_EQ(whole.size(), 11 * 4096);
    struct Case {
        qsizetype size;
        const char *words;  // part of the message
    };
    const std::vector<Case> cases{
        {5 * 4096, "beyond EOF"}, {6 * 4096, "beyond EOF"}, {8 * 4096, "beyond EOF"}, {9 * 4096, "beyond EOF"},
        {10 * 4096, "doesn't match"}, {9 * 4096 + 2048, "ページの途中"}, {whole.size() - 1, "ページの途中"},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString path = dir.filePath("bad.mdb");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(whole.left(c.size));
        f.close();
        const QString message = readEverything(path);
        EXPECT_TRUE(message.contains(u"bad.mdb") && message.contains(QString::fromUtf8(c.words)))
            << c.size << ": " << message.toStdString();
    }
    EXPECT_EQ(readEverything(fixture.fileName()), QString());
}

TEST(TableSource, FormatByExtension) {
    EXPECT_EQ(sourceFormat("a.MDB"), SourceFormat::Access);
    EXPECT_EQ(sourceFormat("a.mde"), SourceFormat::Access);
    EXPECT_EQ(sourceFormat("a.accdb"), SourceFormat::Access);
    EXPECT_EQ(sourceFormat("a.Xls"), SourceFormat::Xls);
    EXPECT_EQ(sourceFormat("a.xlsx"), SourceFormat::Xlsx);
    EXPECT_FALSE(sourceFormat("a.csv"));
    EXPECT_FALSE(sourceFormat("xlsx"));
    EXPECT_TRUE(guardSource([] { openTableSource("a.csv"); }).contains(u"a.csv"));
}

} // namespace
