#pragma once
// The data file a job run on the PC collects, as the terminal keeps it: fixed-length records of
// the job's layout, each followed by CR LF, in a folder that plays the terminal's, beside the
// ".FLD" definition that announces it when the terminal sends it. A record is added at the end
// of the file, whole or not at all, so what the file held before is never at risk; a changed
// record writes the file whole beside the old one and puts it in place only when complete. A file
// of another layout is never touched.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace platform {
class AppendingFile;
struct FileError;
}

namespace rehearsal {

class DataFile {
public:
    // name: the job's save file name (FName), a plain terminal file name.
    DataFile(QString folder, QString name, QList<int> widths);
    DataFile(DataFile &&) noexcept;
    DataFile &operator=(DataFile &&) noexcept;
    ~DataFile();

    const QString &name() const { return name_; }
    QString path() const;
    QString fldPath() const;
    int recordLength() const { return recordLength_; }   // without CR LF

    // Each record (without its CR LF) in order; each returns false to stop. An error text when
    // the file cannot be read or is not a whole number of records of this layout.
    using Each = std::function<bool(qint64 index, const QByteArray &record)>;
    std::optional<QString> forEach(const Each &each) const;

    // The record added at the end of the file. It is on the disk and the definition says so when
    // this returns, unless syncing is deferred: then that waits for flush().
    std::optional<QString> append(const QByteArray &record);
    // Record index replaced: the file and its definition written whole.
    std::optional<QString> replace(qint64 index, const QByteArray &record);

    // A run that adds many records at once (a script) syncs once at its end instead of after
    // each record.
    void setDeferredSync(bool deferred) { deferSync_ = deferred; }
    // Forces the records added onto the disk and writes the definition; nothing to do when
    // there is nothing pending.
    std::optional<QString> flush();

private:
    std::optional<QString> openForAppend();
    std::optional<QString> writeDefinition(qint64 size);
    std::optional<QString> rewrite(qint64 replaceIndex, const QByteArray &record);
    QString notSaved(const platform::FileError &error) const;

    QString folder_;
    QString name_;
    QList<int> widths_;
    int recordLength_ = 0;
    std::unique_ptr<platform::AppendingFile> appending_;
    bool pending_ = false;     // records added that are not synced, nor in the definition
    bool deferSync_ = false;
};

} // namespace rehearsal
