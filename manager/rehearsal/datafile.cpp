#include "manager/rehearsal/datafile.h"

#include "common/platform/safefile.h"
#include "manager/comm/fld.h"
#include "manager/comm/placement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rehearsal {

namespace {

constexpr qint64 kBatchRecords = 4096;

} // namespace

DataFile::DataFile(QString folder, QString name, QList<int> widths)
    : folder_(std::move(folder)), name_(std::move(name)), widths_(std::move(widths)) {
    for (int w : widths_)
        recordLength_ += w;
}

QString DataFile::path() const {
    return QDir(folder_).filePath(name_);
}

QString DataFile::fldPath() const {
    return QDir(folder_).filePath(QString::fromLatin1(fld::FldFileName(name_.toLatin1())));
}

std::optional<QString> DataFile::forEach(const Each &each) const {
    if (!QFileInfo::exists(path()) && !QFileInfo(path()).isSymLink())
        return std::nullopt;
    QFile file;
    if (const platform::FileError error = platform::openRegularFile(path(), file))
        return name_ + QStringLiteral(" を読めません: ") + describeFileError(error);
    const qint64 withEnd = recordLength_ + 2;
    if (file.size() % withEnd != 0)
        return QStringLiteral("%1 (%2 バイト) はこの業務の %3 バイトのレコードに分けられません")
            .arg(name_).arg(file.size()).arg(withEnd);
    qint64 index = 0;
    while (!file.atEnd()) {
        const QByteArray batch = file.read(withEnd * kBatchRecords);
        if (batch.isEmpty() || batch.size() % withEnd != 0)
            return name_ + QStringLiteral(" を読めません");
        for (qint64 at = 0; at < batch.size(); at += withEnd, ++index) {
            if (batch.mid(at + recordLength_, 2) != "\r\n")
                return QStringLiteral("%1 のレコード %2 が CR LF で終わっていません").arg(name_).arg(index + 1);
            if (!each(index, batch.mid(at, recordLength_)))
                return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<QString> DataFile::append(const QByteArray &record) {
    return write(-1, record);
}

std::optional<QString> DataFile::replace(qint64 index, const QByteArray &record) {
    return write(index, record);
}

std::optional<QString> DataFile::write(qint64 replaceIndex, const QByteArray &record) {
    if (record.size() != recordLength_)
        return QStringLiteral("レコードの長さ %1 がレイアウトの %2 と違います").arg(record.size()).arg(recordLength_);
    platform::ReplacingFile data;
    auto failed = [this](const platform::FileError &error) {
        return name_ + QStringLiteral(" に保存できません: ") + describeFileError(error)
            + QStringLiteral(" 前のファイルはそのまま残っています。");
    };
    if (const platform::FileError error = data.open(path()))
        return failed(error);
    platform::FileError writeError;
    qint64 records = 0;
    const std::optional<QString> readError = forEach([&](qint64 index, const QByteArray &old) {
        writeError = data.write(index == replaceIndex ? record : old);
        if (!writeError)
            writeError = data.write("\r\n");
        ++records;
        return !writeError;
    });
    if (readError)
        return readError;
    if (!writeError && replaceIndex < 0) {
        writeError = data.write(record);
        if (!writeError)
            writeError = data.write("\r\n");
        ++records;
    }
    if (writeError)
        return failed(writeError);
    const qint64 size = data.written();
    if (const platform::FileError error = data.commit())
        return failed(error);
    platform::ReplacingFile definition;
    const QByteArray text = fld::MakeFldText(name_.toLatin1(), size, records, widths_);
    platform::FileError error = definition.open(fldPath());
    if (!error)
        error = definition.write(text);
    if (!error)
        error = definition.commit();
    if (error)
        return QFileInfo(fldPath()).fileName() + QStringLiteral(" に保存できません: ") + describeFileError(error);
    return std::nullopt;
}

} // namespace rehearsal
