#include "manager/master/mastersave.h"

#include "manager/records/fld.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace master {

namespace {

using platform::FileError;
using platform::FileFault;

class RealReplacement final : public Replacement {
public:
    FileError open(const QString &target) override { return file_.open(target); }
    FileError write(QByteArrayView bytes) override { return file_.write(bytes); }
    FileError copy(QFile &source, qint64 offset, qint64 length) override { return file_.copyFrom(source, offset, length); }
    FileError commit() override { return file_.commit(); }

private:
    platform::ReplacingFile file_;
};

bool sameFile(const QString &a, const QString &b) {
    const QFileInfo x(a), y(b);
    return x.exists() && y.exists() && x.canonicalFilePath() == y.canonicalFilePath();
}

SaveResult outcome(SaveState state, const FileError &error) {
    SaveResult result;
    result.state = state;
    result.fault = error ? error.fault : FileFault::Other;
    result.detail = error.detail;
    return result;
}

// A width list is one short line; a longer file is not kept to be put back.
constexpr qint64 MaxFldBytes = 64 * 1024;

// The ".fld" as it was before the save, to be put back if the records cannot follow it.
struct PreviousFld {
    bool existed = false;
    std::optional<QByteArray> bytes;   // none when it existed but could not be read whole
};

PreviousFld previousFld(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    QFile file;
    if (platform::openRegularFile(path, file))
        return {true, std::nullopt};
    const QByteArray bytes = file.read(MaxFldBytes + 1);
    if (bytes.size() > MaxFldBytes || bytes.size() != file.size())
        return {true, std::nullopt};
    return {true, bytes};
}

FileError putBack(const QString &path, const PreviousFld &previous, const ReplacementFactory &replacements) {
    if (!previous.existed)
        return QFile::remove(path) ? FileError{} : FileError{FileFault::Other, QFile(path).errorString()};
    if (!previous.bytes)
        return {FileFault::Other, {}};
    const std::unique_ptr<Replacement> file = replacements();
    if (FileError error = file->open(path))
        return error;
    if (FileError error = file->write(*previous.bytes))
        return error;
    return file->commit();
}

} // namespace

FileError Replacement::copy(QFile &source, qint64 offset, qint64 length) {
    constexpr qint64 Chunk = 4 << 20;
    QByteArray bytes;
    if (!source.seek(offset))
        return {FileFault::Other, source.errorString()};
    while (length > 0) {
        bytes.resize(qsizetype(std::min(length, Chunk)));
        if (source.read(bytes.data(), bytes.size()) != bytes.size())
            return {FileFault::Other, source.errorString()};
        if (FileError error = write(bytes))
            return error;
        length -= bytes.size();
    }
    return {};
}

ReplacementFactory realReplacements() {
    return [] { return std::make_unique<RealReplacement>(); };
}

bool fldDiffers(const QString &target, const QString &widthList) {
    const QString existing = fld::ReadFldFile(target);
    return !existing.isEmpty() && existing != widthList;
}

SaveResult saveMaster(MasterStore &store, const QString &target, const QString &widthList,
                      const ReplacementFactory &replacements) {
    const bool overOriginal = sameFile(store.originalPath(), target);
    // The master was opened before another program appended to it: its records are not here.
    if (overOriginal && store.originalChanged())
        return outcome(SaveState::Changed, {});

    const std::unique_ptr<Replacement> data = replacements();
    if (FileError error = data->open(target))
        return outcome(SaveState::NotSaved, error);
    // The runs of the old master that stayed as they were are copied, not read through here.
    if (FileError error = store.streamTo([&](QByteArrayView bytes) { return data->write(bytes); },
                                         [&](QFile &master, qint64 offset, qint64 length) {
                                             return data->copy(master, offset, length);
                                         }))
        return outcome(SaveState::NotSaved, error);

    // A ".fld" that already holds the list is left alone: one rename, nothing to undo. Otherwise
    // the small ".fld" goes first, so that it can be put back if the records cannot follow it.
    const QString fldPath = fld::fldCompanionPath(target);
    const bool writeFld = fld::ReadFldFile(target) != widthList;
    PreviousFld previous;
    if (writeFld) {
        previous = previousFld(fldPath);
        const std::unique_ptr<Replacement> widths = replacements();
        if (FileError error = widths->open(fldPath))
            return outcome(SaveState::NotSaved, error);
        if (FileError error = widths->write(widthList.toLatin1() + "\r\n"))
            return outcome(SaveState::NotSaved, error);
        if (FileError error = widths->commit())
            return outcome(SaveState::NotSaved, error);
    }

    // Some systems refuse to rename over a file that is still open.
    const bool closed = overOriginal && !platform::canReplaceOpenFile();
    if (closed)
        store.closeOriginal();
    if (FileError error = data->commit()) {
        if (closed)
            store.reopenOriginal();
        if (writeFld && putBack(fldPath, previous, replacements))
            return outcome(SaveState::FldReplaced, error);
        return outcome(SaveState::NotSaved, error);
    }
    // The records are in place: the store follows them or cannot go on.
    if (FileError error = store.rebase(target))
        return outcome(SaveState::Detached, error);
    return {};
}

} // namespace master
