/*
 * Checks a ScanMatch1300 parameter set in a fixed order: the items, the search key, the matching
 * data, both display times and, when on, the save settings. The first problem found is returned
 * with its field, row index and message, and pageOf maps that field to the page that holds it.
 * pageOf relies on the declaration order of CheckField.
 */
#include "addins/ScanMatch1300/checkdata.h"

namespace scanmatch {

namespace {

// Master key and display field numbers must fall within 1-36.
constexpr int kMaxFieldNo = 36;
// The most the summed lengths of the save fields may reach.
constexpr int kMaxTotalLength = 65535;

const QString kNameMissing = u"項目名を入力してください。"_qs;
const QString kMostMissing = u"入力最大桁数を入力してください。"_qs;
const QString kFewestMissing = u"入力最小桁数を入力してください。"_qs;
const QString kMostWrong = u"入力最大桁数を再入力してください。"_qs;
const QString kFewestWrong = u"入力最小桁数を再入力してください。"_qs;
const QString kMostBelowFewest = u"入力最大/最小桁数を再入力してください。"_qs;

std::optional<QString> checkBars(const BarSet &set) {
    // Only the alternatives the mode selects are checked, and never more than kAlternatives.
    for (int i = 0; i < set.mode && i < kAlternatives; ++i)
        if (auto problem = checkBarDat(set.alt[i]))
            return problem;
    return std::nullopt;
}

bool masterFails(const addin::TMstDat &m) {
    const auto outside = [](int n) { return n < 1 || n > kMaxFieldNo; };
    // A master with no file name never fails; with a file, a key field of 0 fails.
    return !m.FName.isEmpty() && (outside(m.KeyFld) || outside(m.DspFld));
}

const QString kMasterWrong = u"検索キーをs再設定してください。"_qs;

// The digits of an item or of the key: most and fewest against the display's limit.
std::optional<CheckProblem> checkDigits(const DigitLimits::Digits &d, int limit, bool mostZeroFails, CheckField most,
                                        CheckField fewest, int index) {
    // The checks run in this order: a missing most, a missing fewest, a bad most, a bad fewest,
    // then most below fewest, which is reported on the fewest field. With a limit of 20, a most of
    // "25" fails as wrong. Text that is not a number gives toInt() 0.
    if (d.most.isEmpty())
        return CheckProblem{most, index, kMostMissing};
    if (d.fewest.isEmpty())
        return CheckProblem{fewest, index, kFewestMissing};
    const int m = d.most.toInt(), f = d.fewest.toInt();
    if ((mostZeroFails && m == 0) || m > limit)
        return CheckProblem{most, index, kMostWrong};
    if (f > limit)
        return CheckProblem{fewest, index, kFewestWrong};
    if (m < f)
        return CheckProblem{fewest, index, kMostBelowFewest};
    return std::nullopt;
}

std::optional<CheckProblem> checkItem(const DataClassItem &item, int n) {
    if (item.name.isEmpty())
        return CheckProblem{CheckField::ItemName, n, kNameMissing};
    // An item that is not typed needs only its name.
    if (!typed(item))
        return std::nullopt;
    // Items use the limit for their width and refuse a most of 0. The key uses the standard limit
    // and allows 0.
    if (auto problem = checkDigits(item.digits, kMatchDigits.limit(item.wide), true, CheckField::ItemMost,
                                   CheckField::ItemFewest, n))
        return problem;
    if (item.barcode)
        if (auto text = checkBars(item.bars))
            return CheckProblem{CheckField::ItemBarcode, n, *text};
    if (masterFails(item.master))
        return CheckProblem{CheckField::ItemMaster, n, kMasterWrong};
    return std::nullopt;
}

std::optional<CheckProblem> checkKey(const SearchKey &k) {
    if (k.name.isEmpty())
        return CheckProblem{CheckField::KeyName, 0, kNameMissing};
    if (auto text = checkBars(k.bars))
        return CheckProblem{CheckField::KeyBarcode, 0, *text};
    if (auto problem = checkDigits(k.digits, kKeyDigits.standard, false, CheckField::KeyMost, CheckField::KeyFewest, 0))
        return problem;
    if (k.masterFile.isEmpty())
        return CheckProblem{CheckField::KeyMasterFile, 0, u"マスターファイル名を入力してください。"_qs};
    // Saved empty, the count would read back as 0 and offer no matching data to save.
    if (k.maxCmpCnt.isEmpty())
        return CheckProblem{CheckField::MaxCmpCnt, 0, u"最大照合数を入力してください。"_qs};
    return std::nullopt;
}

std::optional<CheckProblem> checkMatching(const MatchingData &m) {
    if (m.name.isEmpty())
        return CheckProblem{CheckField::MatchName, 0, kNameMissing};
    if (auto text = checkBars(m.bars))
        return CheckProblem{CheckField::MatchBarcode, 0, *text};
    if (masterFails(m.master))
        return CheckProblem{CheckField::MatchMaster, 0, kMasterWrong};
    return std::nullopt;
}

std::optional<CheckProblem> checkSave(const ScanMatchPara &p) {
    const SaveSettings &s = p.save;
    if (s.file.isEmpty())
        return CheckProblem{CheckField::SaveFile, 0, u"保存ファイル名を入力してください。"_qs};
    if (s.count.isEmpty())
        return CheckProblem{CheckField::SaveCount, 0, u"保存フィールド数を入力してください。"_qs};
    const SaveFieldList allowed = saveDef(p);
    qint64 total = 0;
    // The total is kept in qint64 so that summing many lengths cannot overflow an int. Every field
    // is checked for type, top and length before the total is.
    for (int n = 0; n < fieldCount(s); ++n) {
        const TSaveDat &f = s.fields[n];
        if (!allowed.allows(f.SDType))
            return CheckProblem{CheckField::SaveType, n, u"フィールド情報を入力してください。"_qs};
        if (f.SDTop <= 0)
            return CheckProblem{CheckField::SaveTop, n, u"フィールド情報を再設定してください。"_qs};
        if (f.SDLen <= 0)
            return CheckProblem{CheckField::SaveLen, n, u"フィールド情報を再設定してください。"_qs};
        total += f.SDLen;
    }
    // The total problem is reported on field 0.
    if (total > kMaxTotalLength)
        return CheckProblem{CheckField::SaveLen, 0, u"フィールド合計桁数を小さくしてください。"_qs};
    return std::nullopt;
}

} // namespace

int pageOf(CheckField field) {
    // Fields up to ItemMaster are on page 0, the rest up to NgTime on page 1, and everything after
    // on page 2.
    if (field <= CheckField::ItemMaster)
        return 0;
    return field <= CheckField::NgTime ? 1 : 2;
}

std::optional<CheckProblem> CheckData(const ScanMatchPara &p) {
    // Only the first itemCount items are checked, and never more than kItems.
    for (int n = 0; n < p.itemCount && n < kItems; ++n)
        if (auto problem = checkItem(p.items[n], n))
            return problem;
    if (auto problem = checkKey(p.key))
        return problem;
    if (auto problem = checkMatching(p.matching))
        return problem;
    if (p.okTime.isEmpty())
        return CheckProblem{CheckField::OkTime, 0, u"OK表示時間を入力してください。"_qs};
    if (p.ngTime.isEmpty())
        return CheckProblem{CheckField::NgTime, 0, u"NG表示時間を入力してください。"_qs};
    // Save settings are checked last, and only when saving is on.
    if (p.save.on)
        return checkSave(p);
    return std::nullopt;
}

} // namespace scanmatch
