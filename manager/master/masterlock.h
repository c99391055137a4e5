#pragma once
// The lock every writer of a master holds from reading the old master until its replacement is
// in place: the NameLock of the master's name and of its companion ".fld" (which another master
// may share), always taken in that order. An import appending to a master and a save of the
// master editor (this program or another) therefore never both start from the same old file;
// the second waits for the first. Once held, the replacements that interrupted writers left in
// the master's folder are removed: those of the master and its ".fld", and those of any other
// name whose lock no one holds.
#include "common/platform/namelock.h"

#include <QString>

namespace master {

class MasterLock {
public:
    // target: the master's path; the companion ".fld" is found beside it.
    explicit MasterLock(QString target);

    // Takes both locks, waiting through wait (see NameLock::Wait) while another holds either.
    // On GivenUp or Failed nothing is held.
    platform::NameLock::Outcome acquire(const platform::NameLock::Wait &wait = {});
    void release();

private:
    QString target_;
    platform::NameLock data_;
    platform::NameLock widths_;
};

} // namespace master
