#include "common/platform/safefile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace platform {

namespace {

QString randomSuffix() {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString out;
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
    return {FileFault::Exists, QDir(folder).filePath(prefix)};
}

FileError ReplacingFile::open(const QString &target) {
    target_ = target;
    const QFileInfo info(target);
    return file_.createIn(info.absolutePath(), QLatin1Char('.') + info.fileName() + QStringLiteral(".part-"),
                          NewFile::Access::Usual);
}

FileError ReplacingFile::commit() {
    if (FileError error = file_.sync())
        return error;
    const QFileInfo old(target_);
    if (old.isFile() && !old.isSymLink())
        QFile::setPermissions(file_.path(), old.permissions());
    const QString written = file_.path();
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
    dir.setAutoRemove(false);
    return {dir.path(), {}};
}

} // namespace platform
