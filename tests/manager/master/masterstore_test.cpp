#include "manager/master/masterdocument.h"
#include "manager/master/masterpage.h"
#include "manager/master/mastersave.h"
#include "manager/master/masterstore.h"
#include "manager/records/fld.h"
#include "tests/support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace master;

namespace {

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray streamed(const MasterStore &store) {
    QByteArray out;
    EXPECT_FALSE(store.streamTo([&](QByteArrayView b) { out += b; return platform::FileError{}; }));
    return out;
}

// Record i of a numbered master of layout 6,4: "R00001" + "data" + CR LF.
QByteArray numbered(int i) {
    return QStringLiteral("R%1data\r\n").arg(i, 5, 10, QLatin1Char('0')).toLatin1();
}

QByteArray numberedMaster(int n) {
    QByteArray bytes;
    for (int i = 1; i <= n; ++i)
        bytes += numbered(i);
    return bytes;
}

class MasterFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    std::unique_ptr<MasterStore> open(const QString &file, int recordLength) {
        platform::FileError error;
        auto store = MasterStore::open(file, recordLength, dir.path(), &error);
        EXPECT_TRUE(store) << error.detail.toStdString();
        return store;
    }
};

// The piece table against a plain list of records over random edit sequences.
TEST_F(MasterFiles, PieceTableMatchesAPlainModel) {
    const int length = 12;
    writeFile(path("M.DAT"), numberedMaster(50));
    for (quint32 seed = 1; seed <= 40; ++seed) {
        QRandomGenerator random(seed);
        auto store = open(path("M.DAT"), length);
        QList<QByteArray> model;
        for (int i = 1; i <= 50; ++i)
            model << numbered(i);
        for (int step = 0; step < 200; ++step) {
            const QByteArray record = QStringLiteral("S%1x%2\r\n").arg(seed, 3, 10, QLatin1Char('0')).arg(step, 5, 10, QLatin1Char('0')).toLatin1().right(length);
            const qint64 n = model.size();
            switch (random.bounded(4)) {
            case 0: {
                const qint64 at = random.bounded(int(n + 1));
                ASSERT_TRUE(store->insert(at, record));
                model.insert(at, record);
                break;
            }
            case 1:
                if (n > 0) {
                    const qint64 at = random.bounded(int(n));
                    store->remove(at);
                    model.removeAt(at);
                }
                break;
            case 2:
                if (n > 0) {
                    const qint64 at = random.bounded(int(n));
                    ASSERT_TRUE(store->replace(at, record));
                    model[at] = record;
                }
                break;
            default: {
                const QList<QByteArray> batch(random.bounded(4), record);
                ASSERT_TRUE(store->appendRecords(batch.join()));
                model << batch;
            }
            }
            ASSERT_EQ(store->count(), model.size()) << "seed " << seed << " step " << step;
            const qint64 first = model.isEmpty() ? 0 : random.bounded(int(model.size()));
            QList<QByteArray> page;
            ASSERT_TRUE(store->read(first, PageRows, &page));
            ASSERT_EQ(page, model.mid(first, PageRows)) << "seed " << seed << " step " << step;
        }
        ASSERT_EQ(streamed(*store), model.join()) << "seed " << seed;
    }
}

TEST_F(MasterFiles, OpeningRefusesAPartialRecordAndAFolder) {
    writeFile(path("BAD.DAT"), numberedMaster(3) + "R0");
    platform::FileError error;
    EXPECT_FALSE(MasterStore::open(path("BAD.DAT"), 12, dir.path(), &error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(MasterStore::open(dir.path(), 12, dir.path(), &error));
    EXPECT_EQ(error.fault, platform::FileFault::NotRegular);
}

// Rows holding NEC and IBM duplicate codes come back unchanged after paging and a save; only the
// edited cell is encoded again.
TEST_F(MasterFiles, PagingAndSavingKeepsTheBytes) {
    const TMasterLayout layout = layoutFromList(QStringLiteral("4,4")).value();
    QByteArray bytes;
    for (int i = 0; i < 45; ++i)
        bytes += QByteArray("\x87\x90\xFA\x5B") + QByteArray("\xED\x40") + QByteArray::number(i % 10) + " \r\n";
    writeFile(path("DUP.DAT"), bytes);
    auto store = open(path("DUP.DAT"), layout.recordLength());
    MasterPage page(layout);
    for (qint64 top : {1, 21, 41, 21}) {
        page.DTop = top;
        ASSERT_TRUE(page.show(*store));
        ASSERT_TRUE(page.writeBack(*store));
    }
    page.DTop = 41;
    ASSERT_TRUE(page.show(*store));
    EXPECT_EQ(page.DLineCnt, 5);
    EXPECT_TRUE(page.EndPage);
    page.type(2, 1, QStringLiteral("ab"));
    ASSERT_TRUE(page.writeBack(*store));
    EXPECT_FALSE(saveMaster(*store, path("DUP.DAT"), layout.widthList()));
    QByteArray expected = bytes;
    expected.replace(42 * 10 + 4, 4, "ab  ");
    EXPECT_EQ(readAll(path("DUP.DAT")), expected);
    EXPECT_EQ(readAll(path("DUP.fld")), QByteArray("4,4\r\n"));
    EXPECT_FALSE(store->edited());
    EXPECT_EQ(streamed(*store), expected);
}

TEST_F(MasterFiles, InsertAndDeleteShiftTheRecords) {
    writeFile(path("M.DAT"), numberedMaster(25));
    auto store = open(path("M.DAT"), 12);
    const QByteArray blank = QByteArray(10, ' ') + "\r\n";
    ASSERT_TRUE(store->insert(2, blank));
    QList<QByteArray> records;
    ASSERT_TRUE(store->read(0, 30, &records));
    ASSERT_EQ(records.size(), 26);
    EXPECT_EQ(records[1], numbered(2));
    EXPECT_EQ(records[2], blank);
    EXPECT_EQ(records[3], numbered(3));
    EXPECT_EQ(records[25], numbered(25));
    store->remove(2);
    store->remove(24);   // the last record
    EXPECT_EQ(streamed(*store), numberedMaster(24));
}

// A writer that fails once a number of bytes has gone through, as a full disk does.
class FullDisk final : public Replacement {
public:
    explicit FullDisk(qint64 room) : room_(room) {}
    platform::FileError open(const QString &target) override { return file_.open(target); }
    platform::FileError write(QByteArrayView bytes) override {
        if (bytes.size() > room_)
            return {platform::FileFault::DiskFull, {}};
        room_ -= bytes.size();
        return file_.write(bytes);
    }
    platform::FileError commit() override { return file_.commit(); }

private:
    platform::ReplacingFile file_;
    qint64 room_;
};

TEST_F(MasterFiles, AFailedSaveKeepsTheOldFileAndTheEdits) {
    const QByteArray old = numberedMaster(90000);
    writeFile(path("M.DAT"), old);
    writeFile(path("M.fld"), "6,4\r\n");
    auto store = open(path("M.DAT"), 12);
    ASSERT_TRUE(store->replace(0, numbered(9)));
    const platform::FileError error =
        saveMaster(*store, path("M.DAT"), QStringLiteral("6,4"), [] { return std::make_unique<FullDisk>(1050000); });
    EXPECT_EQ(error.fault, platform::FileFault::DiskFull);
    EXPECT_EQ(readAll(path("M.DAT")), old);
    EXPECT_TRUE(store->edited());
    QList<QByteArray> first;
    ASSERT_TRUE(store->read(0, 1, &first));
    EXPECT_EQ(first.value(0), numbered(9));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")), QStringList());

    // The same into a folder that is not there, and one that cannot be written.
    EXPECT_TRUE(saveMaster(*store, path("gone/M.DAT"), QStringLiteral("6,4")));
    EXPECT_TRUE(store->edited());
    QTemporaryDir locked;
    const QString target = QDir(locked.path()).filePath(QStringLiteral("M.DAT"));
    writeFile(target, old);
    QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(QDir(locked.path()).filePath(QStringLiteral("probe")));
    // Root writes anyway; the missing folder above stands in for it then.
    if (!probe.open(QIODevice::WriteOnly)) {
        EXPECT_TRUE(saveMaster(*store, target, QStringLiteral("6,4")));
        EXPECT_EQ(readAll(target), old);
        EXPECT_TRUE(store->edited());
    }
    QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The same on a real disk: one too small for a second copy, then the same disk read-only.
TEST_F(MasterFiles, ARealFullOrReadOnlyDiskKeepsTheOldFileAndTheEdits) {
    SmallDisk disk(64);
    REQUIRE_SMALL_DISK(disk);
    const QByteArray old = numberedMaster(3500);   // 42,000 bytes
    const QString target = disk.filePath(QStringLiteral("M.DAT"));
    writeFile(target, old);
    auto store = open(target, 12);
    ASSERT_TRUE(store->replace(0, numbered(9)));
    EXPECT_EQ(saveMaster(*store, target, QStringLiteral("6,4")).fault, platform::FileFault::DiskFull);
    EXPECT_EQ(readAll(target), old);
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("M.DAT")});
    EXPECT_TRUE(store->edited());

    ASSERT_EQ(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), disk.path()}), 0);
    EXPECT_TRUE(saveMaster(*store, target, QStringLiteral("6,4")));
    EXPECT_EQ(readAll(target), old);
    QList<QByteArray> first;
    ASSERT_TRUE(store->read(0, 1, &first));
    EXPECT_EQ(first.value(0), numbered(9));
}

// Saves in place copy the runs that stayed as they were from the old master; before, among and
// after edits that keep or shift the places of the records, the saved file is the records.
TEST_F(MasterFiles, AnInPlaceSaveCopiesTheUnchangedRuns) {
    struct Case {
        const char *name;
        std::function<void(MasterStore &)> edit;
    };
    const Case cases[] = {
        {"first replaced", [](MasterStore &s) { s.replace(0, numbered(9)); }},
        {"middle replaced", [](MasterStore &s) { s.replace(1500, numbered(9)); }},
        {"last replaced", [](MasterStore &s) { s.replace(2999, numbered(9)); }},
        {"inserted and removed", [](MasterStore &s) { s.insert(7, numbered(9)); s.remove(2500); s.remove(0); }},
        {"appended", [](MasterStore &s) { s.appendRecords(numbered(9) + numbered(8)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("M.DAT"), numberedMaster(3000));   // 36,000 bytes: whole blocks around each edit
        auto store = open(path("M.DAT"), 12);
        c.edit(*store);
        const QByteArray expected = streamed(*store);
        ASSERT_FALSE(saveMaster(*store, path("M.DAT"), QStringLiteral("6,4")));
        EXPECT_EQ(readAll(path("M.DAT")), expected);
    }
}

// A master opened through a link and saved in place: the link's entry becomes the saved file,
// the file it pointed to stays whole.
TEST_F(MasterFiles, AnInPlaceSaveThroughALinkKeepsTheFileLinkedTo) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QByteArray old = numberedMaster(3000);
    writeFile(path("real/M.DAT"), old);
    ASSERT_TRUE(QFile::link(path("real/M.DAT"), path("M.DAT")));
    auto store = open(path("M.DAT"), 12);
    ASSERT_TRUE(store->replace(1000, numbered(1)));
    ASSERT_FALSE(saveMaster(*store, path("M.DAT"), QStringLiteral("6,4")));
    QByteArray expected = old;
    expected.replace(1000 * 12, 12, numbered(1));
    EXPECT_EQ(readAll(path("M.DAT")), expected);
    EXPECT_FALSE(QFileInfo(path("M.DAT")).isSymLink());
    EXPECT_EQ(readAll(path("real/M.DAT")), old);
    EXPECT_EQ(streamed(*store), expected);
}

// A writer whose commits (counted in the order they come, from 1) are refused at the given ones,
// as a rename over an entry in use or a sync on a full disk is.
class RefusedRename final : public Replacement {
public:
    RefusedRename(int *commits, QList<int> refused) : commits_(commits), refused_(std::move(refused)) {}
    platform::FileError open(const QString &target) override { return file_.open(target); }
    platform::FileError write(QByteArrayView bytes) override { return file_.write(bytes); }
    platform::FileError commit() override {
        if (refused_.contains(++*commits_))
            return {platform::FileFault::NoPermission, {}};
        return file_.commit();
    }

private:
    platform::ReplacingFile file_;
    int *commits_;
    QList<int> refused_;
};

// The records and their ".fld" are replaced together or not at all; the one state that cannot be
// undone is told apart.
TEST_F(MasterFiles, TheRecordsAndTheirFldAreReplacedTogether) {
    struct Case {
        const char *fldBefore;   // nullptr: none
        QList<int> refused;
        SaveState state;
        const char *fldAfter;
    };
    const Case cases[] = {
        {"8,2\r\n", {2}, SaveState::NotSaved, "8,2\r\n"},     // the records refused after the ".fld": put back
        {nullptr, {2}, SaveState::NotSaved, nullptr},         // a ".fld" that was not there is removed again
        {"6,4\r\n", {1}, SaveState::NotSaved, "6,4\r\n"},     // the same list: the records alone are renamed
        {"8,2\r\n", {1}, SaveState::NotSaved, "8,2\r\n"},     // the ".fld" refused: nothing renamed
        {"8,2\r\n", {2, 3}, SaveState::FldReplaced, "6,4\r\n"},
        {"8,2\r\n", {}, SaveState::Saved, "6,4\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fldBefore ? c.fldBefore : "none") << " refused " << c.refused.size());
        const QByteArray old = numberedMaster(3);
        writeFile(path("M.DAT"), old);
        QFile::remove(path("M.fld"));
        if (c.fldBefore)
            writeFile(path("M.fld"), c.fldBefore);
        auto store = open(path("M.DAT"), 12);
        ASSERT_TRUE(store->replace(0, numbered(9)));
        int commits = 0;
        const SaveResult result = saveMaster(*store, path("M.DAT"), QStringLiteral("6,4"),
                                             [&] { return std::make_unique<RefusedRename>(&commits, c.refused); });
        EXPECT_EQ(result.state, c.state);
        EXPECT_EQ(bool(result), c.state != SaveState::Saved);
        const bool saved = c.state == SaveState::Saved;
        EXPECT_EQ(readAll(path("M.DAT")), saved ? numbered(9) + numbered(2) + numbered(3) : old);
        EXPECT_EQ(QFile::exists(path("M.fld")), c.fldAfter != nullptr);
        if (c.fldAfter) {
            EXPECT_EQ(readAll(path("M.fld")), QByteArray(c.fldAfter));
        }
        EXPECT_EQ(store->edited(), !saved);
        EXPECT_EQ(streamed(*store), numbered(9) + numbered(2) + numbered(3));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")), QStringList());
    }
}

// An import replaced the master (appending to it) after the editor opened it: saving over it
// would drop the import's records, so nothing is changed.
TEST_F(MasterFiles, ASaveNeverOverwritesAnotherWritersRecords) {
    writeFile(path("M.DAT"), numberedMaster(3));
    writeFile(path("M.fld"), "6,4\r\n");
    auto store = open(path("M.DAT"), 12);
    ASSERT_TRUE(store->replace(0, numbered(9)));
    platform::ReplacingFile import;
    ASSERT_FALSE(import.open(path("M.DAT")));
    ASSERT_FALSE(import.write(numberedMaster(5)));
    ASSERT_FALSE(import.commit());
    EXPECT_EQ(saveMaster(*store, path("M.DAT"), QStringLiteral("6,4")).state, SaveState::Changed);
    EXPECT_EQ(readAll(path("M.DAT")), numberedMaster(5));
    EXPECT_TRUE(store->edited());

    EXPECT_FALSE(saveMaster(*store, path("N.DAT"), QStringLiteral("6,4")));
    EXPECT_EQ(readAll(path("N.DAT")), numbered(9) + numbered(2) + numbered(3));
}

// The file of edits fills up at the second of two new rows; once there is room again, the retry
// writes each row once.
TEST_F(MasterFiles, ARetriedCommitWritesEachNewRowOnce) {
    SmallDisk disk(8);
    REQUIRE_SMALL_DISK(disk);
    writeFile(disk.filePath(QStringLiteral("FILL")), QByteArray(4096, 'x'));
    platform::FileError error;
    auto store = MasterStore::open(QString(), 12, disk.path(), &error);
    ASSERT_TRUE(store);
    // 4,080 bytes of the disk's last 4,096: room for one record more, not two.
    ASSERT_TRUE(store->appendRecords(numberedMaster(340)));
    MasterPage page(layoutFromList(QStringLiteral("6,4")).value());
    page.DTop = 331;
    ASSERT_TRUE(page.show(*store));
    for (int row : {10, 11}) {
        page.type(row, 0, QStringLiteral("N%1").arg(row));
        page.type(row, 1, QStringLiteral("new"));
    }
    page.takeAsRecord(11);
    EXPECT_FALSE(page.writeBack(*store));
    ASSERT_TRUE(QFile::remove(disk.filePath(QStringLiteral("FILL"))));
    ASSERT_TRUE(page.writeBack(*store));
    EXPECT_EQ(streamed(*store), numberedMaster(340) + "N10   new \r\nN11   new \r\n");
}

TEST_F(MasterFiles, ADifferentSharedFldIsNoticed) {
    writeFile(path("M.fld"), "6,4\r\n");
    EXPECT_FALSE(fldDiffers(path("M.DAT"), QStringLiteral("6,4")));
    EXPECT_TRUE(fldDiffers(path("M.DAT"), QStringLiteral("8,2")));
    EXPECT_FALSE(fldDiffers(path("N.DAT"), QStringLiteral("8,2")));
}

// A generated master of 1000 records with a record inserted, one replaced and one removed:
// pages, going to a record and searching a key all read through the pieces.
TEST_F(MasterFiles, PagesGoToAndKeySearchAcrossEditedPieces) {
    writeFile(path("BIG.DAT"), numberedMaster(1000));
    MasterDocument document(dir.path());
    QStringList problems;
    QObject::connect(&document, &MasterDocument::inputError, [&](const QString &m) { problems << m; });
    QObject::connect(&document, &MasterDocument::fileError, [&] { problems << QStringLiteral("file"); });
    ASSERT_FALSE(document.open(path("BIG.DAT"), layoutFromList(QStringLiteral("6,4")).value()));
    MasterStore &store = *document.store();
    ASSERT_TRUE(store.insert(100, QByteArray("K00001ins \r\n")));   // record 101
    ASSERT_TRUE(store.replace(700, QByteArray("K00001edit\r\n")));  // R00700
    store.remove(5);                                                 // R00006
    // Now: R00001–R00005, R00007–R00100, K00001 (100), R00101–R00699, K00001 (700), R00701–R01000.
    ASSERT_EQ(store.count(), 1000);

    EXPECT_EQ(document.pageNumber(), 1);
    EXPECT_EQ(document.pageCount(), 51);   // the place after record 1000 opens page 51
    ASSERT_TRUE(document.lastPage());
    EXPECT_EQ(document.page()->DTop, 1001);
    EXPECT_EQ(document.page()->DLineCnt, 0);
    ASSERT_TRUE(document.firstPage());
    EXPECT_EQ(document.page()->cell(5, 0), QStringLiteral("R00007"));

    ASSERT_TRUE(document.goTo(699));
    EXPECT_EQ(document.pageNumber(), 35);
    EXPECT_EQ(document.page()->cell(0, 0), QStringLiteral("R00699"));
    EXPECT_EQ(document.page()->cell(1, 1), QStringLiteral("edit"));
    for (qint64 outside : {0, 1001})
        EXPECT_FALSE(document.goTo(outside));
    EXPECT_EQ(document.page()->DTop, 699);

    struct Case {
        const char16_t *key;
        qint64 from;
        qint64 found;   // 0: a miss
    };
    const Case cases[] = {
        {u"R00001", 1, 1},     {u"K00001", 1, 100},   {u"K00001", 100, 100}, {u"K00001", 101, 700},
        {u"K00001", 701, 0},   {u"R00006", 1, 0},     {u"R00007", 1, 6},     {u"R01000", 1, 1000},
        {u"R00050", 60, 0},    {u"R0000", 1, 0},      {u"ｱ", 1, 0},
    };
    for (const Case &c : cases) {
        const QString key = QString::fromUtf16(c.key);
        SCOPED_TRACE(key.toStdString() + " from " + std::to_string(c.from));
        ASSERT_TRUE(document.goTo(500));
        EXPECT_EQ(document.find(key, c.from), c.found);
        EXPECT_EQ(document.page()->DTop, c.found > 0 ? c.found : 500);
        if (c.found > 0) {
            EXPECT_EQ(document.page()->cell(0, 0), key);
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u',').toStdString();
}

// A page with a half-typed new record stays in view: no command leaves it.
TEST_F(MasterFiles, AHalfTypedNewRecordKeepsThePage) {
    writeFile(path("M.DAT"), numberedMaster(3));
    MasterDocument document(dir.path());
    QStringList problems;
    QObject::connect(&document, &MasterDocument::inputError, [&](const QString &m) { problems << m; });
    ASSERT_FALSE(document.open(path("M.DAT"), layoutFromList(QStringLiteral("6,4")).value()));
    ASSERT_TRUE(document.type(3, 0, QStringLiteral("NEW")));
    EXPECT_TRUE(document.modified());
    EXPECT_FALSE(document.lastPage());
    EXPECT_FALSE(document.goTo(2));
    EXPECT_EQ(document.find(QStringLiteral("R00002"), 1), -1);
    EXPECT_EQ(problems.size(), 3);
    EXPECT_EQ(document.page()->cell(3, 0), QStringLiteral("NEW"));
    EXPECT_EQ(document.store()->count(), 3);
}

TEST_F(MasterFiles, TheFileOfEditsIsRemoved) {
    QString edits;
    {
        auto store = open(QString(), 12);
        ASSERT_TRUE(store->insert(0, numbered(1)));
        edits = store->editsPath();
        EXPECT_TRUE(QFile::exists(edits));
    }
    EXPECT_FALSE(QFile::exists(edits));
}

} // namespace
