#pragma once
// Excel 2007+ workbooks (.xlsx): a zip archive of XML parts, read with QXmlStreamReader.
// A sheet is a table: its first row holds the column names, the rows below it are the records.
#include "manager/master/import/tablesource.h"
#include "manager/master/import/zipreader.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class XlsxSource : public TableSource {
public:
    // Reads the sheet list, the shared strings and the cell styles. Throws SourceError.
    explicit XlsxSource(const QString &path);

    QStringList tables() override;
    QList<SourceColumn> columns(const QString &table) override;
    std::unique_ptr<TableRows> rows(const QString &table) override;

    // What the sheet readers share.
    struct Book {
        ZipReader zip;
        QStringList sheetNames;
        QStringList sheetParts;     // the zip entry of each sheet
        QStringList sharedStrings;  // without their phonetic runs
        QList<bool> dateStyles;     // per cell style: its number format shows a date or time
        bool date1904 = false;
        explicit Book(const QString &path) : zip(path) {}
    };

private:
    qsizetype sheetIndex(const QString &table) const;
    Book book_;
};
