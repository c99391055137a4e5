/*
 * Tests placeReceivedFile, which copies a received temporary file into the receive folder under
 * the terminal's name and reports a result code, the placed name and an error text. Record files
 * (DATA, CSV) get each YYMMDD in their name replaced by the request's date and may be appended to.
 * A whole file (PD4) is replaced and cut to the announced size, and an FLD file is not stored. The
 * failure tests check that the old files and the folder listing stay unchanged when the source is
 * missing or short, the name is not a plain name, the disk is full, or the target is a link. Other
 * tests cover waiting on a name held by a lock file and the permissions the placed file gets.
 */
#include "manager/records/placement.h"

#include "tests/support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class PlacementTest : public ::testing::Test {
protected:
    // rx is the receive folder that placement writes into; temp holds the sources, so they never
    // show up in rx's listing.
    QTemporaryDir rx;
    QTemporaryDir temp;   // where the transfer's temporaries live

    QString write(const QString &path, QByteArrayView bytes) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), bytes.size());
        return path;
    }
    // Each call writes the same name, so a new source replaces the one before it.
    QString tmp(QByteArrayView bytes) { return write(temp.filePath(QStringLiteral("ostrx1.tmp")), bytes); }
    QByteArray read(const QString &name) {
        QFile f(rx.filePath(name));
        // A missing file reads as "<missing>", so a comparison reports it without a separate
        // existence check.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Hidden files are listed too, so a lock or temporary file left behind in rx would make the
    // listing comparisons fail.
    QStringList entries() { return QDir(rx.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }

    PlacementResult place(const QString &name, TFileType type, const QString &source, bool append = false,
                          qint64 size = 0) {
        PlacementRequest r;
        // The folder path is given with a trailing slash.
        r.rxFolder = rx.path() + u'/';
        r.termName = name;
        r.fileType = type;
        r.sourceFile = source;
        r.size = size;
        r.append = append;
        // The date is fixed so that date patterns become the predictable "240315".
        r.today = QDate(2024, 3, 15);
        return placeReceivedFile(r);
    }
};

} // namespace

// Each whole YYMMDD is replaced, e.g. 2024-03-15 gives 240315; "YYMMD" is one letter short and is
// left as it is.
TEST(ReplaceDatePattern, EveryYymmddBecomesTheDate) {
    const QDate day(2024, 3, 15);
    EXPECT_EQ(replaceDatePattern(u"DYYMMDD.TXT", day), QStringLiteral("D240315.TXT"));
    EXPECT_EQ(replaceDatePattern(u"YYMMDDYYMMDD", day), QStringLiteral("240315240315"));
    EXPECT_EQ(replaceDatePattern(u"DATA.TXT", day), QStringLiteral("DATA.TXT"));
    EXPECT_EQ(replaceDatePattern(u"YYMMD.TXT", QDate(2009, 1, 2)), QStringLiteral("YYMMD.TXT"));
}

// A result of 0 means success. The source must still exist afterwards, because the file is copied,
// not moved.
TEST_F(PlacementTest, RecordFileTakesTheDateInItsName) {
    const PlacementResult r = place(QStringLiteral("DYYMMDD.TXT"), TFileType::DATA, tmp("a\r\n"));
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.placedName, QStringLiteral("D240315.TXT"));
    EXPECT_EQ(read(QStringLiteral("D240315.TXT")), "a\r\n");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("D240315.TXT")});
    EXPECT_TRUE(QFile::exists(temp.filePath(QStringLiteral("ostrx1.tmp"))));   // copied, not moved
}

// Without append the old content is replaced; with append each new file is added after the old
// content, in call order.
TEST_F(PlacementTest, ReplaceAndAppend) {
    write(rx.filePath(QStringLiteral("D.TXT")), "old\r\n");
    EXPECT_EQ(place(QStringLiteral("D.TXT"), TFileType::CSV, tmp("new\r\n")).result, 0);
    EXPECT_EQ(read(QStringLiteral("D.TXT")), "new\r\n");

    EXPECT_EQ(place(QStringLiteral("D.TXT"), TFileType::CSV, tmp("2nd\r\n"), true).result, 0);
    EXPECT_EQ(place(QStringLiteral("D.TXT"), TFileType::CSV, tmp("3rd\r\n"), true).result, 0);
    EXPECT_EQ(read(QStringLiteral("D.TXT")), "new\r\n2nd\r\n3rd\r\n");

    // Appending to a missing file creates it.
    EXPECT_EQ(place(QStringLiteral("E.TXT"), TFileType::DATA, tmp("e\r\n"), true).result, 0);
    EXPECT_EQ(read(QStringLiteral("E.TXT")), "e\r\n");
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("D.TXT"), QStringLiteral("E.TXT")}));
}

// Unless the old file already ends in CR LF, a CR LF is written before the new data. A lone CR or
// LF is not a full CR LF, so "x\r" becomes "x\r\r\n" and then the new line. An empty file gets
// nothing added.
TEST_F(PlacementTest, AppendingNeverGluesRecordsTogether) {
    struct Case { QByteArray old; QByteArray result; };
    const Case cases[] = {
        {"x", "x\r\nn\r\n"},
        {"x\r", "x\r\r\nn\r\n"},
        {"x\n", "x\n\r\nn\r\n"},
        {"x\r\n", "x\r\nn\r\n"},
        {"", "n\r\n"},
    };
    for (const Case &c : cases) {
        write(rx.filePath(QStringLiteral("G.TXT")), c.old);
        EXPECT_EQ(place(QStringLiteral("G.TXT"), TFileType::DATA, tmp("n\r\n"), true).result, 0);
        EXPECT_EQ(read(QStringLiteral("G.TXT")), c.result) << c.old.toStdString();
    }
}

// The source has 1500 data bytes followed by 548 zero bytes, 2048 in all. The announced size of
// 1500 cuts it to the data. The PD4 replaces the old file although append is set, and its name
// keeps YYMMDD.
TEST_F(PlacementTest, WholeFileHasExactlyTheAnnouncedSize) {
    QByteArray data(1500, 'p');
    const QString source = write(temp.filePath(QStringLiteral("ostrx2.tmp")), data + QByteArray(548, '\0'));
    write(rx.filePath(QStringLiteral("YYMMDD.PD4")), "older program");
    const PlacementResult r = place(QStringLiteral("YYMMDD.PD4"), TFileType::PD4, source, true, 1500);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.placedName, QStringLiteral("YYMMDD.PD4"));   // no date in whole file names
    EXPECT_EQ(read(QStringLiteral("YYMMDD.PD4")), data);     // replaced even with append on
}

// An FLD reports success with an empty placedName and leaves the folder empty.
TEST_F(PlacementTest, FieldDefinitionsAreNotStored) {
    const PlacementResult r = place(QStringLiteral("D.FLD"), TFileType::FLD, tmp("fld"));
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.placedName.isEmpty());
    EXPECT_TRUE(entries().isEmpty());
}

// Each case must fail with FileAccess and leave both old files and the two-file listing as they
// were. The cases are: a missing source for a replace or an append, a PD4 source of 5 bytes
// against an announced 6, a name that is a folder, "..", a name with a slash or backslash, and a
// name with no CP932 form. The folder SUB.TXT does not appear in the listing, since entries() asks
// for files only.
TEST_F(PlacementTest, FailuresLeaveTheOldFileAsItWas) {
    const QByteArray old = "old line\r\nno end";
    write(rx.filePath(QStringLiteral("D.TXT")), old);
    write(rx.filePath(QStringLiteral("P.PD4")), old);
    const QString missing = temp.filePath(QStringLiteral("gone.tmp"));
    const QString shortSource = write(temp.filePath(QStringLiteral("ostrx2.tmp")), "12345");
    QDir(rx.path()).mkdir(QStringLiteral("SUB.TXT"));

    struct Case { QString name; TFileType type; QString source; bool append; qint64 size; };
    const Case cases[] = {
        {QStringLiteral("D.TXT"), TFileType::DATA, missing, false, 0},
        {QStringLiteral("D.TXT"), TFileType::CSV, missing, true, 0},
        {QStringLiteral("P.PD4"), TFileType::PD4, shortSource, false, 6},
        {QStringLiteral("P.PD4"), TFileType::PD4, missing, false, 6},
        {QStringLiteral("SUB.TXT"), TFileType::DATA, tmp("n\r\n"), false, 0},
        {QStringLiteral(".."), TFileType::PD4, shortSource, false, 5},
        {QStringLiteral("A/B.TXT"), TFileType::DATA, tmp("n\r\n"), false, 0},
        {QStringLiteral("A\\B.TXT"), TFileType::DATA, tmp("n\r\n"), false, 0},
        {QStringLiteral("é.TXT"), TFileType::DATA, tmp("n\r\n"), false, 0},   // no CP932 form
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(place(c.name, c.type, c.source, c.append, c.size).result, comresult::FileAccess);
        EXPECT_EQ(read(QStringLiteral("D.TXT")), old);
        EXPECT_EQ(read(QStringLiteral("P.PD4")), old);
        EXPECT_EQ(entries(), (QStringList{QStringLiteral("D.TXT"), QStringLiteral("P.PD4")}));
    }
}

// A receive folder that does not exist is a FileAccess failure, and placement must not create the
// folder.
TEST_F(PlacementTest, MissingFolderFails) {
    PlacementRequest r;
    r.rxFolder = rx.filePath(QStringLiteral("nowhere/"));
    r.termName = QStringLiteral("D.TXT");
    r.sourceFile = tmp("n\r\n");
    r.today = QDate(2024, 3, 15);
    EXPECT_EQ(placeReceivedFile(r).result, comresult::FileAccess);
    EXPECT_FALSE(QDir(r.rxFolder).exists());
}

namespace {

QByteArray readPath(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writePath(const QString &path, QByteArrayView bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The written byte count is checked, so a short write on a small disk stops the test at setup
    // and does not show up later as a placement failure.
    ASSERT_EQ(f.write(bytes.data(), bytes.size()), bytes.size());
}

// "D.DAT" into the folder.
PlacementRequest requestFor(const QString &folder, TFileType type, const QString &source, qint64 size, bool append) {
    PlacementRequest r;
    r.rxFolder = folder;
    r.termName = QStringLiteral("D.DAT");
    r.fileType = type;
    r.sourceFile = source;
    r.size = size;
    r.append = append;
    r.today = QDate(2024, 3, 15);
    return r;
}

// System is included because QDir lists a dangling symbolic link only under that filter, so a link
// left behind would appear here.
QStringList entriesOf(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
}

} // namespace

// A receive folder with 8 KB free and 12,000 bytes arriving: the old file stays byte for byte,
// whether the new file replaces it or is appended to it, and nothing is left beside it.
TEST(PlacementOnAFullDisk, TheOldFileStaysWholeAndTheCauseIsNamed) {
    QTemporaryDir temp;
    // The old file is 2998 bytes and a CR LF, 3000 bytes in all.
    const QByteArray old = QByteArray(2998, 'o') + "\r\n";
    struct Case { TFileType type; bool append; };
    // The cases are a PD4 replace, a DATA replace, and DATA and CSV appends; the trace shows the
    // type's number × 10 plus the append flag.
    for (const Case c : {Case{TFileType::PD4, false}, Case{TFileType::DATA, false}, Case{TFileType::DATA, true},
                         Case{TFileType::CSV, true}}) {
        SCOPED_TRACE(int(c.type) * 10 + c.append);
        // A fresh small disk for each case, so the next case does not inherit what the one before
        // left on it.
        SmallDisk disk(12);
        REQUIRE_SMALL_DISK(disk);
        writePath(disk.filePath(QStringLiteral("D.DAT")), old);
        const QString source = temp.filePath(QStringLiteral("ostrx1.tmp"));
        writePath(source, QByteArray(12000, 'n'));
        const PlacementResult placed = placeReceivedFile(requestFor(disk.path(), c.type, source, 12000, c.append));
        EXPECT_EQ(placed.result, comresult::FileAccess);
        // Besides FileAccess, the error text must name a lack of free disk space as the cause.
        EXPECT_TRUE(placed.error.contains(QStringLiteral("ディスクの空き容量が不足しています"))) << placed.error.toStdString();
        EXPECT_EQ(readPath(disk.filePath(QStringLiteral("D.DAT"))), old);
        // Only D.DAT remains, so no partial copy or temporary file is left beside it.
        EXPECT_EQ(entriesOf(disk.path()), QStringList{QStringLiteral("D.DAT")});
    }
}

// A name in the folder that is a link (to a file outside, or dangling to a path outside): the
// folder's entry is replaced, nothing outside is created or changed. An append never reads
// through the link: it is refused and the link stays.
TEST(PlacementThroughLinks, TheEntryIsReplacedAndNothingOutsideChanges) {
    QTemporaryDir rx, outside, temp;
    const QString outsideFile = outside.filePath(QStringLiteral("outside.txt"));
    const QString source = temp.filePath(QStringLiteral("ostrx1.tmp"));
    writePath(source, "new\r\n");
    struct Case { bool dangling; bool append; TFileType type; QByteArray stored; };
    // An empty stored value marks an append, which must be refused. The other cases must replace
    // the link with a regular file holding the source.
    const Case cases[] = {
        {false, false, TFileType::DATA, "new\r\n"},
        {false, true, TFileType::DATA, {}},
        {false, false, TFileType::PD4, "new\r\n"},
        {true, false, TFileType::DATA, "new\r\n"},
        {true, true, TFileType::DATA, {}},
        {true, false, TFileType::PD4, "new\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("dangling %1 append %2 type %3").arg(c.dangling).arg(c.append).arg(int(c.type)).toStdString());
        // The outside file is removed each round, so in the dangling cases the link points to a
        // path that does not exist.
        QFile::remove(outsideFile);
        if (!c.dangling)
            writePath(outsideFile, "outside\r\n");
        const QString target = rx.filePath(QStringLiteral("D.DAT"));
        QFile::remove(target);
        // QFile::link makes a symbolic link on Unix, so the receive folder's entry points outside
        // it.
        ASSERT_TRUE(QFile::link(outsideFile, target));
        const PlacementResult placed = placeReceivedFile(requestFor(rx.path(), c.type, source, 5, c.append));
        if (c.stored.isEmpty()) {
            EXPECT_EQ(placed.result, comresult::FileAccess);
            // The refusal must say that the target is not a regular file, and the link must still
            // be in place afterwards.
            EXPECT_TRUE(placed.error.contains(QStringLiteral("通常のファイルではありません"))) << placed.error.toStdString();
            EXPECT_TRUE(QFileInfo(target).isSymLink());
            EXPECT_EQ(entriesOf(rx.path()), QStringList{QStringLiteral("D.DAT")});
        } else {
            EXPECT_EQ(placed.result, comresult::Ok);
            EXPECT_FALSE(QFileInfo(target).isSymLink());
            EXPECT_EQ(readPath(target), c.stored);
        }
        // The outside folder must end as it began: empty for a dangling link, or just outside.txt
        // with its old content.
        EXPECT_EQ(entriesOf(outside.path()), c.dangling ? QStringList() : QStringList{QStringLiteral("outside.txt")});
        if (!c.dangling) {
            EXPECT_EQ(readPath(outsideFile), "outside\r\n");
        }
    }
}

// A name another receive is placing is waited for (the wait is shown and can be given up), and
// never written at the same time.
TEST(PlacementOfAHeldName, WaitsUntilTheOtherReceiveIsDone) {
    QTemporaryDir rx, temp;
    const QString source = temp.filePath(QStringLiteral("ostrx1.tmp"));
    writePath(source, "new\r\n");
    writePath(rx.filePath(QStringLiteral("D.DAT")), "old\r\n");
    // A lock file named after D.DAT in the receive folder stands for another receive holding that
    // name; tryLock(0) takes it at once.
    auto other = std::make_unique<QLockFile>(rx.filePath(QStringLiteral(".D.DAT.lock")));
    ASSERT_TRUE(other->tryLock(0));

    PlacementRequest r = requestFor(rx.path(), TFileType::DATA, source, 0, true);
    // With no waitForName callback, a held name fails at once and does not wait.
    EXPECT_EQ(placeReceivedFile(r).result, comresult::FileAccess);   // nobody to wait

    QStringList waits;
    // The callback gets the held name on each wait, and returning false gives up. It returns true
    // twice and false on the third call, which gives Stopped after three calls, with the file
    // untouched.
    r.waitForName = [&](const QString &name) {
        waits << name;
        return waits.size() < 3;
    };
    EXPECT_EQ(placeReceivedFile(r).result, comresult::Stopped);
    EXPECT_EQ(waits, QStringList(3, QStringLiteral("D.DAT")));
    EXPECT_EQ(readPath(rx.filePath(QStringLiteral("D.DAT"))), "old\r\n");

    waits.clear();
    // On the third call the lock is released before returning true. Placement then goes ahead,
    // after exactly three waits, appends the new data, and removes its own lock file.
    r.waitForName = [&](const QString &) {
        if (waits.size() == 2)
            other.reset();   // the other receive renames its file and lets go
        waits << QString();
        return true;
    };
    EXPECT_EQ(placeReceivedFile(r).result, comresult::Ok);
    EXPECT_EQ(waits.size(), 3);
    EXPECT_EQ(readPath(rx.filePath(QStringLiteral("D.DAT"))), "old\r\nnew\r\n");
    EXPECT_EQ(entriesOf(rx.path()), QStringList{QStringLiteral("D.DAT")});   // the lock went with it
}

// A received file takes the old file's permissions, else those of a new file of the user's,
// and only the user's when the user's settings would let others write to it.
TEST(PlacementPermissions, NeverWiderThanTheOldFileOrTheUsersSettings) {
    QTemporaryDir rx, temp;
    const QString source = temp.filePath(QStringLiteral("ostrx1.tmp"));
    writePath(source, "new\r\n");
    const QString target = rx.filePath(QStringLiteral("D.DAT"));
    struct Case { mode_t umask; int oldMode; bool append; mode_t mode; };
    const Case cases[] = {
        {022, 0600, true, 0600}, {022, 0640, false, 0640}, {022, 0, false, 0644}, {0, 0, true, 0600}, {002, 0, false, 0600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("umask %1 old %2").arg(c.umask, 0, 8).arg(c.oldMode, 0, 8).toStdString());
        QFile::remove(target);
        if (c.oldMode) {
            writePath(target, "old\r\n");
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode_t(c.oldMode)), 0);
        }
        // umask is process-wide, so it is set just around the call and restored straight away,
        // before any check can end the test.
        const mode_t saved = ::umask(c.umask);
        const PlacementResult placed = placeReceivedFile(requestFor(rx.path(), TFileType::DATA, source, 5, c.append));
        ::umask(saved);
        EXPECT_EQ(placed.result, comresult::Ok);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
        // Only the permission bits are compared; the file type bits are masked off.
        EXPECT_EQ(st.st_mode & 0777, c.mode);
    }
}
