/*
 * Keeps a job's data file of fixed-length records, each ended by CR LF, together with its
 * definition file, and lets records be read, added and replaced. forEach is the one reader and
 * checks the layout on the way. append goes through openForAppend and writes one record; unless
 * syncing is deferred, flush then syncs it and rewrites the definition with the new size. replace
 * first flushes, drops the appending handle and rewrites every record into a replacing file, which
 * is committed before the definition follows. The pending flag ties append to flush, so the
 * definition is written only after a sync.
 */
#include "manager/rehearsal/datafile.h"

#include "common/platform/safefile.h"
#include "manager/records/fld.h"
#include "manager/records/placement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rehearsal {

namespace {

// Records read per batch, so a large file is never read into memory whole.
constexpr qint64 kBatchRecords = 4096;

} // namespace

DataFile::DataFile(QString folder, QString name, QList<int> widths)
    : folder_(std::move(folder)), name_(std::move(name)), widths_(std::move(widths)) {
    // The record length is the sum of the layout widths, without the line end. Widths 10 and 5
    // give 15, or 17 bytes per record on disk.
    for (int w : widths_)
        recordLength_ += w;
}

DataFile::DataFile(DataFile &&) noexcept = default;
DataFile &DataFile::operator=(DataFile &&) noexcept = default;
DataFile::~DataFile() = default;

QString DataFile::path() const {
    return QDir(folder_).filePath(name_);
}

QString DataFile::fldPath() const {
    return QDir(folder_).filePath(QString::fromLatin1(fld::FldFileName(name_.toLatin1())));
}

std::optional<QString> DataFile::forEach(const Each &each) const {
    // A missing file is no error and simply has no records. A dangling link is not taken as
    // missing, so the open below reports it.
    if (!QFileInfo::exists(path()) && !QFileInfo(path()).isSymLink())
        return std::nullopt;
    QFile file;
    if (const platform::FileError error = platform::openRegularFile(path(), file))
        return name_ + QStringLiteral(" を読めません: ") + describeFileError(error);
    const qint64 withEnd = recordLength_ + 2;
    // Example: 15-byte records take 17 bytes each, so a 340-byte file holds 20 records. A 341-byte
    // file is refused before any record is handed over.
    if (file.size() % withEnd != 0)
        return QStringLiteral("%1 (%2 バイト) はこの業務の %3 バイトのレコードに分けられません")
            .arg(name_).arg(file.size()).arg(withEnd);
    qint64 index = 0;
    while (!file.atEnd()) {
        const QByteArray batch = file.read(withEnd * kBatchRecords);
        // An empty or partial batch means the read failed or the file changed while being read.
        if (batch.isEmpty() || batch.size() % withEnd != 0)
            return name_ + QStringLiteral(" を読めません");
        for (qint64 at = 0; at < batch.size(); at += withEnd, ++index) {
            if (batch.mid(at + recordLength_, 2) != "\r\n")
                return QStringLiteral("%1 のレコード %2 が CR LF で終わっていません").arg(name_).arg(index + 1);
            // A false from the callback ends the walk without error.
            if (!each(index, batch.mid(at, recordLength_)))
                return std::nullopt;
        }
    }
    return std::nullopt;
}

QString DataFile::notSaved(const platform::FileError &error) const {
    return name_ + QStringLiteral(" に保存できません: ") + describeFileError(error)
        + QStringLiteral(" 前のファイルはそのまま残っています。");
}

// The file opened for adding, once checked to be whole records of this layout. Checked again
// when someone else changed it since.
std::optional<QString> DataFile::openForAppend() {
    // The open handle is reused only while it reports the file unchanged. Otherwise the whole file
    // is checked again before any byte is added.
    if (appending_ && appending_->unchanged())
        return std::nullopt;
    if (const std::optional<QString> problem = forEach([](qint64, const QByteArray &) { return true; }))
        return problem;
    auto file = std::make_unique<platform::AppendingFile>();
    if (const platform::FileError error = file->open(path()))
        return notSaved(error);
    if (file->size() % (recordLength_ + 2) != 0)   // changed between the check and the open
        return QStringLiteral("%1 (%2 バイト) はこの業務の %3 バイトのレコードに分けられません")
            .arg(name_).arg(file->size()).arg(recordLength_ + 2);
    appending_ = std::move(file);
    return std::nullopt;
}

std::optional<QString> DataFile::append(const QByteArray &record) {
    if (record.size() != recordLength_)
        return QStringLiteral("レコードの長さ %1 がレイアウトの %2 と違います").arg(record.size()).arg(recordLength_);
    if (const std::optional<QString> problem = openForAppend())
        return problem;
    // Record and line end go in one append call.
    if (const platform::FileError error = appending_->append(record + "\r\n"))
        return notSaved(error);
    pending_ = true;
    // With deferred syncing, the record waits in pending_ until flush.
    return deferSync_ ? std::nullopt : flush();
}

std::optional<QString> DataFile::flush() {
    if (!pending_ || !appending_)
        return std::nullopt;
    // The definition is written only after the sync, so it never counts records not yet on disk.
    if (const platform::FileError error = appending_->sync())
        return notSaved(error);
    if (const std::optional<QString> problem = writeDefinition(appending_->size()))
        return problem;
    pending_ = false;
    return std::nullopt;
}

std::optional<QString> DataFile::replace(qint64 index, const QByteArray &record) {
    if (record.size() != recordLength_)
        return QStringLiteral("レコードの長さ %1 がレイアウトの %2 と違います").arg(record.size()).arg(recordLength_);
    // Pending additions are synced first, so the rewrite reads them and the definition counts
    // them.
    if (const std::optional<QString> problem = flush())
        return problem;
    appending_.reset();   // the file is replaced: the next addition opens the new one
    return rewrite(index, record);
}

std::optional<QString> DataFile::rewrite(qint64 replaceIndex, const QByteArray &record) {
    platform::ReplacingFile data;
    if (const platform::FileError error = data.open(path()))
        return notSaved(error);
    platform::FileError writeError;
    const std::optional<QString> readError = forEach([&](qint64 index, const QByteArray &old) {
        // Every old record is copied in order, with the new record written at its index.
        writeError = data.write(index == replaceIndex ? record : old);
        if (!writeError)
            writeError = data.write("\r\n");
        return !writeError;
    });
    if (readError)
        return readError;
    if (writeError)
        return notSaved(writeError);
    // The written size is taken before commit and gives the definition its size.
    const qint64 size = data.written();
    if (const platform::FileError error = data.commit())
        return notSaved(error);
    return writeDefinition(size);
}

std::optional<QString> DataFile::writeDefinition(qint64 size) {
    platform::ReplacingFile definition;
    // The record count is the size divided by the record length plus two; for example, 340 bytes
    // of 17-byte records give 20.
    const QByteArray text = fld::MakeFldText(name_.toLatin1(), size, size / (recordLength_ + 2), widths_);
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
