#include "manager/jobfile/bnffile.h"

#include "common/platform/safefile.h"
#include "manager/jobfile/bnfreader.h"
#include "manager/jobfile/bnfwriter.h"

#include <QFile>

namespace bnffile {

std::optional<JobFileError> SaveBnf(const QString &path, TJobSet &set, const QDateTime &now,
                                    const std::optional<AddInList> &addIns) {
    BnfWriter::prepare(set, addIns);
    auto bytes = BnfWriter::write(set, now);
    if (auto *error = std::get_if<JobFileError>(&bytes))
        return *error;
    const QByteArray &data = std::get<QByteArray>(bytes);
    // Written beside the old file and renamed over it only when whole on the disk; a link of
    // that name is replaced, never written through.
    platform::ReplacingFile file;
    if (file.open(path) || file.write(data) || file.commit())
        return JobFileError::cannotSave();
    return std::nullopt;
}

std::variant<TJobSet, JobFileError> OpenBnf(const QString &path) {
    QFile file;
    // Not through QFile(path).open(): a pipe under the name would hold the open for ever.
    if (platform::openRegularFile(path, file))
        return JobFileError::cannotOpen();
    if (file.size() > kMaxFileSize)
        return JobFileError::damaged();
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return JobFileError::cannotRead();
    if (bytes.size() > kMaxFileSize)
        return JobFileError::damaged();
    return BnfReader::read(bytes);
}

std::optional<JobFileError> OpenBnf(const QString &path, TJobSet &set) {
    auto result = OpenBnf(path);
    if (auto *error = std::get_if<JobFileError>(&result))
        return *error;
    set = std::get<TJobSet>(std::move(result));
    return std::nullopt;
}

} // namespace bnffile
