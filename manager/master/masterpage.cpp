/*
 * Holds a page of PageRows rows: show() fills them from the store starting at record DTop, type()
 * takes text into cells and marks them edited, and writeBack() turns edited and new rows into
 * store replace or insert calls. Rows below DLineCnt hold records, and the row at DLineCnt is the
 * pending row for a new record. stored_ separates rows read from the store from rows added since.
 */
#include "manager/master/masterpage.h"

#include <algorithm>

namespace master {

bool MasterPage::show(const MasterStore &store) {
    QList<QByteArray> records;
    if (!store.read(DTop - 1, PageRows, &records))
        return false;
    DLineCnt = int(records.size());
    stored_ = DLineCnt;
    // With DTop 21, five records read and a count of 25, 20 + 5 >= 25, so the page reached the
    // end.
    EndPage = DTop - 1 + DLineCnt >= store.count();
    for (int r = 0; r < PageRows; ++r) {
        Row &row = rows_[size_t(r)];
        // Rows past the records get blank bytes, so that withField has a record to fill if they
        // are later typed into.
        row.raw = r < DLineCnt ? records[r] : blankRecord(layout_);
        row.cells.clear();
        row.edited = {};
        for (int f = 0; f < layout_.FldCnt; ++f)
            row.cells << (r < DLineCnt ? fieldText(layout_, row.raw, f) : QString());
    }
    return true;
}

QString MasterPage::cell(int row, int field) const {
    // value() gives an empty text for a field outside the row's cells.
    return rows_[size_t(row)].cells.value(field);
}

std::optional<QString> MasterPage::type(int row, int field, const QString &text) {
    const std::optional<QString> kept = cellText(text, layout_.MstFld[size_t(field)]);
    if (!kept)
        return std::nullopt;
    Row &r = rows_[size_t(row)];
    // Retyping the cell's own text leaves edited unset, so the row is not written for it.
    if (r.cells[field] != *kept) {
        r.cells[field] = *kept;
        r.edited[size_t(field)] = true;
    }
    return kept;
}

bool MasterPage::edited() const {
    for (const Row &row : rows_)
        for (bool e : row.edited)
            if (e)
                return true;
    return false;
}

int MasterPage::pendingFilled() const {
    const int p = pendingRow();
    if (p < 0)
        return 0;
    const QStringList &cells = rows_[size_t(p)].cells;
    return int(std::count_if(cells.begin(), cells.end(), [](const QString &c) { return !c.isEmpty(); }));
}

bool MasterPage::pendingComplete() const {
    return pendingRow() >= 0 && pendingFilled() == layout_.FldCnt;
}

std::optional<QString> MasterPage::pendingError() const {
    if (pendingFilled() == 0 || pendingComplete())
        return std::nullopt;
    const QStringList &cells = rows_[size_t(pendingRow())].cells;
    // The row is neither empty nor complete, so some cell is empty, and indexOf finds the first
    // one.
    const int field = int(cells.indexOf(QString()));
    // DTop + DLineCnt is the pending row's record number: with DTop 1 and three records it gives
    // No4.
    return QStringLiteral("No") + QString::number(DTop + DLineCnt) + QStringLiteral("の") + fieldName(field)
        + QStringLiteral("を入力してください。");
}

void MasterPage::clearPending() {
    const int p = pendingRow();
    if (p < 0)
        return;
    Row &row = rows_[size_t(p)];
    for (QString &cell : row.cells)
        cell.clear();
    row.edited = {};
}

void MasterPage::takeAsRecord(int row) {
    // With DLineCnt 2 and row 4, rows 2 to 4 become records.
    DLineCnt = std::max(DLineCnt, row + 1);
}

bool MasterPage::writeBack(MasterStore &store) {
    if (pendingComplete())
        ++DLineCnt;
    for (int r = 0; r < DLineCnt; ++r) {
        Row &row = rows_[size_t(r)];
        const bool isNew = r >= stored_;
        // Only rows read from the store are skipped; a new row is inserted even when no cell was
        // edited, keeping its blank bytes.
        if (!isNew && row.edited == std::array<bool, MaxFields>{})
            continue;
        QByteArray record = row.raw;
        for (int f = 0; f < layout_.FldCnt; ++f)
            if (row.edited[size_t(f)])
                record = withField(layout_, record, f, row.cells[f]);
        // Store positions count from 0; a new row inserted here moves the later records down one.
        const qint64 index = DTop - 1 + r;
        if (!(isNew ? store.insert(index, record) : store.replace(index, record)))
            return false;
        row.raw = record;
        row.edited = {};
        // A row written is stored from now on: a retry after a later row failed replaces it
        // instead of inserting it again.
        if (isNew)
            stored_ = r + 1;
    }
    return true;
}

} // namespace master
