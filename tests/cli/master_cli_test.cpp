/*
 * Runs the zel1300 executable on master files written into a temporary folder and checks exit
 * codes and output. Each data file gets its ".fld" layout beside it under the same base name, and
 * the program reads that layout to split records. One test checks and dumps a good master, the
 * other expects refusals.
 */
#include "tests/cli/clirun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MasterCli : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString write(const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Layout 4,6: "A1  ", "ﾃｽﾄ" then "B,2 ", "x\"y" in a second record.
    QString good() {
        write("GOOD.fld", "4,6\r\n");
        return write("GOOD.DAT", "A1  \xC3\xBD\xC4   \r\nB,2 x\"y   \r\n");
    }
};

TEST_F(MasterCli, CheckAndDumpAGoodMaster) {
    const QString path = good();
    const CliRun checked = zel1300({QStringLiteral("master"), QStringLiteral("check"), path});
    EXPECT_EQ(checked.exitCode, 0);
    EXPECT_EQ(checked.out, path + QStringLiteral(": OK, 2 records, widths 4,6\n"));

    const CliRun text = zel1300({QStringLiteral("master"), QStringLiteral("dump"), path});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.out,
              QStringLiteral("No\t検索キー(4桁)\t参照データ１(6桁)\n1\tA1\tﾃｽﾄ\n2\tB,2\tx\"y\n"));

    // rawOut holds the bytes as written: padding is dropped, "B,2" and x"y are quoted with the
    // inner quote doubled, and each line ends in CR LF.
    const CliRun csv = zel1300({QStringLiteral("master"), QStringLiteral("dump"), path, QStringLiteral("--csv")});
    EXPECT_EQ(csv.exitCode, 0);
    EXPECT_EQ(csv.rawOut, QByteArray("A1,\xC3\xBD\xC4\r\n\"B,2\",\"x\"\"y\"\r\n"));
}

TEST_F(MasterCli, CheckRefusesABrokenMaster) {
    struct Case {
        const char *fld;
        QByteArray data;
        const char16_t *error;   // the end of the message
    };
    // With layout 4,6 a record is 12 bytes (4 + 6 + CR LF), so the first data of 13 bytes is not
    // whole, the second faults at byte 5 of record 2 (the first byte of its second field), and the
    // third lacks CR LF.
    const Case cases[] = {
        {"4,6\r\n", "A1  abc   \r\nB", u"ファイルエラー: ファイルアクセスができません (13 bytes is not a whole number of 12-byte records)\n"},
        {"4,6\r\n", QByteArray("A1  abc   \r\nB2  \x81\x20    \r\n"), u"record 2, 参照データ１ (byte 5): not valid CP932\n"},
        {"4,6\r\n", "A1  abc     ", u"record 1, does not end in CR LF\n"},
        {"4,0\r\n", "A1  \r\n", u"フィールド情報エラー: フィールドデータが異常です。 (4,0)\n"},
    };
    for (const Case &c : cases) {
        write("BAD.fld", c.fld);
        const QString path = write("BAD.DAT", c.data);
        const CliRun r = zel1300({QStringLiteral("master"), QStringLiteral("check"), path});
        EXPECT_EQ(r.exitCode, 1) << c.fld;
        EXPECT_EQ(r.err, path + QStringLiteral(": ") + QString::fromUtf16(c.error));
    }
    const CliRun noFld = zel1300({QStringLiteral("master"), QStringLiteral("dump"), write("LONE.DAT", "x\r\n")});
    EXPECT_EQ(noFld.exitCode, 1);
    EXPECT_TRUE(noFld.err.contains(QStringLiteral("LONE.fld is missing or empty")));
    // An unknown option exits with 64, set apart from the 1 given for faulty files.
    EXPECT_EQ(zel1300({QStringLiteral("master"), QStringLiteral("dump"), good(), QStringLiteral("--xml")}).exitCode, 64);
}

} // namespace
