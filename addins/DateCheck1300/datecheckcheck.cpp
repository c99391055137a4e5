/*
 * Validates the date inspection settings in the order the pages are laid out and stops at the
 * first refusal, returning where it belongs so the window can point at that field. The data class
 * comes first, and its barcode is checked only when the data class uses one. The save rows are
 * checked only while saving is on.
 */
#include "addins/DateCheck1300/datecheckcheck.h"

#include "addins/DateCheck1300/datechecksave.h"

#include <algorithm>
#include <utility>

namespace datecheck {

std::optional<QString> CheckBarDat(const TBarDat &bar) {
    if (bar.BarType.isEmpty() && bar.BarUser.isEmpty())
        return u"読取バーコードを設定してください。"_qs;
    // A check mode above zero needs a start of 1 to 99 and a text, so BChkTop 100 or an empty
    // BChkStr is refused.
    if (bar.BChkMode > 0 && (bar.BChkTop <= 0 || bar.BChkTop >= 100 || bar.BChkStr.isEmpty()))
        return u"読取ﾊﾞｰｺｰﾄﾞのﾃﾞｰﾀﾁｪｯｸを再設定してください。"_qs;
    return std::nullopt;
}

std::optional<Problem> CheckData(const Settings &s, const AiTable &table) {
    using Where = Problem::Where;
    const std::optional<QString> barProblem = s.dataClass.barcode ? CheckBarDat(s.dataClassBar) : std::nullopt;
    if (const auto p = dataclass::check(s.dataClass, dataclass::kDigits, dataclass::plainMessages(), barProblem))
        return Problem{Where::DataClass, p->field, 0, p->text};
    if (s.setDate) {
        const QString missing = u"設定日付を入力してください。"_qs;
        // The year must have two characters, so "7" is refused, while the month and day only need
        // to be non-empty.
        if (s.year.size() < 2)
            return Problem{Where::Year, {}, 0, missing};
        if (s.month.isEmpty())
            return Problem{Where::Month, {}, 0, missing};
        if (s.day.isEmpty())
            return Problem{Where::Day, {}, 0, missing};
    }
    if (!s.userBar && std::none_of(s.bars.begin(), s.bars.end(), [](bool on) { return on; }))
        return Problem{Where::Symbologies, {}, 0, u"読取バーコードを設定してください。"_qs};
    if (s.userBar && s.userDef.isEmpty())
        return Problem{Where::UserDef, {}, 0, u"ユーザー定義バーコードを設定してください。"_qs};
    if (!s.saving)
        return std::nullopt;
    if (s.saveFile.isEmpty())
        return Problem{Where::SaveFile, {}, 0, u"保存ファイル名を入力してください。"_qs};
    bool counted = false;
    // Only the first fieldCount rows are checked, with the count clamped to 1 ... kSaveFields;
    // rows past it are not looked at.
    for (int i = 0; i < std::clamp(s.fieldCount, 1, kSaveFields); ++i) {
        const TSaveDat &f = s.fields[i];
        if (f.SDType == u'A' && f.SDAI.isEmpty())
            return Problem{Where::RowAi, {}, i, u"AIコードを入力してください。"_qs};
        if (f.SDType == u'A' && !table.knows(f.SDAI))
            return Problem{Where::RowAi, {}, i, u"AIコードを再設定してください。"_qs};
        if (lengthTyped(f.SDType) && f.SDLen < 0)
            return Problem{Where::RowLength, {}, i, u"保存桁数を入力してください。"_qs};
        if (lengthTyped(f.SDType) && f.SDLen == 0)
            return Problem{Where::RowLength, {}, i, u"保存桁数を再入力してください。"_qs};
        // std::exchange returns the previous flag, so the first "T" row sets it and a second is
        // refused: rows T, H, T fail at row index 2.
        if (f.SDType == u'T' && std::exchange(counted, true))
            return Problem{Where::RowType, {}, i, u"検査数の設定は１つにしてください。"_qs};
    }
    return std::nullopt;
}

} // namespace datecheck
