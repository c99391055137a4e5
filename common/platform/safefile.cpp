/*
 * Creates new files under random names and replaces a file by writing a hidden sibling and
 * renaming it over the target. ReplacingFile::open makes the sibling through NewFile::createIn,
 * notes the permissions it was given and narrows them to the owner. The caller writes, then commit
 * syncs, sets the final permissions and calls replaceEntry. removeLeftReplacements clears own
 * siblings left under the same prefix.
 */
#include "common/platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>

namespace platform {

namespace {

QString randomSuffix() {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString out;
    // sizeof Letters counts the terminating NUL, hence the minus one, so the NUL is never picked.
    for (int i = 0; i < 8; ++i)
        out += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)]);
    return out;
}

} // namespace

FileError NewFile::createIn(const QString &folder, const QString &prefix, Access access) {
    // A name taken by someone else is simply passed over; anything else is a real failure.
    for (int attempt = 0; attempt < 100; ++attempt) {
        FileError error = create(QDir(folder).filePath(prefix + randomSuffix()), access);
        if (error.fault != FileFault::Exists)
            return error;
    }
    // When all 100 random names were taken, the error names the prefix rather than any one
    // attempt.
    return {FileFault::Exists, QDir(folder).filePath(prefix)};
}

FileError NewFile::copyByReading(QFile &source, qint64 offset, qint64 length) {
    constexpr qint64 Chunk = 1 << 20;
    QByteArray buffer;
    if (!source.seek(offset))
        return {FileFault::Other, source.errorString()};
    while (length > 0) {
        // Reads in chunks of at most 1 MiB; a short read, end of file included, is an error
        // because exactly length bytes must be copied.
        buffer.resize(qsizetype(std::min(length, Chunk)));
        if (source.read(buffer.data(), buffer.size()) != buffer.size())
            return {FileFault::Other, source.errorString()};
        if (FileError error = write(buffer))
            return error;
        length -= buffer.size();
    }
    return {};
}

namespace {

QString replacementPrefix(const QFileInfo &target) {
    return QLatin1Char('.') + target.fileName() + QStringLiteral(".part-");
}

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

FileError ReplacingFile::open(const QString &target) {
    target_ = target;
    const QFileInfo info(target);
    // Made as the user's settings make a new file, to learn what they give, then closed to
    // others before a byte is written.
    if (FileError error = file_.createIn(info.absolutePath(), replacementPrefix(info), NewFile::Access::Usual))
        return error;
    usual_ = file_.permissions();
    // Where the user's default lets group or others write, the fallback for a target that is not
    // yet a plain file becomes owner-only.
    if (usual_ & (QFileDevice::WriteGroup | QFileDevice::WriteOther))
        usual_ = OwnerOnly;
    return file_.setPermissions(OwnerOnly);
}

FileError ReplacingFile::commit() {
    if (FileError error = file_.sync())
        return error;
    const QFileInfo old(target_);
    // An existing regular file lends its permissions to the replacement; a missing target or a
    // symlink gets the noted defaults.
    const bool oldPlainFile = old.isFile() && !old.isSymLink();
    if (FileError error = file_.setPermissions(oldPlainFile ? old.permissions() : usual_))
        return error;
    const QString written = file_.path();
    // The file is released before the rename, and a failed rename removes the written copy so
    // nothing stays under the prefix.
    file_.release();
    if (FileError error = replaceEntry(written, target_)) {
        QFile::remove(written);
        return error;
    }
    return {};
}

PrivateFolder makePrivateFolder(const QString &parent, const QString &prefix) {
    QTemporaryDir dir(QDir(parent).filePath(prefix + QStringLiteral("XXXXXX")));
    if (!dir.isValid())
        return {{}, {FileFault::Other, dir.errorString()}};
    // Without this the folder would be deleted when dir goes out of scope; the caller now owns it.
    dir.setAutoRemove(false);
    return {dir.path(), {}};
}

} // namespace platform

namespace platform {

void removeLeftReplacements(const QString &target) {
    const QFileInfo info(target);
    const QDir folder = info.dir();
    const QString prefix = replacementPrefix(info);
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!name.startsWith(prefix))
            continue;
        // Never anything of another user's in a shared folder.
        const QString left = folder.filePath(name);
        if (isOwnFile(left))
            QFile::remove(left);
    }
}

} // namespace platform
