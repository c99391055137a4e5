/*
 * Turns a barcode record into the values the dialog's controls hold and back, decides which
 * controls show, and runs the confirm checks, all steered by the program's BarVariant and the
 * opened BarTarget. GetBar fills a TBarForm from the record, clamping each number into what its
 * control can show. view derives visibility from that form, checkBarForm stops at the first
 * failing field in a fixed order, and SetBar writes the form back into the record. A form counts
 * as separated whenever its format is anything but fixed length, and its rows then carry a data
 * number instead of a position and a length. SetBFmt and GetBFmt convert the stored format letter
 * both ways.
 */
#include "addins/common/barform.h"

#include "common/wholenumber.h"

#include <algorithm>

namespace barform {

namespace {

// Index i is the letter stored for entry i of the format list, in formatCaptions' order; the sixth
// letter is stored only by a variant with formatApart, which keeps the separator itself in
// BSpChar.
constexpr char16_t kFormatLetters[] = u"NKSTCX";
constexpr int kLetterFormats = 5;   // "NKSTC"; the sixth is the separator

// A position as far as the variant's slot takes it.
int shownPosition(const BarVariant &v, int n) {
    // 9999 survives only for a variant that takes it; anything else lands in 1..positionLimit, so
    // 0 shows as 1 and a value above the limit shows as the limit.
    if (v.position9999 && n == 9999)
        return n;
    return std::clamp(n, 1, v.positionLimit);
}

int shownLength(const BarVariant &v, int n) {
    return std::clamp(n, 1, v.lengthLimit);
}

// Unlike shownPosition this does not clamp: 0 is not too far, only a value above the limit that is
// not an allowed 9999.
bool positionTooFar(const BarVariant &v, int n) {
    return n > v.positionLimit && !(v.position9999 && n == 9999);
}

// The Book symbology is dropped before composing when the variant does not show it, so a hidden
// Book choice is neither written by SetBar nor counted as a reading by checkBarForm.
QString composed(const BarVariant &v, const symbology::TChoice &bars) {
    symbology::TChoice shown = bars;
    if (!v.bookShown)
        shown.checked[symbology::Book] = false;
    return symbology::compose(shown);
}

// Every format entry from 1 to 5 counts as separated, not only the given separator.
bool separated(const TBarForm &f) {
    return f.format != 0;
}

// Only a Counted target has more than one row: count 2 gives 3 rows, and a count beyond the arrays
// is held to kBarRows rows.
int rowCount(const BarTarget &t, const TBarForm &f) {
    return t.rows == BarTarget::Rows::Counted ? std::clamp(f.count, 0, kBarRows - 1) + 1 : 1;
}

// Checks each shown row in turn and returns the first failure with its row index; a separated row
// needs only a data number below 100, a fixed row a position within the limit and a length within
// lengthLimit.
std::optional<BarProblem> checkRows(const BarVariant &v, const BarTarget &t, const TBarForm &f) {
    for (int i = 0; i < rowCount(t, f); ++i) {
        if (separated(f)) {
            if (f.no[i].isEmpty())
                return BarProblem{BarField::RowNo, i, u"データ選択Noを入力してください。"_qs};
            if (wholenumber::parseOr(f.no[i], 0) >= 100)
                return BarProblem{BarField::RowNo, i, u"データ選択NMoを再入力してください。"_qs};
            continue;
        }
        if (f.top[i].isEmpty())
            return BarProblem{BarField::RowTop, i, u"データ選択位置を入力してください。"_qs};
        if (positionTooFar(v, wholenumber::parseOr(f.top[i], 0)))
            return BarProblem{BarField::RowTop, i, u"データ選択位置を再入力してください。"_qs};
        if (f.len[i].isEmpty())
            return BarProblem{BarField::RowLen, i, u"データ選択桁数を入力してください。"_qs};
        if (wholenumber::parseOr(f.len[i], 0) > v.lengthLimit)
            return BarProblem{BarField::RowLen, i, u"データ選択桁数を再入力してください。"_qs};
    }
    return std::nullopt;
}

// Only row 0 is checked. A fixed row must hold a position above 0, and text that does not parse
// reads as 0 and is refused; its length is only required, not bounded.
std::optional<BarProblem> checkInput(const BarVariant &v, const TBarForm &f) {
    if (separated(f)) {
        if (f.no[0].isEmpty())
            return BarProblem{BarField::RowNo, 0, u"入力データ選択のデータＮｏを入力してください。"_qs};
        return std::nullopt;
    }
    if (f.top[0].isEmpty())
        return BarProblem{BarField::RowTop, 0, v.inputPositionMissing};
    if (f.len[0].isEmpty())
        return BarProblem{BarField::RowLen, 0, v.inputLengthMissing};
    if (wholenumber::parseOr(f.top[0], 0) <= 0)
        return BarProblem{BarField::RowTop, 0, u"読取ﾊﾞｰｺｰﾄﾞの入力ﾃﾞｰﾀ選択を再設定してください。"_qs};
    return std::nullopt;
}

} // namespace

// Six captions in the order of kFormatLetters; only the second comes from the variant.
QStringList formatCaptions(const BarVariant &variant) {
    return {u"固定長"_qs, variant.commaCaption, u"スペース区切り"_qs, u"タブ記号区切り"_qs, u"CR記号区切り"_qs,
            u"区切り記号指定"_qs};
}

QStringList checkModeCaptions() {
    return {u"一致しなかったら入力エラー"_qs, u"一致したら入力エラー"_qs};
}

// Counted and Single rows get a letter counted from the full-width Ａ: row 0 reads 照合データＡ, row 2
// 照合データＣ.
QString rowLabel(BarTarget::Rows rows, int row) {
    if (rows == BarTarget::Rows::DataClass)
        return u"データ選択"_qs;
    if (rows == BarTarget::Rows::Input)
        return u"入力データ選択"_qs;
    return u"照合データ"_qs + QChar(u'Ａ' + row);
}

QString rowGroupCaption(BarTarget::Rows rows) {
    return rows == BarTarget::Rows::Single || rows == BarTarget::Rows::Counted ? u"照合データ数"_qs : QString();
}

// With formatApart the letter is searched among all six and an unknown letter falls back to fixed
// length, the separator coming from BSpChar. Otherwise BFmt holds either one of the five letters
// or the separator character itself, and anything else yields fixed length with no separator.
Format SetBFmt(const BarVariant &variant, const TBarDat &bar) {
    const QStringView letters(kFormatLetters);
    if (variant.formatApart) {
        const int index = std::max<int>(0, int(letters.indexOf(bar.BFmt)));
        return {index, index == kFormatSeparator ? bar.BSpChar : QChar()};
    }
    const int index = int(letters.first(kLetterFormats).indexOf(bar.BFmt));
    if (index >= 0)
        return {index, QChar()};
    if (bardat::isSeparator(bar.BFmt))
        return {kFormatSeparator, bar.BFmt};
    return {};
}

// The reverse of SetBFmt. The index is clamped first, so an index outside 0..5 never reads past
// the letters; without formatApart BSpChar keeps its value.
void GetBFmt(const BarVariant &variant, const Format &format, TBarDat &bar) {
    const int index = std::clamp(format.index, 0, kFormatSeparator);
    if (variant.formatApart) {
        bar.BFmt = QChar(kFormatLetters[index]);
        bar.BSpChar = index == kFormatSeparator ? format.separator : QChar();
        return;
    }
    bar.BFmt = index == kFormatSeparator ? format.separator : QChar(kFormatLetters[index]);
}

TBarForm GetBar(const BarVariant &v, const BarTarget &t, const TBarDat &bar) {
    TBarForm f;
    f.bars = symbology::read(bar.BarType);
    if (!v.bookShown)
        f.bars.checked[symbology::Book] = false;
    f.userDef = bar.BarUser;
    if (v.digitLimit) {
        // Only for variants with a digit limit: a stored 0 shows as 1, a value above the limit as
        // the limit.
        f.maxDigits = QString::number(std::clamp(bar.BMax, 1, v.digitLimit));
        f.minDigits = QString::number(std::clamp(bar.BMin, 1, v.digitLimit));
    }
    f.gtin = bar.BGTIN;
    f.delCD = bar.BDelCD;
    // A fixed-format target shows fixed length whatever the record holds.
    const Format format = t.formatFixed ? Format{} : SetBFmt(v, bar);
    f.format = format.index;
    // A null separator is removed, so a missing one shows as an empty field that checkBarForm
    // refuses; with any other format the field shows *.
    f.separator = format.index == kFormatSeparator ? QString(format.separator).remove(QChar()) : u"*"_qs;

    f.datChk = v.dataCheck && bar.BChkMode > 0;
    // Stored mode 1 selects entry 0 of checkModeCaptions, mode 2 or above entry 1.
    f.chkMode = f.datChk ? std::min(bar.BChkMode, 2) - 1 : 0;
    f.chkDNo = f.datChk ? QString::number(std::clamp(bar.BChkDNo, 1, 99)) : u"1"_qs;
    f.chkTop = f.datChk ? QString::number(shownPosition(v, bar.BChkTop)) : u"1"_qs;
    f.chkStr = f.datChk ? bar.BChkStr : QString();

    if (t.doubleRead) {
        f.dblChk = bar.BDblChk;
        // The position and the data number both come from BDblTop, so whichever one the format
        // shows holds the stored value.
        f.dblTop = f.dblNo = QString::number(shownPosition(v, bar.BDblTop));
        f.dblLen = QString::number(shownLength(v, bar.BDblLen));
    }
    // DCN counts rows from 1, count from 0: DCN 3 gives count 2, and DCN 0 gives count 0 (one
    // row). Other targets keep 0.
    f.count = t.rows == BarTarget::Rows::Counted ? std::clamp(bar.DCN, 1, kBarRows) - 1 : 0;
    for (int i = 0; i < kBarRows; ++i) {
        f.top[i] = QString::number(shownPosition(v, bar.DTop[i]));
        // DTop serves both as a fixed row's position and a separated row's data number; each is
        // clamped on its own, so DTop 120 shows as data number 99.
        f.no[i] = QString::number(std::clamp(bar.DTop[i], 1, 99));
        f.len[i] = QString::number(shownLength(v, bar.DLen[i]));
    }
    // Variants with deleteFlag keep the on/off state in DelChrFl; for the others, stored
    // characters mean on.
    f.delChk = v.deleteFlag ? bar.DelChrFl : !bar.DelChar.isEmpty();
    f.delChar = bar.DelChar;
    return f;
}

TBarView view(const BarVariant &v, const BarTarget &t, const TBarForm &f) {
    TBarView w;
    w.separatorShown = f.format == kFormatSeparator;
    w.formatEnabled = !t.formatFixed;
    w.checkShown = v.dataCheck && f.datChk;
    w.checkNoShown = w.checkShown && separated(f);
    w.countShown = t.rows == BarTarget::Rows::Counted;
    w.rows = rowCount(t, f);
    w.rowsByNumber = separated(f);
    w.doubleReadShown = t.doubleRead;
    w.dblByNumber = separated(f);
    w.delCharShown = f.delChk;
    return w;
}

// Checks in the order below and returns only the first failure, with the control it belongs to.
std::optional<BarProblem> checkBarForm(const BarVariant &v, const BarTarget &t, const TBarForm &f) {
    // "ユーザー定義" without a definition reads nothing either.
    if (composed(v, f.bars).isEmpty() || (f.bars.user && f.userDef.isEmpty()))
        return BarProblem{BarField::Symbologies, 0, u"読取バーコードを入力してください。"_qs};
    if (v.digitLimit) {
        if (f.maxDigits.isEmpty())
            return BarProblem{BarField::MaxDigits, 0, u"読取最大桁数を入力してください。"_qs};
        if (f.minDigits.isEmpty())
            return BarProblem{BarField::MinDigits, 0, u"読取最小桁数を入力してください。"_qs};
        // Text that does not parse counts as 0 for the maximum and 9999 for the minimum, so either
        // fails: max 5 with min 8 fails, as does max abc with min 3.
        if (wholenumber::parseOr(f.maxDigits, 0) < wholenumber::parseOr(f.minDigits, 9999))
            return BarProblem{BarField::MaxDigits, 0, u"読取最大/最小桁数を再入力してください。"_qs};
    }
    if (f.format == kFormatSeparator && f.separator.isEmpty())
        return BarProblem{BarField::Separator, 0, v.separatorMissing};
    if (t.doubleRead && f.dblChk) {
        // With a separated format the data number stands where the position would.
        if (separated(f) ? f.dblNo.isEmpty() : f.dblTop.isEmpty())
            return BarProblem{separated(f) ? BarField::DblNo : BarField::DblTop, 0,
                              u"重複読取検査データの先頭を入力してください。"_qs};
        if (!separated(f) && f.dblLen.isEmpty())
            return BarProblem{BarField::DblLen, 0, u"重複読取検査データの桁数を入力してください。"_qs};
    }
    if (v.dataCheck && f.datChk) {
        if (separated(f) && f.chkDNo.isEmpty())
            return BarProblem{BarField::ChkDNo, 0, u"データチェックのデータＮｏを入力してください。"_qs};
        if (f.chkTop.isEmpty())
            return BarProblem{BarField::ChkTop, 0, u"データチェックのチェックデータ位置を入力してください。"_qs};
        // The position limit on the check data applies only to variants with matching rows.
        if (v.matchingRows && positionTooFar(v, wholenumber::parseOr(f.chkTop, 0)))
            return BarProblem{BarField::ChkTop, 0, u"データチェックのチェックデータ位置を再入力してください。"_qs};
        if (f.chkStr.isEmpty())
            return BarProblem{BarField::ChkStr, 0, u"チェックデータを入力してください。"_qs};
    }
    // Matching-row variants check every shown row, the others only the single input row.
    if (const auto problem = v.matchingRows ? checkRows(v, t, f) : checkInput(v, f))
        return problem;
    if (f.delChk && f.delChar.isEmpty())
        return BarProblem{BarField::DelChar, 0, v.deleteMissing};
    return std::nullopt;
}

// Writes only what the variant and the target let the dialog show; hidden fields keep their record
// values, and a fixed-format target always gets fixed length.
void SetBar(const BarVariant &v, const BarTarget &t, const TBarForm &f, TBarDat &bar) {
    bar.BarType = composed(v, f.bars);
    bar.BarUser = f.userDef;
    if (v.digitLimit) {
        bar.BMax = wholenumber::parseOr(f.maxDigits, v.digitLimit);
        bar.BMin = wholenumber::parseOr(f.minDigits, 1);
    }
    bar.BGTIN = f.gtin;
    bar.BDelCD = f.delCD;
    // Only the first character of the separator field is stored; an empty field passes a null
    // character.
    GetBFmt(v, {t.formatFixed ? 0 : f.format, f.separator.isEmpty() ? QChar() : f.separator.front()}, bar);

    if (v.dataCheck) {
        // Entry 0 is stored as mode 1 and entry 1 as mode 2; 0 is kept for the check being off, as
        // GetBar reads it.
        bar.BChkMode = f.datChk ? std::clamp(f.chkMode, 0, 1) + 1 : 0;
        bar.BChkDNo = f.datChk ? wholenumber::parseOr(f.chkDNo, 1) : 1;
        bar.BChkTop = f.datChk ? wholenumber::parseOr(f.chkTop, 1) : 1;
        bar.BChkStr = f.datChk ? f.chkStr : QString();
    }
    bar.BDblChk = t.doubleRead && f.dblChk;
    if (bar.BDblChk) {
        // A separated format stores the data number in BDblTop and the length 1.
        bar.BDblTop = wholenumber::parseOr(separated(f) ? f.dblNo : f.dblTop, 999);
        bar.BDblLen = separated(f) ? 1 : wholenumber::parseOr(f.dblLen, 999);
    }

    // The checks let no empty row pass; should one come, the one-row programs store position 0
    // and the longest length, the others 1 and 1.
    const int rows = v.matchingRows ? rowCount(t, f) : 1;
    const int missingTop = v.matchingRows ? 1 : 0;
    const int missingLen = v.matchingRows ? 1 : v.lengthLimit;
    // Only matching-row variants store the row count; entries past the written rows keep their old
    // DTop and DLen.
    if (v.matchingRows)
        bar.DCN = rows;
    for (int i = 0; i < rows; ++i) {
        // A separated row stores its data number in DTop and the length 1.
        bar.DTop[i] = wholenumber::parseOr(separated(f) ? f.no[i] : f.top[i], missingTop);
        bar.DLen[i] = separated(f) ? 1 : wholenumber::parseOr(f.len[i], missingLen);
    }

    if (v.deleteFlag) {
        bar.DelChrFl = f.delChk;
        bar.DelChar = f.delChar;
    } else {
        // Without deleteFlag an unchecked box clears the characters, because GetBar reads their
        // presence as the box's state.
        bar.DelChar = f.delChk ? f.delChar : QString();
    }
}

// Text that does not parse reads as 0, which positionTooFar does not refuse; only values above the
// limit other than an allowed 9999 are refused.
bool positionAllowed(const BarVariant &variant, const QString &proposed) {
    return !positionTooFar(variant, wholenumber::parseOr(proposed, 0));
}

} // namespace barform
