/*
 * Builds the two data-type lists as function-local statics: the three text and number types, then
 * that list's date and time types. Maps between list indexes and the letters stored in parameter
 * strings. Also clamps an item's typed digits to its display's limit, and for the matching
 * programs replaces them with a date or time type's fixed digits.
 */
#include "common/addin/datatype.h"

#include <algorithm>

QStringList DataTypeList::captions() const {
    QStringList out;
    for (const DataType &t : types_)
        out << t.caption;
    return out;
}

// A linear search for the first entry with the letter. In eleven(), 'w' gives 4; any letter not in
// the list loads as index 0.
int DataTypeList::SetDaType(QChar letter) const {
    for (int i = 0; i < size(); ++i)
        if (types_[i].letter == letter)
            return i;
    return 0;
}

QChar DataTypeList::GetDaType(int index) const {
    // front() needs a non-empty list, which both static lists are.
    return index >= 0 && index < size() ? types_[index].letter : types_.front().letter;
}

bool DataTypeList::typed(int index) const {
    // An index outside the list counts as typed, so fixedDigits is never read through a bad index.
    return index < 0 || index >= size() || types_[index].fixedDigits == 0;
}

namespace {

// Both lists start with the text and the two number types.
QList<DataType> withTextAndNumbers(const QList<DataType> &datesAndTimes) {
    // A, B and C sit at indexes 0-2 in both lists, so index 0 is always the text type.
    return QList<DataType>{{u'A', u"文字列"_qs}, {u'B', u"数字(0詰め表示)"_qs}, {u'C', u"数字(0ｻﾌﾟﾚｽ表示)"_qs}}
        + datesAndTimes;
}

} // namespace

const DataTypeList &DataTypeList::seven() {
    static const DataTypeList list(withTextAndNumbers({
        {u'W', u"日付(YYYY/MM/DD)"_qs, 10},
        {u'X', u"日付(YY/MM/DD)"_qs, 8},
        {u'Y', u"日付(MM/DD)"_qs, 5},
        {u'Z', u"時刻(HH:MM)"_qs, 5},
    }));
    return list;
}

// Each date and time type fixes the digits of the form it is shown in.
const DataTypeList &DataTypeList::eleven() {
    static const DataTypeList list(withTextAndNumbers({
        {u'W', u"日付A(YYYY/MM/DD)"_qs, 10},
        {u'w', u"日付B(YY/MM/DD)"_qs, 8},
        {u'X', u"日付C(MM/DD)"_qs, 5},
        {u'x', u"日付D(YYYYMMDD)"_qs, 8},
        {u'Y', u"日付E(YMMDD)"_qs, 5},
        {u'y', u"日付F(MDD)"_qs, 3},
        {u'Z', u"時刻A(HH:MM)"_qs, 5},
        {u'z', u"時刻B(HHMM"_qs, 4},
    }));
    return list;
}

// A most that does not parse stays as typed. A numeric most is clamped to 1..limit: on a wide
// display with kMatchDigits, 90 becomes 20 and 0 becomes 1. The fewest is only ever lowered, never
// raised: most 90 with fewest 30, shown wide, gives 20 and 20.
DigitLimits::Digits DigitLimits::clamp(bool wideDisplay, const Digits &digits) const {
    const int top = limit(wideDisplay);
    Digits out = digits;
    bool ok = false;
    const int most = digits.most.toInt(&ok);
    if (ok)
        out.most = QString::number(std::clamp(most, 1, top));
    const int fewest = digits.fewest.toInt(&ok);
    const int mostNow = out.most.toInt();
    if (ok && !out.most.isEmpty() && fewest > mostNow)
        out.fewest = QString::number(mostNow);
    return out;
}

// Type 3 (W) gives "10" and "10" whatever was typed; a typed index goes through the limits 40 /
// 20.
DigitLimits::Digits matchTypeDigits(int type, bool wide, const DigitLimits::Digits &digits) {
    const DataTypeList &types = DataTypeList::seven();
    if (!types.typed(type)) {
        const QString fixed = QString::number(types.at(type).fixedDigits);
        return {fixed, fixed};
    }
    return kMatchDigits.clamp(wide, digits);
}
