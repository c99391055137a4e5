/*
 * Checks the kanban inspection settings in the order the window shows them and returns only the
 * first refusal: CheckBarDat gives a message for one barcode setting, and CheckData wraps each
 * message in a Problem naming the page and field that show it.
 */
#include "addins/KanbanCheck1300/kanbancheck.h"

namespace kanban {

std::optional<QString> CheckBarDat(const TBarDat &bar) {
    if (bar.BarType.isEmpty())
        return u"読取バーコードを設定してください。"_qs;
    if (bar.BarType == u"u"_qs && bar.BarUser.isEmpty())
        return u"バーコード読取のユーザー定義を設定してください。"_qs;
    // The tests run in a fixed order and the first failing one decides the message; for example
    // BMax 10 with BMin 12 passes both positive tests and stops at the max–min comparison.
    if (bar.BMax <= 0)
        return u"ﾊﾞｰｺｰﾄﾞ読取桁数最大を設定してください。"_qs;
    if (bar.BMin <= 0)
        return u"ﾊﾞｰｺｰﾄﾞ読取桁数最小を設定してください。"_qs;
    if (bar.BMax < bar.BMin)
        return u"ﾊﾞｰｺｰﾄﾞ読取桁数最大最小を再設定してください。"_qs;
    if (bar.BFmt.isNull())
        return u"ﾊﾞｰｺｰﾄﾞ読取ﾃﾞｰﾀﾌｫｰﾏｯﾄを再設定してください。"_qs;
    if (bar.BDblChk && bar.BDblTop <= 0)
        return u"重複読取検査データの先頭を設定してください。"_qs;
    if (bar.BDblChk && bar.BDblLen <= 0)
        return u"重複読取検査データの桁数を設定してください。"_qs;
    // Only the first data selection slot is tested.
    if (bar.DTop[0] <= 0)
        return u"読取ﾊﾞｰｺｰﾄﾞのﾃﾞｰﾀ選択の先頭を再設定してください。"_qs;
    if (bar.DLen[0] <= 0)
        return u"読取ﾊﾞｰｺｰﾄﾞのﾃﾞｰﾀ選択の桁数を再設定してください。"_qs;
    return std::nullopt;
}

std::optional<Problem> CheckData(const Settings &s) {
    using Where = Problem::Where;
    // The data class barcode is tested only when the data class is read by barcode; its message
    // goes to dataclass::check together with the data class's own tests.
    const std::optional<QString> barProblem = s.dataClass.barcode ? CheckBarDat(s.dataClassBar) : std::nullopt;
    if (const auto p = dataclass::check(s.dataClass, dataclass::kDigits, dataclass::prefixedMessages(), barProblem))
        return Problem{Where::DataClass, p->field, {}, p->text};
    for (int i = 0; i < kNoteFields; ++i) {
        const NoteFieldLayout &f = noteField(NoteField(i));
        // Page fields are skipped unless "複数ページ" is on.
        if (f.paged && !s.pages)
            continue;
        // toInt gives 0 for an empty or non-numeric text, so such a field is refused like a typed
        // 0.
        if (s.note[i].toInt() <= 0)
            return Problem{Where::Note, {}, NoteField(i), f.missing};
    }
    if (const auto p = CheckBarDat(s.partBar))
        return Problem{Where::PartBarcode, {}, {}, *p};
    if (s.sending && s.sendFile.isEmpty())
        return Problem{Where::SendFile, {}, {}, u"送信ファイル名を入力してください。"_qs};
    return std::nullopt;
}

} // namespace kanban
