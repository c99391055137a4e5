#pragma once
// Excel 97–2003 workbooks (.xls), read through freexl. freexl holds the whole workbook in memory
// once it is open; the rows are then handed out one by one. freexl hands out a number without its
// cell's number format (it tells only whether the format shows a date), so .xls numbers are taken
// as their value.
#include "manager/master/import/sourcevalue.h"
#include "manager/master/import/tablesource.h"

#include <QStringList>

class XlsSource : public TableSource {
public:
    // Opens and parses the workbook. Throws SourceError.
    explicit XlsSource(const QString &path);
    ~XlsSource() override;
    XlsSource(const XlsSource &) = delete;
    XlsSource &operator=(const XlsSource &) = delete;

    QStringList tables() override;
    QList<SourceColumn> columns(const QString &table) override;
    std::unique_ptr<TableRows> rows(const QString &table) override;

private:
    // Makes the sheet the active one; throws SourceError for an unknown name.
    void select(const QString &table);

    const void *handle_ = nullptr;
    QString fileName_;
    QStringList sheets_;
    sourcevalue::DateSystem dates_ = sourcevalue::DateSystem::Excel1900;
};
