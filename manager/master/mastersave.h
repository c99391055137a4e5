#pragma once
// Saving a master: its records and its companion ".fld" are both written beside their targets
// and renamed over them only when both are complete. On any failure the old files stay as they
// were and the store keeps its edits.
#include "common/platform/safefile.h"
#include "manager/master/masterstore.h"

#include <functional>
#include <memory>

namespace master {

// A file written whole and then put in place of its target; platform::ReplacingFile is the real
// one. Tests put a failing writer here to play a full disk.
class Replacement {
public:
    virtual ~Replacement() = default;
    virtual platform::FileError open(const QString &target) = 0;
    virtual platform::FileError write(QByteArrayView bytes) = 0;
    virtual platform::FileError commit() = 0;
};
using ReplacementFactory = std::function<std::unique_ptr<Replacement>()>;
ReplacementFactory realReplacements();

// True when the companion ".fld" of target already holds a different width list (another
// master may share it); the caller asks before saveMaster overwrites it.
bool fldDiffers(const QString &target, const QString &widthList);

// Writes the store's records to target and widthList to target's companion ".fld". On success
// the store is rebased onto the saved file.
platform::FileError saveMaster(MasterStore &store, const QString &target, const QString &widthList,
                               const ReplacementFactory &replacements = realReplacements());

} // namespace master
