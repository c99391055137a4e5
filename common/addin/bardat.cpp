/*
 * Defines each program's barcode dialog variant as a function-local static, built once on first
 * call. Designated initializers set only the fields where a program differs, so every other field
 * keeps its BarVariant default. Callers keep references to these statics, which last until the
 * program ends. The file also maps a variant and a target code to the rows and panels the dialog
 * shows, and tests separator characters.
 */
#include "common/addin/bardat.h"

namespace {

// The user-definition characters of DataMatch1300 and DateCheck1300; kAllChars differs only in
// also accepting O.
const QString kMatchingChars = u"ABCDEHIKLMNQRSVXYZ0123456789,;:-&"_qs;
const QString kAllChars = u"ABCDEHIKLMNOQRSVXYZ0123456789,;:-&"_qs;

} // namespace

// digitLimit 3000 gives this record a BMax/BMin range; deleteFlag keeps DelChrFl apart from
// DelChar.
const BarVariant &BarVariant::dataMatch() {
    static const BarVariant v{
        .program = u"DataMatch1300"_qs, .targets = Targets::DataMatch, .bookShown = false, .userDefChars = kMatchingChars, .digitLimit = 3000,
        .matchingRows = true, .deleteFlag = true, .confirmIsChange = true,
        .commaCaption = u"カンマ( , )区切り"_qs, .separatorMissing = u"指定区切り記号を入力してください。"_qs,
        .deleteMissing = u"照合データから削除する文字を入力してください。"_qs};
    return v;
}

// The length of the data taken has two digits in the program's string.
const BarVariant &BarVariant::stockIO() {
    // targets stays Plain, so any target code gets one Input row; digitLimit 3500 keeps the digit
    // range.
    static const BarVariant v{
        .program = u"StockIO1300"_qs, .bookShown = false, .userDefChars = u"ABCDEHIKLMNRS0123456789,;:-"_qs,
        .digitLimit = 3500, .positionLimit = 3500, .lengthLimit = 99, .confirmStartsEnabled = false, .commaCaption = u"カンマ区切り"_qs,
        .separatorMissing = u"指定区切り記号入力してください。"_qs,
        .inputPositionMissing = u"入力データ選択位置を入力してください。"_qs,
        .inputLengthMissing = u"入力データ選択桁数を入力してください。"_qs,
        .deleteMissing = u"削除文字を入力してください。"_qs};
    return v;
}

// Every number of the program's barcode string has three digits.
const BarVariant &BarVariant::kanbanCheck() {
    // dataCheck false hides the data check group, and position9999 false stops 9999 being taken
    // past the 999 limit.
    static const BarVariant v{
        .program = u"KanbanCheck1300"_qs, .targets = Targets::Kanban, .userDefChars = kAllChars, .digitLimit = 999, .dataCheck = false,
        .positionLimit = 999, .position9999 = false, .lengthLimit = 999, .confirmStartsEnabled = false,
        .commaCaption = u"カンマ区切り"_qs, .separatorMissing = u"区切り記号入力してください。"_qs,
        .inputPositionMissing = u"入力データ選択の先頭を入力してください。"_qs,
        .inputLengthMissing = u"入力データ選択の桁数を入力してください。"_qs,
        .deleteMissing = u"削除文字を入力してください。"_qs};
    return v;
}

// Positions and lengths have two digits in the program's string.
const BarVariant &BarVariant::dateCheck() {
    // digitLimit stays 0, so this record has no digit range.
    static const BarVariant v{
        .program = u"DateCheck1300"_qs, .targets = Targets::DataClass, .bookShown = false, .userDefChars = kMatchingChars, .matchingRows = true,
        .positionLimit = 99, .position9999 = false, .lengthLimit = 99, .deleteFlag = true,
        .commaCaption = u"カンマ( , )区切り"_qs, .separatorMissing = u"指定区切り記号を入力してください。"_qs,
        .deleteMissing = u"照合データから削除する文字を入力してください。"_qs};
    return v;
}

// formatApart stores the separator in BSpChar with BFmt X; digitLimit stays 0, so there is no
// digit range.
const BarVariant &BarVariant::pickCheck() {
    static const BarVariant v{
        .program = u"PickCheck1300"_qs, .userDefChars = kAllChars, .positionLimit = 3500, .lengthLimit = 99,
        .formatApart = true, .confirmStartsEnabled = false,
        .commaCaption = u"カンマ区切り"_qs, .separatorMissing = u"区切り記号入力してください。"_qs,
        .inputPositionMissing = u"入力データ選択位置を入力してください。"_qs,
        .inputLengthMissing = u"入力データ選択桁数を入力してください。"_qs,
        .deleteMissing = u"削除文字を入力してください。"_qs};
    return v;
}

// For DataMatch, the code 'b' gives Single, '2' gives DataClass, and 'M' or 'C' gives Counted. For
// Kanban, 'K' shows the double-read panel and leaves the format list free. Any other code, such as
// 'D', fixes the format list instead.
BarTarget BarTarget::of(const BarVariant &variant, QChar code) {
    switch (variant.targets) {
    case BarVariant::Targets::Plain: return {};
    case BarVariant::Targets::DataClass: return {Rows::DataClass};
    case BarVariant::Targets::Kanban:
        return code == u'K' ? BarTarget{Rows::Input, true, false} : BarTarget{Rows::Input, false, true};
    case BarVariant::Targets::DataMatch:
        if (code == u'M' || code == u'C')
            return {Rows::Counted};
        return {code >= u'a' && code <= u'c' ? Rows::Single : Rows::DataClass};
    }
    // The Plain result for any targets value that no case handles.
    return {};
}

namespace bardat {

bool isSeparator(QChar c) {
    // Searches the 28 characters of kSeparators. A null character, which a default-constructed
    // BSpChar holds, gives false.
    return !c.isNull() && QStringView(kSeparators).contains(c);
}

} // namespace bardat
