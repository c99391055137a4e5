/*
 * Turns a data class item's page input into the head bytes of its parameter group, reads such a
 * head back, and checks the page input. head and readHead share one byte order: name slot, type
 * letter, display flag, two digits of most, two digits of fewest, barcode flag. readHead corrects
 * stored digits into the range the page can show. check runs its refusals in a fixed order and
 * returns only the first, worded from whichever Messages set the caller passes.
 */
#include "addins/common/dataclass.h"

#include "addins/common/paraslot.h"
#include "common/para.h"

#include <algorithm>

namespace dataclass {

namespace {

// An edit's number; 0 for an empty or unparsable text, as the checks count it.
int number(const QString &text) {
    // toInt fails on empty or non-numeric text, and the 0 returned for it falls under check's "<=
    // 0" refusals, so an empty edit reads as "not entered".
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 0;
}

} // namespace

std::optional<QByteArray> head(const DataClassInput &in, const DataTypeList &types, NameSlot slot) {
    // Any value that does not fit its slot makes the whole head nothing, so a partial head is
    // never returned.
    const auto name = PutParaStr(in.name, slot.width);
    const auto most = PutParaNum(in.most, 2);
    const auto fewest = PutParaNum(in.fewest, 2);
    if (!name || !most || !fewest)
        return std::nullopt;
    // With the default 20-byte slot the type letter lands at offset 20, the display at 21, most at
    // 22–23, fewest at 24–25 and barcode at 26; readHead counts the same offsets from typeAt.
    return *name + QByteArray(1, char(types.GetDaType(in.type).unicode())) + (in.wide ? "1" : "0") + *most + *fewest
        + (in.barcode ? "1" : "0");
}

void readHead(QByteArrayView para, int at, const DataTypeList &types, const DigitLimits &limits, DataClassInput &out,
              NameSlot slot) {
    // Later positions follow the written width even when slot.read asks for fewer name bytes.
    const int typeAt = at + slot.width;
    out.name = paraslot::textAt(para, at, slot.read);
    out.type = types.SetDaType(paraslot::byteAt(para, typeAt));
    out.wide = paraslot::isOne(para, typeAt + 1);
    const int top = limits.limit(out.wide);
    // Most is clamped first and fewest then into 1..most, so fewest never exceeds most; e.g. wide
    // under limits {80, 40}, stored 60 and 70 become 40 and 40.
    const int most = std::clamp(GetParaInt(para, typeAt + 2, 2, 1), 1, top);
    const int fewest = std::clamp(GetParaInt(para, typeAt + 4, 2, 1), 1, most);
    out.most = QString::number(most);
    out.fewest = QString::number(fewest);
    out.barcode = paraslot::isOne(para, typeAt + 6);
}

int digitLimit(const DataClassInput &in, const DigitLimits &limits) {
    return limits.limit(in.wide);
}

const Messages &prefixedMessages() {
    static const Messages m{u"データ区分項目名を入力してください。"_qs,
                            u"データ区分入力最大桁数を入力してください。"_qs,
                            u"データ区分入力最小桁数を入力してください。"_qs,
                            u"データ区分入力最大桁数を再入力してください。"_qs,
                            u"データ区分入力最小桁数を再入力してください。"_qs,
                            u"データ区分入力最大/最小桁数を再入力してください。"_qs,
                            u"データ区分マスターファイル名を入力してください。"_qs};
    return m;
}

const Messages &plainMessages() {
    static const Messages m{u"項目名を入力してください。"_qs,
                            u"入力最大桁数を入力してください。"_qs,
                            u"入力最小桁数を入力してください。"_qs,
                            u"入力最大桁数を再入力してください。"_qs,
                            u"入力最小桁数を再入力してください。"_qs,
                            u"入力最大/最小桁数を再入力してください。"_qs,
                            u"マスターファイル名を入力してください。"_qs};
    return m;
}

std::optional<Problem> check(const DataClassInput &in, const DigitLimits &limits, const Messages &m,
                             const std::optional<QString> &barcodeProblem) {
    // An unused item passes whatever its fields hold.
    if (!in.used)
        return std::nullopt;
    const int top = digitLimit(in, limits);
    const int most = number(in.most);
    const int fewest = number(in.fewest);
    if (in.name.isEmpty())
        return Problem{Field::Name, m.name};
    // The refusals run in order: name, missing most, missing fewest, most over the limit, fewest
    // over it, range, barcode, master file. Wide under {80, 40} with most "50" and fewest "" stops
    // at the fewest refusal before any limit check.
    if (most <= 0)
        return Problem{Field::Most, m.most};
    if (fewest <= 0)
        return Problem{Field::Fewest, m.fewest};
    if (most > top)
        return Problem{Field::Most, m.mostAgain};
    if (fewest > top)
        return Problem{Field::Fewest, m.fewestAgain};
    // E.g. most "3" with fewest "5" is reported on the fewest edit.
    if (most < fewest)
        return Problem{Field::Fewest, m.range};
    // The program's barcode verdict only counts when the barcode box is on.
    if (in.barcode && barcodeProblem)
        return Problem{Field::Barcode, *barcodeProblem};
    // The master file is required only with the master box on; the error box is not checked.
    if (in.master && in.masterFile.isEmpty())
        return Problem{Field::MasterFile, m.masterFile};
    return std::nullopt;
}

} // namespace dataclass
