/*
 * Runs the built command-line program on job settings files and checks its exit codes and output.
 * check prints the file path followed by a count of jobs and masters, or by the load error. dump
 * prints the layout of every master and job. Usage errors exit with 64, while help exits with 0.
 */
#include "tests/cli/clirun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kAllModes = QStringLiteral(JOBFILE_FIXTURES "/all_modes.bnf");

TEST(JobCli, CheckAcceptsAJobSettingsFile) {
    const CliRun r = zel1300({QStringLiteral("job"), QStringLiteral("check"), kAllModes});
    EXPECT_EQ(r.exitCode, 0);
    // The fixture holds 10 jobs and 13 masters, and the line starts with the path exactly as it
    // was given.
    EXPECT_EQ(r.out, kAllModes + QStringLiteral(": OK, 10 jobs, 13 masters\n"));
}

TEST(JobCli, CheckRefusesWithTheMessage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OTHER.BNF"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file that does not carry this program's header is refused on standard error, with exit
    // code 1.
    f.write(QByteArray(489, ' ') + "VAZ12000000\r\n");
    f.close();
    const CliRun r = zel1300({QStringLiteral("job"), QStringLiteral("check"), path});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, path + QStringLiteral(": 業務データエラー: VAZ-1300の業務データではありません。\n"));
    // A file that does not exist fails the same way, with a file error.
    const CliRun missing = zel1300({QStringLiteral("job"), QStringLiteral("check"), dir.filePath(QStringLiteral("NONE"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.endsWith(QStringLiteral(": ファイル エラー: ファイルをオープンできません。\n")));
}

TEST(JobCli, DumpListsJobsItemsAndLayout) {
    const CliRun r = zel1300({QStringLiteral("job"), QStringLiteral("dump"), kAllModes});
    EXPECT_EQ(r.exitCode, 0);
    // Each line only has to appear somewhere in the dump, so neither their order nor the lines
    // between them are checked.
    for (const char16_t *expected : {u"[マスター] 13", u"  13 \"M13.DAT\" QDNum 4 KeySize 13 QDSize 22,20,30,40,99 UseCount 1",
                                     u"  業務 1 \"入荷検品\"  A データ収集", u"    データ項目 2 \"数量\"",
                                     u"    レコード: Count 6  Width 4,13,20,8,10,8  HtNoFldNo 1  GKTopFldNo 2  DKTopFldNo 3  TSFldNo 5",
                                     u"    RName \"RECV.DAT\"  RcvProto 4 COMX.PD4", u"    PName \"SCANM.PD4\"  AddInCount 2",
                                     u"  DataFtp 3 YModem(Bluetooth)"})
        EXPECT_TRUE(r.out.contains(QString::fromUtf16(expected))) << QString::fromUtf16(expected).toStdString();
}

TEST(JobCli, UsageErrors) {
    // 64 is given for no arguments, for an unknown command, and for a command without its file.
    EXPECT_EQ(zel1300({}).exitCode, 64);
    EXPECT_EQ(zel1300({QStringLiteral("nosuch")}).exitCode, 64);
    EXPECT_EQ(zel1300({QStringLiteral("job"), QStringLiteral("check")}).exitCode, 64);
    const CliRun help = zel1300({QStringLiteral("help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("zel1300 job check FILE")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("zel1300 job dump FILE")));
}

} // namespace
