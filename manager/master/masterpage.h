#pragma once
// The page of 20 rows the master editor shows, apart from any widget. Each row keeps the raw bytes
// it was read with; only the cells the user changed are encoded again when the page is written
// back (CP932 has duplicate codes, so decoding and encoding an untouched row could change it).
#include "manager/master/masterlayout.h"
#include "manager/master/masterstore.h"

#include <QString>

#include <array>
#include <optional>

namespace master {

class MasterPage {
public:
    explicit MasterPage(const TMasterLayout &layout) : layout_(layout) {}

    const TMasterLayout &layout() const { return layout_; }

    qint64 DTop = 1;        // record number (from 1) of the first row
    int DLineCnt = 0;       // rows that hold records
    bool EndPage = false;   // the end of the records was reached when the page was filled

    // Fills the rows from record DTop on (DispData); false when a read fails.
    bool show(const MasterStore &store);
    // Text of a cell: row 0–19, field 0 (the key) to FldCnt − 1.
    QString cell(int row, int field) const;
    // Text typed into a cell: the text the cell keeps (cut to the width on a character boundary),
    // or nothing when a character has no CP932 form (the cell stays as it was).
    std::optional<QString> type(int row, int field, const QString &text);
    // True while some cell differs from what was read.
    bool edited() const;

    // The row just after the last record row, or -1 when the page holds 20 records.
    int pendingRow() const { return DLineCnt < PageRows ? DLineCnt : -1; }
    // "No4の参照データ１を入力してください。" when the pending row is partly filled.
    std::optional<QString> pendingError() const;
    // True while something is typed into the pending row.
    bool pendingStarted() const { return pendingFilled() > 0; }
    // Empties the pending row: what was typed there is not to become a record.
    void clearPending();
    // The row counts as a record from now on (Enter in the last field): the rows up to it do too.
    void takeAsRecord(int row);
    // Writes the changed rows back, and the pending row as a new record when all its fields are
    // filled. False when the store cannot be written.
    bool writeBack(MasterStore &store);

private:
    struct Row {
        QByteArray raw;                     // the record as read (blanks for a new row)
        QStringList cells;
        std::array<bool, MaxFields> edited{};
    };
    int pendingFilled() const;   // filled cells of the pending row
    bool pendingComplete() const;

    TMasterLayout layout_;
    std::array<Row, PageRows> rows_;
    int stored_ = 0;   // rows that were read from the store; the rows after them are new
};

} // namespace master
