#pragma once
// The lock of one file name in a folder ("." + name + ".lock" beside it), held by whoever reads
// the old file to write its replacement, until the rename. Every writer that copies a file to
// add to it takes the lock of its name, so two of them (this program or another) never both
// start from the same old file. A lock whose process has ended is taken over.
#include <QString>

#include <functional>
#include <memory>

class QLockFile;

namespace platform {

class NameLock {
public:
    enum class Outcome : quint8 { Held, GivenUp, Failed };

    // Called while another process holds the name, once per try; it waits a little and answers
    // whether to go on waiting. Without it, a held name is given up at once.
    using Wait = std::function<bool()>;

    NameLock();
    ~NameLock();
    NameLock(const NameLock &) = delete;
    NameLock &operator=(const NameLock &) = delete;

    // Takes the lock of target's file name in target's folder. Failed: the lock file cannot be
    // made there (a folder the user may not write to, a full disk).
    Outcome acquire(const QString &target, const Wait &wait = {});
    // The same for a lock file named in full (one that guards something other than a file name).
    Outcome acquireFile(const QString &lockFile, const Wait &wait = {});
    bool held() const;
    void release();

    // The lock file of target's name.
    static QString lockPath(const QString &target);

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace platform
