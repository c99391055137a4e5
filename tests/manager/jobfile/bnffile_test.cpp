/*
 * Tests the job file layer on disk: SaveBnf writes a set through the writer and OpenBnf reads one
 * back, and each reports a refusal as a JobFileError. Golden fixtures from jobsets fix the exact
 * bytes expected. The save tests check that a failed or refused save leaves the old file
 * byte-identical with no other file in the folder, and that data errors are found before anything
 * is written. The open tests check that a refused open leaves the caller's set unchanged. The
 * add-in tests cover AddInList lookup and GetAddInSetPrg, which resolves a settings program and
 * refuses any name that leads out of the program folder.
 */
#include "jobsets.h"
#include "manager/jobfile/bnffile.h"
#include "manager/jobfile/bnfwriter.h"

#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

// An unopenable file yields "<missing>" rather than empty bytes, so a missing file never compares
// equal to an empty expectation.
QByteArray contents(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}


TEST(BnfFile, SaveThenOpen) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("JOB.BNF"));
    TJobSet set = jobsets::allModes();
    // The fixed time makes the written bytes reproducible, so they can be compared with the golden
    // fixture; nullopt means the save succeeded.
    EXPECT_EQ(bnffile::SaveBnf(path, set, jobsets::allModesTime(), jobsets::addIns()), std::nullopt);
    EXPECT_EQ(contents(path), jobsets::fixture(QStringLiteral("all_modes.bnf")));
    auto opened = bnffile::OpenBnf(path);
    ASSERT_TRUE(std::holds_alternative<TJobSet>(opened));
    EXPECT_EQ(std::get<TJobSet>(opened).GyCount, 10);
    // Only the saved file remains: no temporary or backup file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("JOB.BNF")});
}

TEST(BnfFile, FailedSaveLeavesTheOldFileIdentical) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("JOB.BNF"));
    TJobSet small = jobsets::small();
    ASSERT_EQ(bnffile::SaveBnf(path, small, jobsets::smallTime(), std::nullopt), std::nullopt);
    const QByteArray before = contents(path);

    TJobSet big = jobsets::allModes();
    std::optional<JobFileError> error;
    {
        // The limit holds only for this scope, so the reads that follow are not limited.
        const FileSizeLimit limit(4096);   // the old file fits, the new one does not
        error = bnffile::SaveBnf(path, big, jobsets::allModesTime(), std::nullopt);
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, QStringLiteral("フォルダまたはファイル名を変更してください。"));
    EXPECT_EQ(error->caption, QStringLiteral("ファイル エラー"));
    // The failed save must leave the old bytes in place and add no stray file.
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("JOB.BNF")});
}

// A link under the file's name is replaced by the saved file; what it pointed to stays as it was.
TEST(BnfFile, SaveReplacesALinkNotWhatItPointsTo) {
    QTemporaryDir dir, outside;
    const QString elsewhere = outside.filePath(QStringLiteral("other.txt"));
    QFile other(elsewhere);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("other");
    other.close();
    const QString path = dir.filePath(QStringLiteral("JOB.BNF"));
    ASSERT_TRUE(QFile::link(elsewhere, path));
    TJobSet set = jobsets::small();
    ASSERT_EQ(bnffile::SaveBnf(path, set, jobsets::smallTime(), std::nullopt), std::nullopt);
    // The link itself is gone and a regular file now stands under the name.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(contents(path), jobsets::fixture(QStringLiteral("small.bnf")));
    EXPECT_EQ(contents(elsewhere), "other");
}

TEST(BnfFile, SaveIntoAMissingFolderFails) {
    QTemporaryDir dir;
    TJobSet set = jobsets::small();
    const auto error = bnffile::SaveBnf(dir.filePath(QStringLiteral("no/such/JOB.BNF")), set,
                                        jobsets::smallTime(), std::nullopt);
    ASSERT_TRUE(error.has_value());
    // A missing parent folder gives exactly the cannot-save error.
    EXPECT_EQ(*error, JobFileError::cannotSave());
}

TEST(BnfFile, DataErrorsAreReportedBeforeTheFileIsTouched) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("JOB.BNF"));
    TJobSet set = jobsets::small();
    ASSERT_EQ(bnffile::SaveBnf(path, set, jobsets::smallTime(), std::nullopt), std::nullopt);
    const QByteArray before = contents(path);
    // A master whose first field size is 120 is data the save refuses with an input error, and it
    // must refuse before touching the existing file.
    set.BaseSet.MstCount = 1;
    set.BaseSet.MstDat[0].QDSize[0] = 120;
    const auto error = bnffile::SaveBnf(path, set, jobsets::smallTime(), std::nullopt);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->caption, QStringLiteral("入力エラー"));
    EXPECT_EQ(contents(path), before);
}

TEST(BnfFile, OpenRefusals) {
    QTemporaryDir dir;
    EXPECT_EQ(std::get<JobFileError>(bnffile::OpenBnf(dir.filePath(QStringLiteral("NONE.BNF")))),
              JobFileError::cannotOpen());
    EXPECT_EQ(JobFileError::cannotOpen().caption, QStringLiteral("ファイル エラー"));
    EXPECT_EQ(JobFileError::cannotOpen().icon, JobFileError::Icon::Stop);
    const QString empty = dir.filePath(QStringLiteral("EMPTY.BNF"));
    // A zero-length file is reported as having no data, not as damaged.
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_EQ(std::get<JobFileError>(bnffile::OpenBnf(empty)), JobFileError::noData());
    const QString huge = dir.filePath(QStringLiteral("HUGE.BNF"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte over kMaxFileSize is enough for the file to be refused as damaged.
        ASSERT_TRUE(f.resize(bnffile::kMaxFileSize + 1));
    }
    EXPECT_EQ(std::get<JobFileError>(bnffile::OpenBnf(huge)), JobFileError::damaged());
}

TEST(BnfFile, RefusedOpenLeavesTheSetAsItWas) {
    QTemporaryDir dir;
    const QByteArray good = jobsets::fixture(QStringLiteral("all_modes.bnf"));
    struct Case { const char *name; QByteArray bytes; };
    // Every line is 502 bytes (500 columns plus CRLF), so cutting 502 bytes drops exactly the last
    // job line, and the two bytes at offsets 239–240 are columns 240–241 of the header, where the
    // master count lives.
    const Case cases[] = {
        {"not a job settings file", QByteArray(489, ' ') + "VAZ12000000"},
        {"ends before the last job line", good.left(good.size() - 502)},
        {"a master count of 30", good.left(239) + "30" + good.mid(241)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("BAD.BNF"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        TJobSet set = jobsets::small();
        // The set starts with a marked change and known contents, so any partial overwrite by the
        // refused open would show.
        set.ChangeFlag = true;
        const auto error = bnffile::OpenBnf(path, set);
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(set.ChangeFlag);
        EXPECT_EQ(set.GyCount, 1);
        EXPECT_EQ(set.GyData[0].DaKoDa[1].KName, QStringLiteral("ロット"));
        // Writing the untouched set again must still give small.bnf line for line, which shows
        // that no field was changed.
        BnfWriter::prepare(set, std::nullopt);
        jobsets::expectSameLines(std::get<QByteArray>(BnfWriter::write(set, jobsets::smallTime())),
                                 jobsets::fixture(QStringLiteral("small.bnf")));
    }
    TJobSet set = jobsets::small();
    const QString path = dir.filePath(QStringLiteral("GOOD.BNF"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(good);
    f.close();
    // A good file does replace the set: nullopt and all ten jobs.
    EXPECT_EQ(bnffile::OpenBnf(path, set), std::nullopt);
    EXPECT_EQ(set.GyCount, 10);
}

// The first column is the add-in name and the second its settings program. Trailing blanks and the
// CR are dropped, and the first of two lines with the same name wins. A line with no program gives
// an empty string rather than nullopt, and matching is case-sensitive.
TEST(AddInList, LookupByExactName) {
    const AddInList list = AddInList::parse("SCANM.PD4   ScanMatch1300       \r\n"
                                            "DATAM.PD4   DataMatch1300\n"
                                            "SCANM.PD4   Second\n"
                                            "BLANK.PD4\n");
    EXPECT_EQ(list.settingsProgram(QStringLiteral("SCANM.PD4")), QStringLiteral("ScanMatch1300"));
    EXPECT_EQ(list.settingsProgram(QStringLiteral("DATAM.PD4")), QStringLiteral("DataMatch1300"));
    EXPECT_EQ(list.settingsProgram(QStringLiteral("BLANK.PD4")), QString());
    EXPECT_EQ(list.settingsProgram(QStringLiteral("scanm.pd4")), std::nullopt);
    EXPECT_EQ(list.settingsProgram(QString()), std::nullopt);
    QTemporaryDir dir;
    // A folder with no list file loads as nullopt.
    EXPECT_EQ(AddInList::load(dir.path()), std::nullopt);
}

TEST(GetAddInSetPrg, FoundNotListedAndUnreadable) {
    using Outcome = SettingsProgramLookup::Outcome;
    struct Case {
        const char *what;
        std::optional<QByteArray> list;   // nothing: no list; empty: a folder in its place
        QString addIn;
        Outcome outcome;
        QString path;                     // below the program folder
    };
    const QByteArray lines = "SCANM.PD4   ScanMatch1300\r\nBLANK.PD4\r\n";
    const Case cases[] = {
        {"listed", lines, QStringLiteral("SCANM.PD4"), Outcome::Found, QStringLiteral("/ScanMatch1300")},
        {"blank column: the folder itself", lines, QStringLiteral("BLANK.PD4"), Outcome::Found, QString()},
        {"no line", lines, QStringLiteral("OTHER.PD4"), Outcome::NotListed, QString()},
        {"no list", std::nullopt, QStringLiteral("SCANM.PD4"), Outcome::NotListed, QString()},
        {"list unreadable", QByteArray(), QStringLiteral("SCANM.PD4"), Outcome::ListUnreadable,
         QStringLiteral("/AddIn.lst")},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString listPath = dir.filePath(QStringLiteral("AddIn.lst"));
        // An empty byte array stands for a folder named AddIn.lst, which exists but cannot be read
        // as a list.
        if (c.list && c.list->isEmpty())
            ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("AddIn.lst")));
        else if (c.list) {
            QFile f(listPath);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.list);
        }
        const SettingsProgramLookup found = GetAddInSetPrg(dir.path() + QLatin1Char('/'), c.addIn);
        EXPECT_EQ(found.outcome, c.outcome) << c.what;
        // NotListed carries no path. Found carries the program below the folder, or the folder
        // itself for a blank column. ListUnreadable carries the list's own path.
        EXPECT_EQ(found.path, c.outcome == Outcome::NotListed ? QString() : dir.path() + c.path) << c.what;
    }
}

// Only a plain file name in the program folder is ever started; a path, "..", or a link that
// leads out of the folder is refused whatever lies at its end.
TEST(GetAddInSetPrg, OnlyPlainNamesInsideTheProgramFolder) {
    using Outcome = SettingsProgramLookup::Outcome;
    // Layout: x.sh lies outside prog; prog holds Inside1300, Near1300 linked to it, and Away1300
    // linked to /bin/true.
    QTemporaryDir root;
    const QDir top(root.path());
    ASSERT_TRUE(top.mkdir(QStringLiteral("prog")));
    const QString folder = top.filePath(QStringLiteral("prog"));
    for (const QString &file : {top.filePath(QStringLiteral("x.sh")), folder + QStringLiteral("/Inside1300")}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(QStringLiteral("/bin/true"), folder + QStringLiteral("/Away1300")));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/Inside1300"), folder + QStringLiteral("/Near1300")));
    struct Case {
        QString name;
        Outcome outcome;
    };
    const Case cases[] = {
        {QStringLiteral("Inside1300"), Outcome::Found},
        {QStringLiteral("Missing1300"), Outcome::Found},   // told later as a program that cannot run
        {QStringLiteral("Near1300"), Outcome::Found},      // a link to a file of the folder
        {QStringLiteral("x..y"), Outcome::OutsideFolder},
        {QStringLiteral("/bin/true"), Outcome::OutsideFolder},
        {QStringLiteral("../x.sh"), Outcome::OutsideFolder},
        {QStringLiteral(".."), Outcome::OutsideFolder},
        {QStringLiteral("."), Outcome::OutsideFolder},
        {QStringLiteral("sub/Inside1300"), Outcome::OutsideFolder},
        {QStringLiteral("..\\x.sh"), Outcome::OutsideFolder},
        {QStringLiteral("C:x.sh"), Outcome::OutsideFolder},
        {QStringLiteral("Away1300"), Outcome::OutsideFolder},   // a link to a program elsewhere
    };
    for (const Case &c : cases) {
        QFile list(folder + QStringLiteral("/AddIn.lst"));
        // Each case truncates the list to a single line for PROG.PD4, so no earlier case's line
        // can match.
        ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write("PROG.PD4    " + c.name.toLatin1() + "\r\n");
        list.close();
        const SettingsProgramLookup found = GetAddInSetPrg(folder + QLatin1Char('/'), QStringLiteral("PROG.PD4"));
        EXPECT_EQ(found.outcome, c.outcome) << c.name.toStdString();
        // A found program's path is the folder plus the name; a refused one gives the name as
        // written.
        EXPECT_EQ(found.path, c.outcome == Outcome::Found ? folder + u'/' + c.name : c.name) << c.name.toStdString();
        // plainProgramName judges only the form of the name: it is true for every found name and
        // also for Away1300, which is plain but refused because of where its link leads.
        EXPECT_EQ(plainProgramName(c.name), c.outcome == Outcome::Found || c.name == QStringLiteral("Away1300"))
            << c.name.toStdString();
    }
}

} // namespace
