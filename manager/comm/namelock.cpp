/*
 * Wraps a QLockFile named ".<name>.lock" in the folder; take() retries a non-blocking lock,
 * calling wait between tries.
 */
#include "manager/comm/namelock.h"

#include <QDir>

NameLock::NameLock(const QString &folder, const QString &name)
    : lock_(QDir(folder).filePath(QLatin1Char('.') + name + QStringLiteral(".lock"))) {
    lock_.setStaleLockTime(0);
}

NameLock::Outcome NameLock::take(const std::function<bool()> &wait) {
    while (!lock_.tryLock(0)) {
        if (lock_.error() != QLockFile::LockFailedError)
            return Outcome::Failed;
        if (!wait || !wait())
            return Outcome::Busy;
    }
    return Outcome::Taken;
}
