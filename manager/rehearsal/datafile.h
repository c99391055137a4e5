#pragma once
// The data file a job run on the PC collects, as the terminal keeps it: fixed-length records of
// the job's layout, each followed by CR LF, in a folder that plays the terminal's, beside the
// ".FLD" definition that announces it when the terminal sends it. Every change writes the file
// whole beside the old one and puts it in place only when complete; a file of another layout is
// never touched.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace rehearsal {

class DataFile {
public:
    // name: the job's save file name (FName), a plain terminal file name.
    DataFile(QString folder, QString name, QList<int> widths);

    const QString &name() const { return name_; }
    QString path() const;
    QString fldPath() const;
    int recordLength() const { return recordLength_; }   // without CR LF

    // Each record (without its CR LF) in order; each returns false to stop. An error text when
    // the file cannot be read or is not a whole number of records of this layout.
    using Each = std::function<bool(qint64 index, const QByteArray &record)>;
    std::optional<QString> forEach(const Each &each) const;

    // The record appended, or record index replaced; the file and its definition written whole.
    std::optional<QString> append(const QByteArray &record);
    std::optional<QString> replace(qint64 index, const QByteArray &record);

private:
    std::optional<QString> write(qint64 replaceIndex, const QByteArray &record);

    QString folder_;
    QString name_;
    QList<int> widths_;
    int recordLength_ = 0;
};

} // namespace rehearsal
