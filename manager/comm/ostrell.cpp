/*
 * Supplies what opening a port needs: the caption, a strict COMn parser and a private temporary
 * folder for each run, guarded by owner.lock. makeTempFiles() creates the folder and keeps its
 * lock held for the run. sweepTempFolders() removes folders whose lock can be taken, and folders
 * with no lock that are at least an hour old. removeTempFiles() lets the lock go before deleting
 * the folder and then empties the struct.
 */
#include "manager/comm/ostrell.h"

#include "common/platform/safefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ostrel {

namespace {

const QString TempPrefix = QStringLiteral("Pelcor-");
const QString OwnerLock = QStringLiteral("owner.lock");
// A folder without its lock is one whose maker was killed before taking it, or is taking it now.
constexpr qint64 UnlockedFolderAgeSecs = 3600;

} // namespace

QString caption() { return QStringLiteral("Ostrel通信ﾌﾟﾛｸﾞﾗﾑ"); }

std::optional<int> portNumber(QByteArrayView portName) {
    if (portName.size() != 4 && portName.size() != 5)
        return std::nullopt;
    if (QByteArrayView(portName.first(3)).compare("COM", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    int value = 0;
    // "COM01" yields 1; "COM10" yields 10 and is refused by the range check; "COMX" fails at the
    // digit check.
    for (const char c : portName.sliced(3)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 9)
        return std::nullopt;
    return value;
}

TempFiles makeTempFiles(const QString &tempFolder) {
    if (tempFolder.isEmpty())
        return {};
    const platform::PrivateFolder made = platform::makePrivateFolder(tempFolder, TempPrefix);
    if (made.path.isEmpty())
        return {};
    const QDir folder(made.path);
    auto lock = std::make_unique<QLockFile>(folder.filePath(OwnerLock));
    // If the new folder's lock cannot be taken at once, the folder is removed and the caller gets
    // empty paths.
    if (!lock->tryLock(0)) {
        QDir(made.path).removeRecursively();
        return {};
    }
    return {made.path, folder.filePath(QStringLiteral("ostrx1.tmp")), folder.filePath(QStringLiteral("ostrx2.tmp")),
            std::move(lock)};
}

void sweepTempFolders(const QString &tempFolder) {
    if (tempFolder.isEmpty())
        return;
    const QDir temp(tempFolder);
    // Only directories with the prefix are listed, hidden ones included, and symlinks are skipped.
    const QStringList names = temp.entryList({TempPrefix + u'*'}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    for (const QString &name : names) {
        const QString path = temp.filePath(name);
        // Folders that platform::isOwnFolder rejects are left alone.
        if (!platform::isOwnFolder(path))
            continue;
        const QString lockPath = QDir(path).filePath(OwnerLock);
        if (QFileInfo::exists(lockPath)) {
            QLockFile lock(lockPath);
            lock.setStaleLockTime(0);   // taken only when the process that holds it has ended
            if (!lock.tryLock(0))
                continue;
            lock.unlock();
        } else if (QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()) < UnlockedFolderAgeSecs) {
            continue;
        }
        QDir(path).removeRecursively();
    }
}

void removeTempFiles(TempFiles &files) {
    // The lock goes first, then the folder and its files; emptying the struct makes a second call
    // do nothing.
    files.lock.reset();
    if (!files.folder.isEmpty())
        QDir(files.folder).removeRecursively();
    files = {};
}

} // namespace ostrel
