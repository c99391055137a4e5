#include "manager/master/masterlock.h"

#include "common/platform/safefile.h"
#include "manager/records/fld.h"

#include <QDir>
#include <QFileInfo>

namespace master {

namespace {

const QString PartMark = QStringLiteral(".part-");

// The replacements left in the folder under other names: those of a name whose lock can be
// taken now have no writer.
void removeOthersLeft(const QString &target, const QString &widths) {
    const QDir folder = QFileInfo(target).dir();
    QStringList names;
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const qsizetype mark = entry.lastIndexOf(PartMark);
        if (entry.startsWith(u'.') && mark > 1)
            names << entry.mid(1, mark - 1);
    }
    names.removeDuplicates();
    for (const QString &name : names) {
        const QString path = folder.filePath(name);
        if (name == QFileInfo(target).fileName() || name == QFileInfo(widths).fileName())
            continue;
        platform::NameLock lock;
        if (lock.acquire(path) == platform::NameLock::Outcome::Held)
            platform::removeLeftReplacements(path);
    }
}

} // namespace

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
    removeOthersLeft(target_, widths);
    return outcome;
}

void MasterLock::release() {
    widths_.release();
    data_.release();
}

} // namespace master
