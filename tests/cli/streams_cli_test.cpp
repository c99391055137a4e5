// What zel1300 does with the files around a command: standard output on a full disk, and pipes
// or other non-files where a command expects a plain file.
#include "tests/cli/clirun.h"
#include "tests/cli/rehearsejob.h"
#include "tests/manager/comm/ptypair.h"
#include "tests/support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A command whose standard output goes to the file out; what it said on standard error.
CliRun runTo(const QStringList &args, const QString &out) {
    QProcess p;
    p.setStandardOutputFile(out);
    p.start(QStringLiteral(ZEL1300_EXE), args);
    if (!p.waitForFinished(30000))
        return {-1, {}, {}, {}};
    return {p.exitCode(), {}, QString::fromUtf8(p.readAllStandardError()), {}};
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Fills the disk to its last byte.
void fill(const SmallDisk &disk) {
    QFile f(disk.filePath(QStringLiteral("filler")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(512, 'f');
    while (f.write(block) == block.size()) {
    }
}

// A master of n records of the layout 4,6 and its ".fld".
QString master(const QString &folder, const char *name, int n) {
    QByteArray records;
    for (int i = 0; i < n; ++i)
        records += QByteArray::number(1000 + i % 9000) + "name  \r\n";
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    writeFile(path, records);
    writeFile(QDir(folder).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".fld")), "4,6\r\n");
    return path;
}

TEST(StreamsCli, StandardOutputOnAFullDiskIsAnErrorWithTheReason) {
    QTemporaryDir dir;
    const QString small = master(dir.path(), "M.DAT", 3);
    const QString large = master(dir.path(), "BIG.DAT", 20000);   // 240 KB, more than the disk
    const QString bnf = rehearsejob::write(dir.path());
    ASSERT_FALSE(bnf.isEmpty());
    const QString script = dir.filePath(QStringLiteral("answers.txt"));
    ASSERT_TRUE(writeFile(script, rehearsejob::kScript));
    const QString records = dir.filePath(QStringLiteral("records"));
    ASSERT_TRUE(QDir().mkpath(records));
    const QString xls = QStringLiteral(IMPORT_FIXTURES "/sample.xls");

    struct Case {
        QStringList args;
        bool full;   // the disk is full before the command starts; else the output fills it
    };
    const Case cases[] = {
        {{"master", "check", small}, true},
        {{"master", "dump", small}, true},
        {{"master", "dump", small, "--csv"}, true},
        {{"master", "dump", large}, false},
        {{"master", "dump", large, "--csv"}, false},
        {{"master", "tables", xls}, true},
        {{"job", "check", bnf}, true},
        {{"job", "dump", bnf}, true},
        {{"job", "rehearse", bnf, "--job", "1", "--input", script, "--out", records}, true},
    };
    for (const Case &c : cases) {
        SmallDisk disk(64);
        REQUIRE_SMALL_DISK(disk);
        if (c.full)
            fill(disk);
        const CliRun r = runTo(c.args, disk.filePath(QStringLiteral("out.txt")));
        const std::string name = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.exitCode, 74) << name << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith(QStringLiteral("zel1300: standard output: No space left on device\n")))
            << name << "\n" << r.err.toStdString();
    }
    // The records of the rehearsal are kept all the same.
    EXPECT_EQ(QFile(QDir(records).filePath(QStringLiteral("DATA.TXT"))).size(), rehearsejob::kRecords.size());
}

// A pipe (or a folder) where a plain file belongs never holds a command: each ends at once with
// a message naming what it refused. The process time-out is only the guard against a hang.
TEST(StreamsCli, APipeWhereAPlainFileBelongsIsRefusedAtOnce) {
    QTemporaryDir dir;
    const QString data = master(dir.path(), "M.DAT", 3);
    QFile::remove(dir.filePath(QStringLiteral("M.fld")));
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("M.fld"))).constData(), 0600), 0);
    const QString pipedData = dir.filePath(QStringLiteral("P.DAT"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipedData).constData(), 0600), 0);
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("P.fld")), "4,6\r\n"));
    const QString pipedJobs = dir.filePath(QStringLiteral("JOBS.BNF"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipedJobs).constData(), 0600), 0);
    const QString fifoFld = dir.filePath(QStringLiteral("M.fld"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("job"))));
    const QString bnf = rehearsejob::write(dir.filePath(QStringLiteral("job")));
    ASSERT_FALSE(bnf.isEmpty());
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("job/AiCode.Tbl"))).constData(), 0600), 0);
    const QString script = dir.filePath(QStringLiteral("answers.txt"));
    ASSERT_TRUE(writeFile(script, rehearsejob::kScript));
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    PtyPair terminal;
    ASSERT_TRUE(terminal.ok());

    struct Case {
        QStringList args;
        int exitCode;
        QString message;
    };
    const Case cases[] = {
        {{"master", "check", data}, 1, fifoFld + QStringLiteral(" is not a regular file")},
        {{"master", "dump", data}, 1, fifoFld + QStringLiteral(" is not a regular file")},
        {{"master", "dump", data, "--csv"}, 1, fifoFld + QStringLiteral(" is not a regular file")},
        {{"master", "import", QStringLiteral(IMPORT_FIXTURES "/sample.xls"), "--columns", "a,b", "--out", data, "--append"},
         1, fifoFld + QStringLiteral(" is not a regular file")},
        {{"master", "check", pipedData}, 1, QStringLiteral("(not a regular file)")},
        {{"job", "dump", pipedJobs}, 1, pipedJobs + QStringLiteral(": ")},
        {{"job", "rehearse", bnf, "--job", "1", "--input", dir.path()}, 1, dir.path() + QStringLiteral(": cannot open the script (a folder)")},
        // A pipe as the AI code table beside the job file: the table shipped with the program is taken.
        {{"job", "rehearse", bnf, "--job", "1", "--input", script, "--out", out}, 0, QString()},
        {{"send", "--device", terminal.path(), data}, 7, fifoFld + QStringLiteral(": not a regular file")},
    };
    for (const Case &c : cases) {
        const CliRun r = zel1300(c.args);
        const std::string name = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.exitCode, c.exitCode) << name << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << name << "\n" << r.err.toStdString();
    }
}

// A script may come from a pipe: standard input is read to its end, not taken as empty.
TEST(StreamsCli, ARehearsalScriptFromStandardInput) {
    QTemporaryDir dir;
    const QString bnf = rehearsejob::write(dir.path());
    ASSERT_FALSE(bnf.isEmpty());
    QProcess p;
    p.start(QStringLiteral(ZEL1300_EXE), {"job", "rehearse", bnf, "--job", "1", "--input", "/dev/stdin", "--out", dir.path()});
    ASSERT_TRUE(p.waitForStarted());
    p.write(rehearsejob::kScript);
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).endsWith(QStringLiteral("2 records written, 2 refused\n")));
    QFile records(dir.filePath(QStringLiteral("DATA.TXT")));
    ASSERT_TRUE(records.open(QIODevice::ReadOnly));
    EXPECT_EQ(records.readAll(), rehearsejob::kRecords);
}

} // namespace
