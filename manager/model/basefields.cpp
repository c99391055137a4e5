// The numeric fields of the base settings page: digits, ranges, replacements and empty messages.
#include "manager/model/itemrules.h"

#include <algorithm>

namespace rules {

namespace {

// Each row holds the rules for one numeric field. maxValue is what gets stored, while typedMax
// only bounds the input box.
struct TBaseField {
    FieldId field;
    int digits;
    int maxValue;          // the largest value the field keeps
    int typedMax;          // the largest value the box lets through while typing
    // When true, a typed 0 is stored as 1.
    bool zeroBecomesOne;
    const char16_t *emptyMessage;
};

constexpr int kBzHzMax = 5000;
constexpr int kBzHzLowest = 62;   // 3..61 are raised to this on leaving

// Fields missing from this table are refused by changeBaseField and leaveBaseField and get default
// props.
const TBaseField kBaseFields[] = {
    {FieldId::APOffTimeNE, 3, 546, 546, true, u"オートパワーオフ時間を入力してください。"},
    {FieldId::Bar2ReadNE, 3, 255, 255, false, u"ﾊﾞｰｺｰﾄﾞ2度読み防止時間を入力してください。"},
    {FieldId::DspErrTimeNE, 2, 99, 99, true, u"エラーメッセージ表示時間を入力してください。"},
    // A frequency above 5000 may be typed; it is replaced by 5000.
    {FieldId::BzHzNE, 4, kBzHzMax, 9999, false, u"ブザー周波数を入力してください。"},
    {FieldId::BzCountNE, 2, 99, 99, false, u"ブザー鳴動回数を入力してください。"},
    {FieldId::BzOnTimeNE, 2, 99, 99, true, u"ブザー鳴動時間を入力してください。"},
    {FieldId::BzOffTimeNE, 2, 99, 99, true, u"ブザー休止時間を入力してください。"},
};

// This is a linear search that returns null for any field not listed in kBaseFields.
const TBaseField *findField(FieldId field) {
    for (const TBaseField &f : kBaseFields)
        if (f.field == field)
            return &f;
    return nullptr;
}

// The model's slot of a field; null for an unknown field or event.
template <typename Base>
auto slotOf(Base &base, int event, FieldId field) -> decltype(&base.APOffTime) {
    // The buzzer fields exist once per event, so an event outside 0 to kBzEvents-1 yields null and
    // the caller refuses.
    const bool eventOk = event >= 0 && event < kBzEvents;
    switch (field) {
    case FieldId::APOffTimeNE: return &base.APOffTime;
    case FieldId::Bar2ReadNE: return &base.Bar2Read;
    case FieldId::DspErrTimeNE: return &base.DspErrTime;
    case FieldId::BzHzNE: return eventOk ? &base.BzDat[event].BzHz : nullptr;
    case FieldId::BzCountNE: return eventOk ? &base.BzDat[event].BzCount : nullptr;
    case FieldId::BzOnTimeNE: return eventOk ? &base.BzDat[event].BzOnTime : nullptr;
    case FieldId::BzOffTimeNE: return eventOk ? &base.BzDat[event].BzOffTime : nullptr;
    default: return nullptr;
    }
}

TVerdict refuse() {
    return {Outcome::Refuse, QString(), std::nullopt, false};
}

} // namespace

// The box uses typedMax, so the frequency box lets up to 9999 through while the stored value is
// capped later. An unknown field keeps the default props.
NEditProps baseFieldProps(FieldId field) {
    NEditProps p;
    if (const TBaseField *f = findField(field)) {
        p.MaxDegits = f->digits;
        p.MaxValue = f->typedMax;
        p.MinValue = 0;
    }
    return p;
}

QString baseFieldText(const TBaseSetDat &base, int event, FieldId field) {
    const int *slot = slotOf(base, event, field);
    return slot ? QString::number(*slot) : QString();
}

QString emptyBaseFieldMessage(FieldId field) {
    const TBaseField *f = findField(field);
    return f ? QString::fromUtf16(f->emptyMessage) : QString();
}

TVerdict changeBaseField(TBaseSetDat &base, int event, FieldId field, const QString &text) {
    const TBaseField *f = findField(field);
    int *slot = slotOf(base, event, field);
    if (!f || !slot)
        return refuse();
    // Empty text is accepted while typing and leaves the model untouched. Only leaveBaseField
    // reports it.
    if (text.isEmpty())
        return {Outcome::Accept, text, std::nullopt, false};
    bool ok = false;
    int value = text.toInt(&ok);
    // The length test counts characters, so "0546" is refused for the three-digit auto power off
    // time even though 546 fits.
    if (!ok || value < 0 || text.size() > f->digits)
        return refuse();
    if (f->zeroBecomesOne && value == 0)
        value = 1;
    // For example, a frequency of 7000 is stored as 5000, and "5000" is handed back as the text to
    // show.
    value = std::min(value, f->maxValue);
    *slot = value;
    const QString shown = QString::number(value);
    return {Outcome::Accept, shown, std::nullopt, false};
}

TVerdict leaveBaseField(TBaseSetDat &base, int event, FieldId field, const QString &text) {
    const TBaseField *f = findField(field);
    int *slot = slotOf(base, event, field);
    if (!f || !slot)
        return refuse();
    // Leaving the field empty is still accepted but carries the field's empty message, with the
    // flag set to true.
    if (text.isEmpty())
        return {Outcome::Accept, text,
                TRuleMsg{QStringLiteral("入力エラー"), QString::fromUtf16(f->emptyMessage)}, true};
    TVerdict v = changeBaseField(base, event, field, text);
    // For example, "40" is stored as 40 by changeBaseField and then raised to 62. Values 0 to 2
    // are kept, since the frequency has no zero-to-one rule.
    if (v.accepted() && field == FieldId::BzHzNE && *slot >= 3 && *slot < kBzHzLowest) {
        *slot = kBzHzLowest;
        v.value = QString::number(*slot);
    }
    return v;
}

} // namespace rules
