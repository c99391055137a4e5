#pragma once
// Saving a master: its records and its companion ".fld" are both written beside their targets
// and renamed over them only when both are complete. On any failure the old files stay as they
// were and the store keeps its edits; the one case that cannot be undone is told apart. The
// caller holds the target's MasterLock, which every writer of the file takes.
#include "common/platform/safefile.h"
#include "manager/master/masterstore.h"

#include <QFile>

#include <functional>
#include <memory>

namespace master {

// A file written whole and then put in place of its target; platform::ReplacingFile is the real
// one. Tests put a failing writer here to play a full disk or a refused rename.
class Replacement {
public:
    virtual ~Replacement() = default;
    virtual platform::FileError open(const QString &target) = 0;
    virtual platform::FileError write(QByteArrayView bytes) = 0;
    // Appends a run of the old master's bytes; read and handed to write() unless the writer can
    // copy it without reading.
    virtual platform::FileError copy(QFile &source, qint64 offset, qint64 length);
    virtual platform::FileError commit() = 0;
};
using ReplacementFactory = std::function<std::unique_ptr<Replacement>()>;
ReplacementFactory realReplacements();

// True when the companion ".fld" of target already holds a different width list (another
// master may share it); the caller asks before saveMaster overwrites it.
bool fldDiffers(const QString &target, const QString &widthList);

enum class SaveState : quint8 {
    Saved,        // records and ".fld" in place; the store follows the saved file
    NotSaved,     // nothing was changed (the error says why)
    Changed,      // the master was replaced by another program since it was opened: nothing was
                  // changed, its records would be lost
    FldReplaced,  // the records were not saved, and the old ".fld" could not be put back
    Detached,     // saved, but the saved file cannot be read back: the store cannot go on
};

// The error is set for every state but Saved.
struct SaveResult : platform::FileError {
    SaveState state = SaveState::Saved;
};

// Writes the store's records to target and widthList to target's companion ".fld". On success
// the store is rebased onto the saved file.
SaveResult saveMaster(MasterStore &store, const QString &target, const QString &widthList,
                      const ReplacementFactory &replacements = realReplacements());

} // namespace master
