#pragma once
// The lock of a file's name in its folder, taken by everything that replaces the file from what
// it held before (a received file appended, a master imported or saved): held from reading the
// old file until the rename over it, so two writers of one name, in this program or another,
// never lose each other's records. A lock left by a process that ended is taken over.
#include <QLockFile>
#include <QString>

#include <functional>

class NameLock {
public:
    NameLock(const QString &folder, const QString &name);

    enum class Outcome { Taken, Busy, Failed };
    // Takes the lock. While another holds it, wait is called once per try: it waits a little and
    // answers whether to go on waiting. Without wait, a held name is Busy at once. Failed: the
    // lock cannot be made in the folder (missing, not writable).
    Outcome take(const std::function<bool()> &wait = {});

private:
    QLockFile lock_;
};
