/*
 * Drives "zel1300 master import" from spreadsheets built by testbook and from an .xls fixture. It
 * checks the fixed-width master and ".fld" the command writes, the notes it prints, and that any
 * refusal leaves every file as it was. The fixture's path and write put files in a temporary
 * folder, and Rows is the sheet most tests share. Later tests start the importer as a child
 * process so they can hold a lock against it, run two at once, set its umask, leave stale part
 * files for it to sweep, or fill a small disk under it.
 */
#include "tests/cli/clirun.h"
#include "tests/manager/master/import/importcases.h"
#include "tests/manager/master/import/testbook.h"
#include "tests/support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// A missing file reads as "<unreadable>", so a test expecting content fails instead of matching an
// empty read.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A header row names the columns code and name, then keys 42 and -7 follow with a short and a long
// name; with widths 4,5 they become "0042abc  " and "-007defgh", the 7-byte name cut to 5.
const QByteArray Rows = R"(
<row r="1"><c r="A1" t="inlineStr"><is><t>code</t></is></c><c r="B1" t="inlineStr"><is><t>name</t></is></c></row>
<row r="2"><c r="A2"><v>42</v></c><c r="B2" t="inlineStr"><is><t>abc</t></is></c></row>
<row r="3"><c r="A3"><v>-7</v></c><c r="B3" t="inlineStr"><is><t>defghij</t></is></c></row>
)";

class MasterImportCli : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    void write(const char *name, const QByteArray &bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    CliRun import(const QStringList &extra) {
        return zel1300(QStringList{"master", "import"} + extra);
    }
};

TEST_F(MasterImportCli, ImportsASheetAndWritesTheFld) {
    testbook::writeZip(path("book.xlsx"), testbook::oneSheet(Rows));
    const CliRun r = import({path("book.xlsx"), "--columns", "code,name", "--out", path("M.DAT"), "--widths", "4,5"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("2件のデータをインポートしました。 1 件の値をフィールド幅で切り詰めました（2 件目「name」） "
                                    "2 件のキーがキーの幅 4 バイトより短い値です（1 件目、2 件目）\n"));
    // Each record is 4 + 5 bytes plus CR LF; keys are padded with zeros after any sign, names with
    // trailing spaces.
    EXPECT_EQ(readAll(path("M.DAT")), QByteArray("0042abc  \r\n-007defgh\r\n"));
    EXPECT_EQ(readAll(path("M.fld")), QByteArray("4,5\r\n"));

    // Widths from the .fld; --append keeps the records there.
    const CliRun again = import({path("book.xlsx"), "--columns", "name,code", "--out", path("M.DAT"), "--append"});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    // With the columns swapped, name takes the first width 4 and code the 5: "abc " then "00042",
    // "defg" then "-0007".
    EXPECT_EQ(readAll(path("M.DAT")), QByteArray("0042abc  \r\n-007defgh\r\n") + "abc 00042\r\ndefg-0007\r\n");
}

TEST_F(MasterImportCli, ImportsAnXlsSheetByName) {
    const QStringList args{IMPORT_FIXTURES "/sample.xls", "--table", "商品", "--columns", "コード,品名", "--out", path("X.DAT")};
    // The fourth code has 17 digits: cut to 3 it would be another code.
    const CliRun refused = import(args + QStringList{"--widths", "3,6"});
    EXPECT_EQ(refused.exitCode, 65);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("4 件目の「コード」の数値 10000000000000000 はフィールド幅 3 バイトに入りません。")))
        << refused.err.toStdString();
    // The refusal comes before anything is written, so no X.DAT is created at all.
    EXPECT_FALSE(QFileInfo::exists(path("X.DAT")));

    const CliRun r = import(args + QStringList{"--widths", "17,6"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // At width 17 the 17-digit code fits as it is; the third record is 17 zeros followed by six
    // spaces.
    QByteArray expected = "00000000000000042";
    expected += QByteArray("\x8A\xBF\x8E\x9A  \r\n") + "-0000000000000007      \r\n" + QByteArray(17, '0') + "      \r\n"
                + "10000000000000000\x90\xD4\x82\xA2  \r\n";
    EXPECT_EQ(readAll(path("X.DAT")), expected);
}

TEST_F(MasterImportCli, AFailureLeavesTheMasterByteForByte) {
    QFile m(path("M.DAT"));
    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    m.write("0001old  \r\n");
    m.close();
    // bad.xlsx has "?" where A3 held a number, so its error must name cell A3; rows 4 to 13 with
    // only a code follow it.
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
    // Four failures exit with 1, each known by its message: a cell that is not a number, a missing
    // source, a column the sheet lacks, and one column given for two widths.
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
    // Without --columns the arguments are refused with exit code 64.
    EXPECT_EQ(import({path("bad.xlsx"), "--out", path("M.DAT")}).exitCode, 64);
}

// The import table the master editor's window runs too.
TEST_F(MasterImportCli, TellsWhatWasCutAndRefusesANumberTooWide) {
    // Each case of the shared table puts widths in M.fld, an old record in M.DAT and rows in the
    // sheet, and imports with --append so the widths come from M.fld. Refused cases exit 65 with
    // their notes on standard error and leave M.DAT unchanged. The others print the count and the
    // notes joined by spaces and append their records.
    for (const importcases::Case &c : importcases::cases()) {
        SCOPED_TRACE(c.what);
        write("M.fld", c.widths.toLatin1() + "\r\n");
        const QByteArray old = importcases::oldRecord(c.widths);
        write("M.DAT", old);
        testbook::writeZip(path("book.xlsx"), testbook::oneSheet(importcases::sheetRows(c)));
        const CliRun r = import({path("book.xlsx"), "--columns", "code,name", "--out", path("M.DAT"), "--append"});
        if (c.refused) {
            EXPECT_EQ(r.exitCode, 65);
            EXPECT_TRUE(r.err.contains(c.notes.join(u'\n'))) << r.err.toStdString();
            EXPECT_EQ(readAll(path("M.DAT")), old);
        } else {
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            const QString count = QString::number(c.rows.size()) + QStringLiteral("件のデータをインポートしました。");
            EXPECT_EQ(r.out, (QStringList{count} + c.notes).join(u' ') + u'\n');
            EXPECT_EQ(readAll(path("M.DAT")), old + c.records);
        }
    }
}

// --out naming the source itself (by any path to it), a name the editor never saves a master
// under, or --append with widths other than the master's: refused, nothing on disk changes.
TEST_F(MasterImportCli, RefusesToOverwriteItsSourceOrAppendWithOtherWidths) {
    testbook::writeZip(path("book.xlsx"), testbook::oneSheet(Rows));
    const QByteArray bookBytes = readAll(path("book.xlsx"));
    write("M.DAT", "0001old  \r\n");
    write("M.fld", "4,5\r\n");
    // LINK.DAT is a symbolic link and HARD.DAT a hard link to the source, so --out under those
    // names would reach book.xlsx.
    ASSERT_TRUE(QFile::link(path("book.xlsx"), path("LINK.DAT")));
    ASSERT_EQ(::link(QFile::encodeName(path("book.xlsx")).constData(), QFile::encodeName(path("HARD.DAT")).constData()), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    struct Case {
        QStringList args;
        const char *message;
    };
    // The first four reach book.xlsx by another path, other.mdb is a name the editor never saves a
    // master under, and the last appends with widths 5,4 to a master whose M.fld says 4,5.
    const std::vector<Case> cases{
        {{"--out", path("book.xlsx")}, "--out"},
        {{"--out", path("sub/../book.xlsx")}, "--out"},
        {{"--out", path("LINK.DAT")}, "--out"},
        {{"--out", path("HARD.DAT")}, "--out"},
        {{"--out", path("other.mdb")}, "ファイル名"},
        {{"--out", path("M.DAT"), "--append", "--widths", "5,4"}, "M.fld"},
    };
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = import(QStringList{path("book.xlsx"), "--columns", "code,name", "--widths", "4,5"} + c.args);
        EXPECT_EQ(r.exitCode, 64);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_EQ(readAll(path("book.xlsx")), bookBytes);
        EXPECT_EQ(readAll(path("M.DAT")), QByteArray("0001old  \r\n"));
        EXPECT_EQ(readAll(path("M.fld")), QByteArray("4,5\r\n"));
        // The folder listing taken before the loop must not change, so a refusal adds or removes
        // no file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }
}

namespace {

// The process is a child of owner and is deleted with it, and QProcess's destructor kills it if
// still running; callers wait on it themselves.
QProcess *startImport(QObject *owner, const QStringList &args) {
    auto *p = new QProcess(owner);
    p->start(QStringLiteral(ZEL1300_EXE), QStringList{"master", "import"} + args);
    return p;
}

// Standard error until it holds text (or the process ends).
QString errorUntil(QProcess &p, const QString &text) {
    p.setReadChannel(QProcess::StandardError);
    QString err;
    // Each wait lasts up to 30 seconds; the loop stops at the text, at the end of the process, or
    // when no error output comes in that time.
    while (!err.contains(text) && p.state() != QProcess::NotRunning && p.waitForReadyRead(30000))
        err += QString::fromUtf8(p.readAllStandardError());
    return err;
}

} // namespace

// An import finds the master held by another writer: it waits, and then appends to what that
// writer left, so the records of both are there.
TEST_F(MasterImportCli, WaitsForTheMasterAnotherWriterHolds) {
    testbook::writeZip(path("book.xlsx"), testbook::oneSheet(Rows));
    write("M.DAT", "0001old  \r\n");
    write("M.fld", "4,5\r\n");
    // Holds the lock file the importer uses for M.DAT, as another writer would; tryLock(0) fails
    // at once instead of waiting.
    auto other = std::make_unique<QLockFile>(path(".M.DAT.lock"));
    ASSERT_TRUE(other->tryLock(0));

    QObject owner;
    QProcess *p = startImport(&owner, {path("book.xlsx"), "--columns", "code,name", "--out", path("M.DAT"), "--append"});
    // The importer says on standard error that the master is being written and that it waits, and
    // it stays running without touching M.DAT.
    EXPECT_TRUE(errorUntil(*p, QStringLiteral("待ちます")).contains(QStringLiteral("書き込み中")));
    EXPECT_EQ(p->state(), QProcess::Running);
    EXPECT_EQ(readAll(path("M.DAT")), QByteArray("0001old  \r\n"));

    // The other writer's result goes in before the lock is released, so the appended records must
    // follow "0002other", which shows the master is read only after the lock is taken.
    write("M.DAT", "0001old  \r\n0002other\r\n");   // what the other writer put in place
    other.reset();
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    EXPECT_EQ(readAll(path("M.DAT")), QByteArray("0001old  \r\n0002other\r\n0042abc  \r\n-007defgh\r\n"));
}

// Two imports appending to one master at once: both succeed and every record is kept.
TEST_F(MasterImportCli, TwoImportsAppendingAtOnceKeepEveryRecord) {
    QByteArray many;
    for (int r = 2; r < 2000; ++r)
        many += QStringLiteral(R"(<row r="%1"><c r="A%1"><v>%1</v></c><c r="B%1" t="inlineStr"><is><t>big</t></is></c></row>)")
                    .arg(r)
                    .toUtf8();
    // big.xlsx keeps the header row of Rows and adds rows 2 to 1999, which makes 1998 records
    // named "big".
    testbook::writeZip(path("big.xlsx"), testbook::oneSheet(Rows.left(Rows.indexOf("<row r=\"2\"")) + many));
    testbook::writeZip(path("small.xlsx"), testbook::oneSheet(Rows));
    write("M.fld", "4,5\r\n");
    // Three rounds give the two importers more chances to overlap.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        write("M.DAT", "0001old  \r\n");
        QObject owner;
        QProcess *big = startImport(&owner, {path("big.xlsx"), "--columns", "code,name", "--out", path("M.DAT"), "--append"});
        QProcess *small = startImport(&owner, {path("small.xlsx"), "--columns", "code,name", "--out", path("M.DAT"), "--append"});
        ASSERT_TRUE(big->waitForFinished(60000));
        ASSERT_TRUE(small->waitForFinished(60000));
        EXPECT_EQ(big->exitCode(), 0);
        EXPECT_EQ(small->exitCode(), 0);
        const QByteArray all = readAll(path("M.DAT"));
        // Eleven-byte records (4 + 5 + CR LF): 1 old, 1998 from big and 2 from small make 22011
        // bytes when none is lost.
        EXPECT_EQ(all.size(), 11 * (1 + 1998 + 2));
        EXPECT_TRUE(all.startsWith("0001old  \r\n"));
        EXPECT_TRUE(all.contains("0042abc  \r\n-007defgh\r\n"));
        EXPECT_TRUE(all.contains("1999big  \r\n"));
    }
}

// --append reads the old master only through its own entry: a link planted under its name (to
// a file only the owner may read, or to nothing) is refused and nothing is copied; the master
// written takes the old file's permissions, or the user's alone under settings that would let
// others write to it.
TEST_F(MasterImportCli, AppendRefusesALinkUnderTheNameAndKeepsThePermissions) {
    QTemporaryDir outside;
    const QString secret = outside.filePath("secret");
    QFile s(secret);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("SECRET!!!\r\n");
    s.close();
    ASSERT_TRUE(s.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    testbook::writeZip(path("book.xlsx"), testbook::oneSheet(Rows));
    write("M.fld", "4,5\r\n");
    // The link must survive, the secret must keep its bytes, and the outside folder must gain no
    // file, so nothing was read through the link or created at its target.
    for (const QString &to : {secret, outside.filePath("nothing")}) {
        SCOPED_TRACE(to.toStdString());
        QFile::remove(path("M.DAT"));
        ASSERT_TRUE(QFile::link(to, path("M.DAT")));
        const CliRun r = import({path("book.xlsx"), "--columns", "code,name", "--out", path("M.DAT"), "--append"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("通常のファイルではありません"))) << r.err.toStdString();
        EXPECT_TRUE(QFileInfo(path("M.DAT")).isSymLink());
        EXPECT_EQ(readAll(secret), QByteArray("SECRET!!!\r\n"));
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{"secret"});
    }

    struct Case {
        const char *what;
        const char *umask;
        int oldMode;   // 0: no old master
        int mode;
    };
    // Umask 022 gives a new file 0644, which is kept; 000 and 002 would let group or others write,
    // so the master is made 0600; an old master's 0640 is kept.
    const Case cases[] = {
        {"the old master's", "022", 0640, 0640},
        {"a new file's", "022", 0, 0644},
        {"the user's alone", "000", 0, 0600},
        {"the user's alone", "002", 0, 0600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path("M.DAT"));
        if (c.oldMode) {
            write("M.DAT", "0001old  \r\n");
            ASSERT_EQ(::chmod(QFile::encodeName(path("M.DAT")).constData(), mode_t(c.oldMode)), 0);
        }
        QProcess p;
        // sh sets the umask and then execs the program with the arguments after "sh", which
        // becomes $0, so the importer runs under that mask.
        p.start("sh", {"-c", QStringLiteral("umask %1 && exec \"$@\"").arg(c.umask), "sh", ZEL1300_EXE, "master", "import",
                       path("book.xlsx"), "--columns", "code,name", "--out", path("M.DAT"), "--append"});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path("M.DAT")).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, mode_t(c.mode));
    }
}

// Replacements interrupted writers left in the master's folder are removed by the next import
// into it; one whose name another writer holds is still being written and stays.
TEST_F(MasterImportCli, SweepsTheReplacementsAnInterruptedImportLeft) {
    testbook::writeZip(path("book.xlsx"), testbook::oneSheet(Rows));
    write("M.DAT", "0001old  \r\n");
    write("M.fld", "4,5\r\n");
    // Part files carry their target's name with a leading dot and a suffix. The lock of H.DAT is
    // held, so its part must stay, while the parts of M.DAT, M.fld and N.DAT are removed even
    // though only M.DAT is imported.
    write(".M.DAT.part-k3j9x0aa", QByteArray(5000, 'p'));
    write(".M.fld.part-0q8wz1bb", "4,5\r\n");
    write(".N.DAT.part-a1b2c3d4", "n");
    write(".H.DAT.part-e5f6g7h8", "h");
    QLockFile held(path(".H.DAT.lock"));
    ASSERT_TRUE(held.tryLock(0));
    const CliRun r = import({path("book.xlsx"), "--columns", "code,name", "--out", path("M.DAT"), "--append"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The expected listing also shows that no lock file of M.DAT remains after the import.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{".H.DAT.lock", ".H.DAT.part-e5f6g7h8", "book.xlsx", "M.DAT", "M.fld"}));
}

// A disk that fills while the master is written: the cause is named and the master stays whole,
// with nothing half-written beside it.
TEST_F(MasterImportCli, AFullDiskSaysSoAndLeavesTheMasterWhole) {
    // The spreadsheet is written to the temporary folder and only the master lives on the small
    // disk, so only the master's writing can run out of space.
    SmallDisk disk(32);
    REQUIRE_SMALL_DISK(disk);
    QByteArray many;
    for (int r = 2; r < 2000; ++r)
        many += QStringLiteral(R"(<row r="%1"><c r="A%1"><v>%1</v></c><c r="B%1" t="inlineStr"><is><t>x</t></is></c></row>)")
                    .arg(r)
                    .toUtf8();
    testbook::writeZip(path("big.xlsx"), testbook::oneSheet(Rows.left(Rows.indexOf("<row r=\"2\"")) + many));
    const QString master = disk.filePath("M.DAT");
    QFile m(master);
    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    m.write("0001old  \r\n");
    m.close();
    const CliRun r = import({path("big.xlsx"), "--columns", "code,name", "--out", master, "--widths", "4,5", "--append"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("ディスクの空き容量が不足しています"))) << r.err.toStdString();
    EXPECT_EQ(readAll(master), QByteArray("0001old  \r\n"));
    // The failed write leaves no file on the disk besides M.DAT.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"M.DAT"});
}

TEST_F(MasterImportCli, TablesListsSheetsWithColumnsAndKinds) {
    // Each sheet gets a line of its own, followed by its columns indented by a tab, each with its
    // name and its kind, numeric or text.
    const CliRun r = zel1300({"master", "tables", IMPORT_FIXTURES "/sample.xls"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("商品\n\tコード\tnumeric\n\t品名\ttext\n\t単価\tnumeric\n\t入荷日\ttext\n\tF5\ttext\n"
                                    "Sheet2\n\tF1\ttext\n\t名前\tnumeric\n"));
}

} // namespace
