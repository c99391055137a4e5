#pragma once
// A table of an Access database or a sheet of an Excel workbook, read by a reader of our own:
// one abstract source and one class per file format. Every source file is untrusted; a reader
// throws SourceError for anything it cannot read and never reads past what the file declares.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// What a reader throws. The message is for the user and says where the fault lies.
class SourceError : public std::runtime_error {
public:
    explicit SourceError(const QString &message);
    QString message() const;
};

// How a master field takes a column's values: numbers are right-aligned and zero-padded.
enum class ColumnKind { Text, Numeric };

struct SourceColumn {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    bool operator==(const SourceColumn &) const = default;
};

// The rows of one table, first to last, each with one value per column of columns(); an empty
// value is an empty cell or a null.
class TableRows {
public:
    virtual ~TableRows() = default;
    // The next row into values; false after the last. Throws SourceError.
    virtual bool next(QStringList &values) = 0;
};

class TableSource {
public:
    virtual ~TableSource() = default;
    // The user's tables or the workbook's sheets, in the file's order. Throws SourceError.
    virtual QStringList tables() = 0;
    // The columns of a table, in order. Throws SourceError, also for an unknown table.
    virtual QList<SourceColumn> columns(const QString &table) = 0;
    // Reads the table's rows as they are asked for; memory stays flat in their number.
    virtual std::unique_ptr<TableRows> rows(const QString &table) = 0;
};

// The kinds of source by file extension (compared in lower case).
enum class SourceFormat { Access, Xls, Xlsx };
std::optional<SourceFormat> sourceFormat(const QString &path);

// Opens the source a path names, by its extension, through the table reader program
// (childsource.h): no workbook or database is parsed in the process that holds the user's work.
// Throws SourceError.
std::unique_ptr<TableSource> openTableSource(const QString &path);

// The one boundary around the readers: runs work and turns whatever a reader or its library
// throws into a message. Returns the empty string when work succeeded.
QString guardSource(const std::function<void()> &work);
