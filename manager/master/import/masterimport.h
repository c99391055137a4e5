#pragma once
// One import: every row of a source table appended to the master being edited as a record.
// All or nothing: when a row cannot be read, a record cannot be stored or the user cancels,
// the records appended so far are taken out again and the master is as it was before.
#include "manager/master/import/importrecord.h"
#include "manager/master/import/tablesource.h"
#include "manager/master/masterstore.h"

#include <QString>

#include <functional>

struct ImportResult {
    qint64 imported = 0;     // records appended (0 unless the run completed)
    qint64 unmappable = 0;   // characters CP932 lacks, stored as "?"
    ImportNotes notes;       // texts cut, short keys
    bool cancelled = false;
    bool valueTooWide = false;   // a number did not fit its field: error names it
    QString error;           // why the run stopped; empty when it completed or was cancelled
    bool ok() const { return !cancelled && error.isEmpty(); }
};

// Told the rows read so far every ProgressStep rows; returns false to cancel.
using ImportProgress = std::function<bool(qint64 rows)>;
inline constexpr qint64 ProgressStep = 256;

// "N件のデータをインポートしました。" followed by the notes, one line each.
QStringList completionLines(const ImportResult &result);

// Reads the table through the source's boundary and appends its records at the end of store.
ImportResult importTable(TableSource &source, const QString &table, RecordMaker &maker,
                         master::MasterStore &store, const ImportProgress &progress = {});
