#include "manager/master/mastersave.h"

#include "manager/comm/fld.h"

#include <QFileInfo>

namespace master {

namespace {

class RealReplacement final : public Replacement {
public:
    platform::FileError open(const QString &target) override { return file_.open(target); }
    platform::FileError write(QByteArrayView bytes) override { return file_.write(bytes); }
    platform::FileError commit() override { return file_.commit(); }

private:
    platform::ReplacingFile file_;
};

bool sameFile(const QString &a, const QString &b) {
    const QFileInfo x(a), y(b);
    return x.exists() && y.exists() && x.canonicalFilePath() == y.canonicalFilePath();
}

} // namespace

ReplacementFactory realReplacements() {
    return [] { return std::make_unique<RealReplacement>(); };
}

bool fldDiffers(const QString &target, const QString &widthList) {
    const QString existing = fld::ReadFldFile(target);
    return !existing.isEmpty() && existing != widthList;
}

platform::FileError saveMaster(MasterStore &store, const QString &target, const QString &widthList,
                               const ReplacementFactory &replacements) {
    const std::unique_ptr<Replacement> data = replacements();
    const std::unique_ptr<Replacement> widths = replacements();
    if (platform::FileError error = data->open(target))
        return error;
    if (platform::FileError error = store.streamTo([&](QByteArrayView bytes) { return data->write(bytes); }))
        return error;
    if (platform::FileError error = widths->open(fld::fldCompanionPath(target)))
        return error;
    if (platform::FileError error = widths->write(widthList.toLatin1() + "\r\n"))
        return error;
    // Some systems refuse to rename over a file that is still open.
    const bool overOriginal = sameFile(store.originalPath(), target);
    if (overOriginal)
        store.closeOriginal();
    if (platform::FileError error = data->commit()) {
        if (overOriginal)
            store.reopenOriginal();
        return error;
    }
    // The records are in place now: the store follows them whatever happens to the ".fld".
    const platform::FileError widthsError = widths->commit();
    const platform::FileError rebaseError = store.rebase(target);
    return widthsError ? widthsError : rebaseError;
}

} // namespace master
