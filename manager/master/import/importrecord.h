#pragma once
// How a source row becomes a fixed-length master record: for each master field in order, the
// value of its source column formatted by GetFldData to the field's width, then CR LF.
#include "manager/master/import/tablesource.h"
#include "manager/master/masterlayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>

// One value's CP932 bytes fitted to width. Longer values keep their first width bytes, one less
// and a space when the cut would split a double-byte character (numbers too). Text is padded
// with spaces; numbers are right-aligned and padded with zeros (an empty one is all zeros), a
// leading sign staying in front.
QByteArray GetFldData(QByteArrayView value, int width, bool numeric);

// The source column and its kind for each master field.
struct FieldSource {
    int column = 0;
    ColumnKind kind = ColumnKind::Text;
};

class RecordMaker {
public:
    // fields: one per field of the layout, key first.
    RecordMaker(const master::TMasterLayout &layout, QList<FieldSource> fields);

    // The record for a row (which has a value for every column the fields name). Control
    // characters become spaces; a character CP932 lacks becomes "?" and is counted.
    QByteArray make(const QStringList &row);
    // Characters replaced because CP932 lacks them, over all records made.
    qint64 unmappable() const { return unmappable_; }

private:
    master::TMasterLayout layout_;
    QList<FieldSource> fields_;
    qint64 unmappable_ = 0;
};
