/*
 * Turns a sheet's rows that have a value into named columns and records. sheetColumns reads the
 * header and up to KindRows rows below it. SheetRows reads the header again from its own cursor
 * and then hands out one record per row number, so each function needs a cursor of its own.
 */
#include "manager/master/import/sheetrows.h"

#include <QStringList>

#include <algorithm>

namespace {

// Rows read below the header to decide whether a column is numeric.
constexpr int KindRows = 8;

class SheetRows : public TableRows {
public:
    // The header's row number becomes the last row handed out. A sheet with no row at all leaves
    // it at 0, so next() returns false from the first call.
    SheetRows(std::unique_ptr<SheetCursor> cursor, qsizetype width)
        : cursor_(std::move(cursor)), width_(width) {
        QList<SheetCell> header;
        qint64 number = 0;
        if (cursor_->next(header, number))
            lastRow_ = number;
    }

    bool next(QStringList &values) override {
        values.fill(QString(), width_);
        if (lastRow_ == 0)
            return false;
        // The next row with a value is fetched once and kept in pending_ until lastRow_ catches
        // up. With the header on row 1 and the next value on row 4, three calls give an empty
        // record, another empty record, then row 4's values.
        if (pendingRow_ == 0 && !cursor_->next(pending_, pendingRow_))
            return false;
        // A blank row before the next row with a value is a record with every value empty.
        if (++lastRow_ < pendingRow_)
            return true;
        // Cells past width_ are dropped, and columns the row lacks stay empty.
        for (qsizetype c = 0; c < std::min(width_, pending_.size()); ++c)
            values[c] = pending_[c].text;
        pendingRow_ = 0;
        return true;
    }

private:
    std::unique_ptr<SheetCursor> cursor_;
    qsizetype width_;
    qint64 lastRow_ = 0;  // the row number last handed out (0: the sheet is empty)
    QList<SheetCell> pending_;
    qint64 pendingRow_ = 0;
};

} // namespace

QList<SourceColumn> sheetColumns(SheetCursor &cursor) {
    QList<SheetCell> header;
    qint64 rowNumber = 0;
    if (!cursor.next(header, rowNumber))
        return {};
    qsizetype width = header.size();
    QList<int> numbers(width, 0), others(width, 0);
    QList<SheetCell> cells;
    for (int n = 0; n < KindRows && cursor.next(cells, rowNumber); ++n) {
        width = std::max(width, cells.size());
        numbers.resize(width);
        others.resize(width);
        for (qsizetype c = 0; c < cells.size(); ++c)
            if (!cells[c].text.isEmpty())
                ++(cells[c].number ? numbers : others)[c];
    }
    QList<SourceColumn> columns;
    for (qsizetype c = 0; c < width; ++c) {
        // A column past the header, or one with an empty name, is named by its 1-based position:
        // the third becomes F3.
        const QString name = c < header.size() ? header[c].text : QString();
        // A column needs at least one number and no other value to be numeric, so a column empty
        // in every sample row is text.
        const bool numeric = numbers[c] > 0 && others[c] == 0;
        columns.append({name.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : name,
                        numeric ? ColumnKind::Numeric : ColumnKind::Text});
    }
    return columns;
}

std::unique_ptr<TableRows> sheetRows(std::unique_ptr<SheetCursor> cursor, qsizetype width) {
    return std::make_unique<SheetRows>(std::move(cursor), width);
}
