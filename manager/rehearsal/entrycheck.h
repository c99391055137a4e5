#pragma once
// What an item takes as its value when a job is run on the PC: the rules of its data type and of
// its minimum and maximum, applied to a value typed or read. A refusal names the item setting
// that refused it.
#include "manager/model/datatype.h"

#include <QDateTime>
#include <QString>
#include <variant>

namespace rehearsal {

struct TRefusal {
    QString rule;   // the setting that refused, as the editor names it: "最大桁数", "読取バーコード"
    QString text;   // what the rule says, in the editor's words
    friend bool operator==(const TRefusal &, const TRefusal &) = default;
};

// The value as the item stores it (a date typed as digits gets its separators), or the refusal.
std::variant<QString, TRefusal> checkValue(const TKoData &item, const QString &typed);

// The date or time of the type's shape (W, X, Y, Z) at that moment.
QString dateTimeText(int kdType, const QDateTime &at);

} // namespace rehearsal
