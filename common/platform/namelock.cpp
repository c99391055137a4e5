/*
 * Wraps one QLockFile per NameLock. acquire derives the hidden lock path beside the target.
 * acquireFile drops any lock already held, then polls tryLock without blocking and asks the Wait
 * callback between tries.
 */
#include "common/platform/namelock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace platform {

NameLock::NameLock() = default;
NameLock::~NameLock() = default;

QString NameLock::lockPath(const QString &target) {
    const QFileInfo info(target);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".lock"));
}

NameLock::Outcome NameLock::acquire(const QString &target, const Wait &wait) {
    return acquireFile(lockPath(target), wait);
}

NameLock::Outcome NameLock::acquireFile(const QString &lockFile, const Wait &wait) {
    release();
    auto lock = std::make_unique<QLockFile>(lockFile);
    lock->setStaleLockTime(0);   // a lock left by a process that ended is taken over
    // tryLock(0) returns at once, so the only pause between tries is whatever wait does; any error
    // other than contention ends the loop as Failed.
    while (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError)
            return Outcome::Failed;
        if (!wait || !wait())
            return Outcome::GivenUp;
    }
    lock_ = std::move(lock);
    return Outcome::Held;
}

bool NameLock::held() const { return lock_ && lock_->isLocked(); }

void NameLock::release() { lock_.reset(); }

} // namespace platform
