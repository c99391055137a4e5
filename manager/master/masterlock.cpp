#include "manager/master/masterlock.h"

#include "common/platform/safefile.h"
#include "manager/comm/fld.h"

namespace master {

MasterLock::MasterLock(QString target) : target_(std::move(target)) {}

platform::NameLock::Outcome MasterLock::acquire(const platform::NameLock::Wait &wait) {
    using Outcome = platform::NameLock::Outcome;
    const QString widths = fld::fldCompanionPath(target_);
    Outcome outcome = data_.acquire(target_, wait);
    // A master named like its own ".fld" has only the one name to lock.
    if (outcome == Outcome::Held && widths.compare(target_, Qt::CaseInsensitive) != 0)
        outcome = widths_.acquire(widths, wait);
    if (outcome != Outcome::Held) {
        release();
        return outcome;
    }
    platform::removeLeftReplacements(target_);
    platform::removeLeftReplacements(widths);
    return outcome;
}

void MasterLock::release() {
    widths_.release();
    data_.release();
}

} // namespace master
