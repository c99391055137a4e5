#pragma once
// The job settings file on disk.
#include "manager/jobfile/addinlist.h"
#include "manager/jobfile/jobfileerror.h"
#include "manager/model/datatype.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>

namespace bnffile {

// Files larger than this are no job settings file (the largest is about 212 KB).
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

// Prepares the set for writing (BnfWriter::prepare) and writes it to path. The file is replaced
// only when complete: on any failure the old file stays as it was.
std::optional<JobFileError> SaveBnf(const QString &path, TJobSet &set, const QDateTime &now,
                                    const std::optional<AddInList> &addIns);

// The job set in the file at path, or why it is refused.
std::variant<TJobSet, JobFileError> OpenBnf(const QString &path);

// Replaces set with the job set in the file; on a refusal set stays exactly as it was.
std::optional<JobFileError> OpenBnf(const QString &path, TJobSet &set);

} // namespace bnffile
