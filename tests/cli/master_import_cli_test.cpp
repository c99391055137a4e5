#include "tests/cli/clirun.h"
#include "tests/manager/master/import/testbook.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

const QByteArray Rows = R"(
<row r="1"><c r="A1" t="inlineStr"><is><t>code</t></is></c><c r="B1" t="inlineStr"><is><t>name</t></is></c></row>
<row r="2"><c r="A2"><v>42</v></c><c r="B2" t="inlineStr"><is><t>abc</t></is></c></row>
<row r="3"><c r="A3"><v>-7</v></c><c r="B3" t="inlineStr"><is><t>defghij</t></is></c></row>
)";

class MasterImportCli : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    CliRun import(const QStringList &extra) {
        return zel1300(QStringList{"master", "import"} + extra);
    }
};

TEST_F(MasterImportCli, ImportsASheetAndWritesTheFld) {
    testbook::writeZip(path("book.xlsx"), testbook::oneSheet(Rows));
    const CliRun r = import({path("book.xlsx"), "--columns", "code,name", "--out", path("M.DAT"), "--widths", "4,5"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("2件のデータをインポートしました。\n"));
    EXPECT_EQ(readAll(path("M.DAT")), QByteArray("0042abc  \r\n-007defgh\r\n"));
    EXPECT_EQ(readAll(path("M.fld")), QByteArray("4,5\r\n"));

    // Widths from the .fld; --append keeps the records there.
    const CliRun again = import({path("book.xlsx"), "--columns", "name,code", "--out", path("M.DAT"), "--append"});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(readAll(path("M.DAT")), QByteArray("0042abc  \r\n-007defgh\r\n") + "abc 00042\r\ndefg-0007\r\n");
}

TEST_F(MasterImportCli, ImportsAnXlsSheetByName) {
    const CliRun r = import({IMPORT_FIXTURES "/sample.xls", "--table", "商品", "--columns", "コード,品名",
                             "--out", path("X.DAT"), "--widths", "3,6"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QByteArray expected = "042";
    expected += QByteArray("\x8A\xBF\x8E\x9A  \r\n") + "-07      \r\n" + "000      \r\n" + "100\x90\xD4\x82\xA2  \r\n";
    EXPECT_EQ(readAll(path("X.DAT")), expected);
}

TEST_F(MasterImportCli, AFailureLeavesTheMasterByteForByte) {
    QFile m(path("M.DAT"));
    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    m.write("0001old  \r\n");
    m.close();
    QByteArray broken = Rows;
    broken.replace("<v>-7</v>", "<v>?</v>");
    for (int r = 4; r < 14; ++r)
        broken += QStringLiteral(R"(<row r="%1"><c r="A%1"><v>%1</v></c></row>)").arg(r).toUtf8();
    testbook::writeZip(path("bad.xlsx"), testbook::oneSheet(broken));
    testbook::writeZip(path("good.xlsx"), testbook::oneSheet(Rows));
    struct Case {
        QStringList args;
        const char *message;
    };
    const std::vector<Case> cases{
        {{path("bad.xlsx"), "--columns", "code,name", "--out", path("M.DAT"), "--widths", "4,5"}, "A3"},
        {{path("none.xlsx"), "--columns", "code,name", "--out", path("M.DAT"), "--widths", "4,5"}, "none.xlsx"},
        {{path("good.xlsx"), "--columns", "code,nosuch", "--out", path("M.DAT"), "--widths", "4,5"}, "nosuch"},
        {{path("good.xlsx"), "--columns", "code", "--out", path("M.DAT"), "--widths", "4,5"}, "widths"},
    };
    for (const auto &c : cases) {
        const CliRun r = import(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_EQ(readAll(path("M.DAT")), QByteArray("0001old  \r\n")) << c.message;
    }
    EXPECT_EQ(import({path("bad.xlsx"), "--out", path("M.DAT")}).exitCode, 64);
}

TEST_F(MasterImportCli, TablesListsSheetsWithColumnsAndKinds) {
    const CliRun r = zel1300({"master", "tables", IMPORT_FIXTURES "/sample.xls"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("商品\n\tコード\tnumeric\n\t品名\ttext\n\t単価\tnumeric\n\t入荷日\ttext\n\tF5\ttext\n"
                                    "Sheet2\n\tF1\ttext\n\t名前\tnumeric\n"));
}

} // namespace
