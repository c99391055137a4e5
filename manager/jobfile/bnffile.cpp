#include "manager/jobfile/bnffile.h"

#include "manager/jobfile/bnfreader.h"
#include "manager/jobfile/bnfwriter.h"

#include <QFile>
#include <QSaveFile>

namespace bnffile {

std::optional<JobFileError> SaveBnf(const QString &path, TJobSet &set, const QDateTime &now,
                                    const std::optional<AddInList> &addIns) {
    auto bytes = BnfWriter::write(set, now, addIns);
    if (auto *error = std::get_if<JobFileError>(&bytes))
        return *error;
    const QByteArray &data = std::get<QByteArray>(bytes);
    // Unbuffered, so a short write (a full disk) shows in write()'s count: a buffered QSaveFile
    // can commit a file cut at the point where the disk filled.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return JobFileError::cannotSave();
    if (file.write(data) != data.size() || file.size() != data.size()) {
        file.cancelWriting();
        return JobFileError::cannotSave();
    }
    if (!file.commit())
        return JobFileError::cannotSave();
    return std::nullopt;
}

std::variant<TJobSet, JobFileError> OpenBnf(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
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
