/*
 * Converts the result file settings to and from the save string, and keeps each field within its
 * code's rule. The string is a 10-byte head followed by one 10-byte group per field. The head
 * holds a two-digit count and the condition letter, then padding. Each group holds a two-character
 * code, then a position and a length of four digits each. normalised and editable look a code up
 * in the allowed list the page supplies.
 */
#include "addins/ScanMatch1300/savedat.h"

#include "addins/ScanMatch1300/parafields.h"
#include "addins/ScanMatch1300/scanbardat.h"
#include "common/para.h"

#include <algorithm>

namespace scanmatch {

namespace {

constexpr char kConditions[] = "ONW";
constexpr int kHeadLength = 10;
constexpr int kGroupLength = 10;
constexpr int kStringLength = 500;
constexpr int kHtNoLength = 8;
const QByteArray kHtNo = "# ";

} // namespace

// A letter outside O, N, W counts as index 0. conditionLetter falls back to 'O' for an index
// outside 0-2, so a round trip always ends on one of the three letters.
int conditionIndex(char condition) {
    const char *at = std::find(kConditions, kConditions + 3, condition);
    return at == kConditions + 3 ? 0 : int(at - kConditions);
}

char conditionLetter(int index) {
    return index >= 0 && index < 3 ? kConditions[index] : 'O';
}

int fieldCount(const SaveSettings &save) {
    // A count that is not a number reads as 0; "40" gives 36.
    return std::clamp(save.count.toInt(), 0, kMaxSaveFields);
}

TSaveDat normalised(const SaveFieldList &allowed, const TSaveDat &field) {
    using bardat::kDigitLimit;
    const int index = allowed.indexOf(field.SDType);
    if (index < 0)
        return field;
    const SaveFieldKind &kind = allowed.at(index);
    TSaveDat out = field;
    // A code that fixes both position and length takes them outright, whatever was typed.
    if (kind.position > 0 && kind.length > 0) {
        out.SDTop = kind.position;
        out.SDLen = kind.length;
    } else if (field.SDType == kHtNo) {
        out.SDTop = 1;
        out.SDLen = std::min(out.SDLen, kHtNoLength);
    } else {
        // Position 9999 is kept as it is, and its length is capped only at the limit. Otherwise,
        // with the limit of 3500, position 3000 with length 1000 becomes length 501, ending on
        // 3500.
        if (out.SDTop != bardat::kAppended)
            out.SDTop = std::clamp(out.SDTop, 1, kDigitLimit);
        out.SDLen = std::min(out.SDLen, kDigitLimit);
        if (out.SDTop != bardat::kAppended)
            out.SDLen = std::min(out.SDLen, kDigitLimit - out.SDTop + 1);
    }
    return out;
}

SaveEditable editable(const SaveFieldList &allowed, const QByteArray &code) {
    const int index = allowed.indexOf(code);
    if (index < 0)
        return {};
    const SaveFieldKind &kind = allowed.at(index);
    // An edit is open only where the code fixes no value; a code not in the list leaves both open.
    return {kind.position == 0, kind.length == 0};
}

std::optional<QByteArray> GetSaveStr(const SaveSettings &save) {
    const int count = fieldCount(save);
    // The condition is written as a one-character string, always one of O, N, W.
    const char condition[] = {conditionLetter(conditionIndex(save.condition)), 0};
    ParaBuilder f;
    f << PutParaInt(count, 2) << condition;
    f.padTo(kHeadLength);
    for (int i = 0; i < count; ++i) {
        const TSaveDat &field = save.fields[i];
        f << PutParaStr(QString::fromLatin1(field.SDType), 2) << PutParaInt(field.SDTop, 4) << PutParaInt(field.SDLen, 4);
    }
    const auto all = f.result();
    if (!all)
        return std::nullopt;
    // Anything past 500 bytes is cut. After the head, 49 groups fit, more than the 36 fields
    // allowed.
    return all->left(kStringLength);
}

void SetSaveStr(QByteArrayView s, SaveSettings &save) {
    // Only whole groups count: a 35-byte string has (35-10)/10 = 2 groups.
    const int groups = std::max<int>(0, int(s.size()) - kHeadLength) / kGroupLength;
    const char condition = s.size() >= 3 ? s[2] : 'O';
    save.condition = conditionLetter(conditionIndex(condition));
    // A string without a group, an empty one included, gives one field: KK at position 1, length
    // 20. The other fields keep what save held.
    if (groups == 0) {
        save.count = u"1"_qs;
        save.fields[0] = {"KK", 1, 20};
        return;
    }
    // The stored count is at least 1 and limited by 36 and by the groups present: a count of 40
    // with 3 groups gives 3.
    const int count = std::min({std::max(1, GetParaInt(s, 1, 2, 1)), kMaxSaveFields, groups});
    save.count = QString::number(count);
    for (int i = 0; i < count; ++i) {
        const int at = kHeadLength + i * kGroupLength;
        save.fields[i] = {s.sliced(at, 2).toByteArray(), GetParaInt(s, at + 3, 4, 1), GetParaInt(s, at + 7, 4, 1)};
    }
}

} // namespace scanmatch
