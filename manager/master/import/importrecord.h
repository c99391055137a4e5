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

// The source column, its kind and its name for each master field.
struct FieldSource {
    int column = 0;
    ColumnKind kind = ColumnKind::Text;
    QString name;   // for messages
};

// A value the user is told about: its row (1 for the source's first) and its master field.
struct ValueNote {
    qint64 row = 0;
    int field = 0;
    bool operator==(const ValueNote &) const = default;
};

// A number longer than its field: cutting it would store another number.
class ValueTooWide : public SourceError {
public:
    using SourceError::SourceError;
};

// What the import changed or found worth a look, with the first few places of each.
struct ImportNotes {
    static constexpr int Shown = 5;   // places kept for the message
    qint64 cut = 0;                   // texts cut to their field's width
    QList<ValueNote> firstCuts;
    qint64 shortKeys = 0;             // keys shorter than the key's width
    QList<qint64> firstShortKeys;
    int keyWidth = 0;
    QStringList fieldNames;           // the source column of each master field
};

class RecordMaker {
public:
    // fields: one per field of the layout, key first.
    RecordMaker(const master::TMasterLayout &layout, QList<FieldSource> fields);

    // The record for the source's row number rowNumber (which has a value for every column the
    // fields name). Control characters become spaces; a character CP932 lacks becomes "?" and
    // is counted. A text longer than its field is cut and noted; a number longer than its
    // field throws ValueTooWide naming the row, the column and the value.
    QByteArray make(const QStringList &row, qint64 rowNumber);
    // Characters replaced because CP932 lacks them, over all records made.
    qint64 unmappable() const { return unmappable_; }
    const ImportNotes &notes() const { return notes_; }

private:
    master::TMasterLayout layout_;
    QList<FieldSource> fields_;
    qint64 unmappable_ = 0;
    ImportNotes notes_;
};

// The lines of the completion message after "N件のデータをインポートしました。": the cut texts and
// the short keys, each with its first places; none when there is nothing to tell.
QStringList describeNotes(const ImportNotes &notes);
