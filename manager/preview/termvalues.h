#pragma once
// What the data places of the terminal's screen show: the data lines of each item, the count and
// the total. The job editor's preview shows samples that fill each item's width and number of
// lines; a run of the job on the PC shows the values entered so far instead.
#include "manager/model/datatype.h"

#include <QByteArray>
#include <QList>

// One item of a job: the index-th item of the group or data list.
struct TTermItem {
    bool group = false;
    int index = 0;
    friend bool operator==(const TTermItem &, const TTermItem &) = default;
};

// One data line: CP932 bytes (at most a screen line) and the side of the line they stand on.
struct TTermData {
    QByteArray text;
    bool left = false;   // data lines are right-aligned unless they say so
    friend bool operator==(const TTermData &, const TTermData &) = default;
};

class TermValues {
public:
    virtual ~TermValues() = default;
    // The data lines of an item (at least one). Samples by default.
    virtual QList<TTermData> itemData(const TKoData &item, TTermItem which) const;
    // The count line "登録件数９９，９９９" and the total line "合計  ９９９，９９９" by default.
    virtual QByteArray countText() const;
    virtual QByteArray totalText() const;
};

// The sample lines of an item, by its type, display width and maximum (string types) or width
// (numeric types). Odd values from a file are limited so that no line is longer than the screen.
QList<TTermData> sampleData(const TKoData &item);
