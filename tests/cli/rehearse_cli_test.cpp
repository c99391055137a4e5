/*
 * Runs "zel1300 job rehearse" on the job settings and master that rehearsejob writes, feeding it
 * the answer script. It checks the records and the ".FLD" definition left in the output folder,
 * and the screens and refusals printed. Folders gives each test its own temporary folder holding
 * job, script and out, and the error cases check that out stays empty.
 */
#include "tests/cli/clirun.h"
#include "tests/cli/rehearsejob.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A missing file reads as "(missing)", which never equals the expected records.
QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

struct Folders {
    QTemporaryDir dir;
    QString bnf, script, out;
    Folders() {
        QDir(dir.path()).mkpath("job");
        QDir(dir.path()).mkpath("out");
        bnf = rehearsejob::write(dir.filePath("job"));
        script = dir.filePath("answers.txt");
        out = dir.filePath("out");
        rehearsejob::writeFile(script, rehearsejob::kScript);
    }
};

TEST(RehearseCli, WritesTheRecordsAndPrintsScreensAndRefusals) {
    Folders f;
    ASSERT_FALSE(f.bnf.isEmpty());
    const CliRun r = zel1300({"job", "rehearse", f.bnf, "--job", "1", "--input", f.script, "--out", f.out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readFile(QDir(f.out).filePath("DATA.TXT")), rehearsejob::kRecords);
    // Each record is 4 + 6 + 4 bytes plus CR LF, so two records make size 32.
    EXPECT_EQ(readFile(QDir(f.out).filePath("DATA.FLD")),
              "* created by VAZ\r\nfile\tDATA.TXT\r\nsize\t32\r\nrecords\t2\r\nfields\t4 6 4\r\n");
    // The screens show each answer and each refusal: B999 is not in ITEM.DAT and "x" is not an
    // unsigned number; answers.txt:5 is the script line holding B999.
    for (const char16_t *expected :
         {u"業務 1 「検品」", u"|検品>入力           |", u"> key:B999",
          u"  NG ﾏｽﾀｰﾃﾞｰﾀがない場合ｴﾗｰ: ITEM.DAT にキー B999 のレコードがありません", u"answers.txt:5)",
          u"  NG ﾃﾞｰﾀ形式: 符号なし整数には数字だけを入力できます", u"  レコード \"B001Banana12  \"",
          u"2 records written, 2 refused\n"})
        EXPECT_TRUE(r.out.contains(QString::fromUtf16(expected))) << QString::fromUtf16(expected).toStdString() << "\n"
                                                                  << r.out.toStdString();
    // Lines after "end" in the script are never read.
    EXPECT_FALSE(r.out.contains("never"));
}

// A second run adds to the data file the first left: every record of both is kept, and the
// definition counts them all.
TEST(RehearseCli, TwoRunsKeepTheRecordsOfBoth) {
    Folders f;
    for (int run = 1; run <= 2; ++run) {
        const CliRun r = zel1300({"job", "rehearse", f.bnf, "--job", "1", "--input", f.script, "--out", f.out});
        EXPECT_EQ(r.exitCode, 0) << run << r.err.toStdString();
    }
    EXPECT_EQ(readFile(QDir(f.out).filePath("DATA.TXT")), rehearsejob::kRecords + rehearsejob::kRecords);
    EXPECT_EQ(readFile(QDir(f.out).filePath("DATA.FLD")),
              "* created by VAZ\r\nfile\tDATA.TXT\r\nsize\t64\r\nrecords\t4\r\nfields\t4 6 4\r\n");
    // Only the two files are left, with no hidden temporary file in out.
    EXPECT_EQ(QDir(f.out).entryList(QDir::Files | QDir::Hidden), (QStringList{"DATA.FLD", "DATA.TXT"}));
}

TEST(RehearseCli, AModeWithoutItemsIsRefused) {
    Folders f;
    // Job 2 sends a file and has no items to enter.
    const CliRun r = zel1300({"job", "rehearse", f.bnf, "--job", "2", "--input", f.script, "--out", f.out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("入力する項目はありません"))) << r.out.toStdString();
    EXPECT_TRUE(QDir(f.out).isEmpty());
}

TEST(RehearseCli, ABadScriptLineIsNamedAndNothingIsWritten) {
    Folders f;
    // The third line fits none of the forms and the error names it by file and line; the valid
    // first line writes nothing either.
    rehearsejob::writeFile(f.script, "key:A001\nkey:\ntype:5\n");
    const CliRun r = zel1300({"job", "rehearse", f.bnf, "--job", "1", "--input", f.script, "--out", f.out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, f.script + ":3: a line is key:TEXT, scan:LETTER:TEXT or end\n");
    EXPECT_TRUE(QDir(f.out).isEmpty());
}

TEST(RehearseCli, UsageAndMissingThings) {
    Folders f;
    // Argument errors exit with 64: no --job, a --job that is not a number, or an unknown option.
    EXPECT_EQ(zel1300({"job", "rehearse", f.bnf, "--input", f.script}).exitCode, 64);
    EXPECT_EQ(zel1300({"job", "rehearse", f.bnf, "--job", "x", "--input", f.script}).exitCode, 64);
    EXPECT_EQ(zel1300({"job", "rehearse", f.bnf, "--job", "1", "--input", f.script, "--bogus"}).exitCode, 64);
    // Only jobs 1 to 2 exist, so job 3 exits with 1, like the missing script and the missing
    // output folder below.
    const CliRun noJob = zel1300({"job", "rehearse", f.bnf, "--job", "3", "--input", f.script, "--out", f.out});
    EXPECT_EQ(noJob.exitCode, 1);
    EXPECT_TRUE(noJob.err.contains("there is no job 3 (jobs 1 to 2)")) << noJob.err.toStdString();
    EXPECT_EQ(zel1300({"job", "rehearse", f.bnf, "--job", "1", "--input", f.dir.filePath("none"), "--out", f.out}).exitCode, 1);
    EXPECT_EQ(zel1300({"job", "rehearse", f.bnf, "--job", "1", "--input", f.script, "--out", f.dir.filePath("none")}).exitCode, 1);
    EXPECT_TRUE(QDir(f.out).isEmpty());
}

} // namespace
