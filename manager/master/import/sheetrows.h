#pragma once
// What every workbook reader shares: a sheet read as a table, the way the office database
// driver reads one. The first row with a value holds the column names (an empty name becomes
// "F" + its position); the rows below it are the records, blank rows between them included.
#include "manager/master/import/tablesource.h"

#include <QList>
#include <QString>

#include <memory>

struct SheetCell {
    QString text;         // empty for an empty cell
    bool number = false;  // a number that is no date: what makes a column numeric
};

// The rows of one sheet that have a value, in order, each with its cells by column.
class SheetCursor {
public:
    virtual ~SheetCursor() = default;
    // The next row with a value and its 1-based number (always rising); false after the last.
    // Throws SourceError.
    virtual bool next(QList<SheetCell> &cells, qint64 &rowNumber) = 0;
};

// The columns of the sheet: a column is numeric when the values in the first rows below the
// header are all numbers. The columns reach as far as the header or those rows do.
QList<SourceColumn> sheetColumns(SheetCursor &cursor);

// The records of the sheet with width values each; cells beyond width are not read.
std::unique_ptr<TableRows> sheetRows(std::unique_ptr<SheetCursor> cursor, qsizetype width);
