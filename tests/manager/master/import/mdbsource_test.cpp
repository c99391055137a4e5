#include "manager/master/import/tablesource.h"
#include "readtable.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using readtable::readEverything;

// Files that are no Access database, down to a header page that claims to be one but is cut
// short: each gives a message naming the file, never a crash.
TEST(MdbSource, ForeignAndDamagedFilesGiveMessages) {
    QByteArray header(4096, '\0');
    header.replace(4, 15, "Standard Jet DB");
    header[0x14] = 1;
    const std::vector<std::pair<const char *, QByteArray>> cases{
        {"empty", QByteArray()},
        {"text", QByteArray("not a database\n")},
        {"zero page", QByteArray(4096, '\0')},
        {"header only", header},
        {"header cut", header.left(100)},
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
