#pragma once
// Excel 2007+ workbooks (.xlsx): a zip archive of XML parts, read with QXmlStreamReader in the
// table reader program. A sheet is a table: its first row holds the column names, the rows below
// it are the records. Numbers are taken as their cell's number format shows them (zero-padded,
// fixed decimals, dates), otherwise as their value. What a crafted workbook could make the reader
// hold is bounded: a part is inflated up to ZipReader::MaxPartBytes, an XML token up to
// XmlGuard::MaxTokenBytes, and the limits below; beyond them the workbook is refused.
#include "manager/master/import/sourcevalue.h"
#include "manager/master/import/tablesource.h"
#include "manager/master/import/zipreader.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class XlsxSource : public TableSource {
public:
    // 1,048,576 characters: 32 times what Excel lets a cell hold (32,767).
    static constexpr qsizetype MaxCellChars = qsizetype(1) << 20;
    // 16 Mi characters (32 MiB) in the cells of one row.
    static constexpr qint64 MaxRowChars = qint64(1) << 24;
    // The shared strings: 4 Mi strings, four for each row a sheet can have, and 64 Mi
    // characters (128 MiB) in all.
    static constexpr qsizetype MaxSharedStrings = qsizetype(1) << 22;
    static constexpr qint64 MaxSharedStringChars = qint64(1) << 26;
    // Sheets, relationships, number formats and cell styles (Excel allows 64,000 styles).
    static constexpr qsizetype MaxListEntries = qsizetype(1) << 16;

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
        QList<sourcevalue::NumberForm> styles;  // per cell style: what its number format shows
        bool date1904 = false;
        explicit Book(const QString &path) : zip(path) {}
    };

private:
    qsizetype sheetIndex(const QString &table) const;
    Book book_;
};
