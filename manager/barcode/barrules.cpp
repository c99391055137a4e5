/*
 * Implements the barcode dialog's rules without widgets. BarPlace finds the edited item in its job
 * and derives the comparison and target lists from it. GetBar turns the item into form contents,
 * and SetBar maps list entries back to stored codes and indices through those same lists. view,
 * the change functions and the key filters serve the editing, and checkForm validates on confirm.
 * Split targets are stored as absolute item indices but held in the form relative to the edited
 * item.
 */
#include "manager/barcode/barrules.h"

#include "common/sjis.h"
#include "common/wholenumber.h"

#include <algorithm>

namespace barrules {

namespace {

// Upper bound of the read digit counts; it is also the value stored for a maximum that does not
// parse.
constexpr int kMaxDigitsLimit = 3500;

// True only when the text parses as a whole number within low to high inclusive.
bool within(const QString &text, int low, int high) {
    const auto v = wholenumber::parse(text);
    return v && *v >= low && *v <= high;
}

bool separated(int format) {
    return format >= Comma && format <= CR;
}

QString number(int v) {
    return QString::number(v);
}

} // namespace

QStringList formatCaptions() {
    return {QStringLiteral("固定長"),       QStringLiteral("カンマ( , )区切り"), QStringLiteral("コロン( : )区切り"),
            QStringLiteral("セミコロン( ; )区切り"), QStringLiteral("スペース区切り"), QStringLiteral("タブ記号区切り"),
            QStringLiteral("CR記号区切り"),  QStringLiteral("ＡＩコード")};
}

QStringList ngCaptions() {
    return {QStringLiteral("＜＞ 比較データ"), QStringLiteral(" ＝  比較データ"), QStringLiteral(" ＜  比較データ"),
            QStringLiteral("＜＝ 比較データ"), QStringLiteral("＞＝  比較データ"), QStringLiteral(" ＞   比較データ")};
}

// ---- The place ----

BarPlace::BarPlace(TGyData &job, bool group, int index) : job_(job), group_(group), index_(index) {}

BarPlace::BarPlace(TGyData &job, const TKoSelect &shown)
    : BarPlace(job, shown.TmpGrFlg, shown.TmpGrFlg ? shown.TmpGrNo : shown.TmpDaNo) {}

TKoData &BarPlace::item() const {
    return group_ ? job_.GrKoDa[index_] : job_.DaKoDa[index_];
}

QList<TComparison> BarPlace::comparisons() const {
    QList<TComparison> list{{QStringLiteral("指定文字列"), '0'},
                            {QStringLiteral("指定数値"), '1'},
                            {QStringLiteral("比較日付設定"), '2'},
                            {QStringLiteral("ｼｽﾃﾑ日付"), '3'}};
    // A job of mode 6 has no group items, whatever its slots still hold.
    const int groups = job_.GyMode == GyBarInfo ? 0 : std::clamp(group_ ? index_ : job_.GrCount, 0, kMaxKo);
    // Group items get codes from 'A' and data items from 'a', by position. A group item lists only
    // the groups before it, while a data item lists all GrCount groups. For example, data item 2
    // of a job with 3 groups lists the four fixed entries, then A, B, C, a and b.
    for (int j = 0; j < groups; ++j)
        list.append({job_.GrKoDa[j].KName, char('A' + j)});
    if (!group_)
        for (int j = 0; j < std::min(index_, kMaxKo); ++j)
            list.append({job_.DaKoDa[j].KName, char('a' + j)});
    return list;
}

QStringList BarPlace::targets() const {
    // Runs from the edited item's own index up to the count, capped at kMaxKo, so entry 0 is the
    // item itself; an index at or past the count gives an empty list.
    const int count = std::min(group_ ? job_.GrCount : job_.DaCount, kMaxKo);
    const auto &items = group_ ? job_.GrKoDa : job_.DaKoDa;
    QStringList names;
    for (int k = index_; k < count; ++k)
        names.append(items[k].KName);
    return names;
}

// ---- Filling and writing back ----

TBarForm GetBar(const BarPlace &place) {
    const TKoData &k = place.item();
    // Highest entry of the target list, 0 when the list is empty; it bounds the count and the
    // target entries below.
    const int lastEntry = std::max<int>(int(place.targets().size()) - 1, 0);
    TBarForm f;
    f.bars = symbology::read(k.KBar);
    f.userDef = k.KBarUser;
    f.maxDigits = number(k.KBMax);
    f.minDigits = number(k.KBMin);
    f.gtin = k.KBGTIN;
    // The box shows as checked only while CheckBarCD allows it for the chosen symbologies and at
    // least one of the four stored drop flags is set.
    f.delCD = symbology::CheckBarCD(f.bars) && (k.KBItfDelCD || k.KBStfDelCD || k.KBNW7DelCD || k.KBC39DelCD);
    f.format = std::clamp(k.KBFmt, 0, FormatCount - 1);
    f.datChk = k.KBDatChk;
    f.chkDNo = number(k.KBChkDNo);
    f.chkAi = k.KBChkAi;
    f.chkTop = number(k.KBChkTop);
    f.chkLen = number(k.KBChkLen);
    const QList<TComparison> cmp = place.comparisons();
    const auto found = std::find_if(cmp.begin(), cmp.end(), [&k](const TComparison &c) { return c.code == k.KBCmpID; });
    // A stored code that is not in the current list falls back to entry 0, "指定文字列".
    f.comparison = found == cmp.end() ? 0 : int(found - cmp.begin());
    // The stored value is brought in only for the text and number comparisons; with any other
    // comparison chkStr stays empty.
    if (k.KBCmpID == '0' || k.KBCmpID == '1')
        f.chkStr = k.KBChkStr;
    f.ngMode = std::clamp(k.KBChkNgMd, 0, int(ngCaptions().size()) - 1);
    f.split = k.FWDatChk;
    // Stale when the stored count exceeds the entries available, e.g. FWCount 4 with lastEntry 2:
    // the count becomes -1 rather than being clamped to 3.
    f.staleCount = k.FWDatChk && k.FWCount > lastEntry + 1;
    // The count list is offset by one, so FWCount 1 is entry 0.
    f.count = f.staleCount ? -1 : std::clamp(k.FWCount - 1, 0, lastEntry);
    for (int i = 0; i < kMaxKo; ++i) {
        if (k.FWDatChk && i < k.FWCount) {
            // Subtracting the edited index turns the stored absolute target into a list entry;
            // part 0 must target the item itself, entry 0.
            const int entry = k.FWDstKo[i] - place.index();
            f.staleTarget[i] = entry < 0 || entry > lastEntry || (i == 0 && entry != 0);
            f.target[i] = f.staleTarget[i] ? -1 : entry;
            f.top[i] = number(k.FWTop[i]);
            f.length[i] = number(k.FWLength[i]);
            f.datNo[i] = number(k.FWDatNo[i]);
            f.aiCd[i] = k.FWAiCd[i];
        } else {
            // An unused part defaults to the i-th following item, capped at lastEntry; part 0, and
            // any part whose absolute index would pass kMaxKo - 1, defaults to entry 0.
            f.target[i] = i == 0 || place.index() + i > kMaxKo - 1 ? 0 : std::min(i, lastEntry);
            f.top[i] = f.length[i] = f.datNo[i] = QStringLiteral("1");
        }
    }
    return f;
}

std::array<bool, 4> dropFlags(const TBarForm &form) {
    using namespace symbology;
    // A flag is set only when the drop box is checked and CheckBarCD allows it, and the
    // symbology's box and its with-check-digit option are also set.
    const bool on = form.delCD && CheckBarCD(form.bars);
    auto flag = [&](Box b) { return on && form.bars.checked[b] && form.bars.withCD[b]; };
    return {flag(Itf), flag(Stf), flag(NW7), flag(Code39)};
}

void SetBar(const TBarForm &f, const BarPlace &place) {
    TKoData &k = place.item();
    k.KBar = symbology::compose(f.bars);
    k.KBarUser = f.userDef;
    // Text that does not parse stores a fallback: 3500 for the maximum and 1 for the other
    // numbers.
    k.KBMax = wholenumber::parseOr(f.maxDigits, kMaxDigitsLimit);
    k.KBMin = wholenumber::parseOr(f.minDigits, 1);
    k.KBGTIN = f.gtin;
    const auto drop = dropFlags(f);
    k.KBItfDelCD = drop[0];
    k.KBStfDelCD = drop[1];
    k.KBNW7DelCD = drop[2];
    k.KBC39DelCD = drop[3];
    k.KBFmt = f.format;
    k.KBDatChk = f.datChk;
    k.KBChkDNo = wholenumber::parseOr(f.chkDNo, 1);
    k.KBChkTop = wholenumber::parseOr(f.chkTop, 1);
    k.KBChkLen = wholenumber::parseOr(f.chkLen, 1);
    k.KBChkAi = f.chkAi;
    const QList<TComparison> cmp = place.comparisons();
    // A comparison entry outside the list, such as -1, stores '0', the given-text code.
    k.KBCmpID = f.comparison >= 0 && f.comparison < cmp.size() ? cmp[f.comparison].code : '0';
    // A number is stored in its plain form ("007" becomes "7"), or as typed when it is not one;
    // comparisons other than text and number store an empty string.
    if (k.KBCmpID == '1')
        k.KBChkStr = givenNumberText(f.chkStr).value_or(f.chkStr);
    else
        k.KBChkStr = k.KBCmpID == '0' ? f.chkStr : QString();
    k.KBChkNgMd = f.ngMode;
    k.FWDatChk = f.split;
    // Entry -1 (no count chosen) stores no parts; entry n stores n + 1 parts.
    k.FWCount = f.count < 0 ? 0 : f.count + 1;
    for (int i = 0; i < kMaxKo; ++i) {
        const bool used = i < k.FWCount;
        // A used part turns its relative entry back into an absolute index, and an unchosen -1
        // counts as the item itself; unused parts are reset to 0, to 1s and to an empty AI code.
        k.FWDstKo[i] = used ? std::max(f.target[i], 0) + place.index() : 0;
        k.FWTop[i] = used ? wholenumber::parseOr(f.top[i], 1) : 1;
        k.FWLength[i] = used ? wholenumber::parseOr(f.length[i], 1) : 1;
        k.FWDatNo[i] = used ? wholenumber::parseOr(f.datNo[i], 1) : 1;
        k.FWAiCd[i] = used ? f.aiCd[i] : QString();
    }
}

// ---- What the dialog shows ----

TBarView view(const TBarForm &f) {
    TBarView v;
    v.group = symbology::view(f.bars);
    v.checkShown = f.datChk;
    v.checkNoShown = f.datChk && separated(f.format);
    v.checkAiShown = f.datChk && f.format == Ai;
    v.checkNoLabel = f.format == Fixed ? QString()
                     : f.format == Ai  ? QStringLiteral("ＡＩコード")
                                       : QStringLiteral("データＮｏ");
    v.positionAtLeft = f.format == Fixed;
    if (f.datChk)
        v.chkStrLimit = f.comparison == GivenText ? kChkStrBytes : f.comparison == GivenNumber ? kChkNumberBytes : 0;
    v.splitRow = f.format == Fixed ? SplitRow::Place : f.format == Ai ? SplitRow::AiCode : SplitRow::FieldNo;
    v.splitRows = f.split ? std::clamp(f.count + 1, 0, kMaxKo) : 0;
    return v;
}

// ---- Changes ----

void changeComparison(TBarForm &form, int entry) {
    form.comparison = entry;
    if (entry != GivenNumber)
        return;
    // The value is cut to 10 bytes first and then rewritten, e.g. "0012.50" becomes "12.5" and
    // "abc" becomes empty.
    const QString cut = sjis::cutText(form.chkStr, kChkNumberBytes);
    form.chkStr = cut.isEmpty() ? cut : givenNumberText(cut).value_or(QString());
}

void changeSplit(TBarForm &form, bool on) {
    form.split = on;
    // Switching the split off keeps the chosen count, so switching it on again restores that
    // count.
    if (on && form.count < 0)
        form.count = 0;
}

QString zeroEmptied(const QString &text) {
    return text == u"0" ? QString() : text;
}

bool positionDigitAllowed(const QString &text, QChar digit, const QString &maxDigits) {
    const auto proposed = wholenumber::parse(text + digit);
    if (!proposed)
        return false;
    // 99, 999 and 9999 pass whatever the maximum is: with maximum "20", typing 9 after "9" gives
    // 99 and is allowed, while 21 is refused.
    if (*proposed == 99 || *proposed == 999 || *proposed == 9999)
        return true;
    return *proposed <= wholenumber::parseOr(maxDigits, kMaxDigitsLimit);
}

bool numberKeyAllowed(const QString &text, int caret, QChar key) {
    static const QString keys = QStringLiteral("0123456789.-");
    if (!keys.contains(key))
        return false;
    const bool negative = text.startsWith(u'-');
    if (negative && caret == 0)
        return false;   // nothing in front of a leading "-"
    if (key == u'-')
        return caret == 0 && !text.contains(u'-');
    if (key == u'.')
        return caret > (negative ? 1 : 0) && !text.contains(u'.');
    // A leading zero stands only before a point.
    const int units = negative ? 1 : 0;
    // A zero at the first digit position is refused when a digit follows it, e.g. 0 in front of
    // "5" is refused, while 0 in front of ".5" is allowed.
    if (key == u'0' && caret == units && text.size() > units && text.at(units) != u'.')
        return false;
    // A digit right after a leading zero is refused, e.g. "0" with the caret at its end refuses
    // '5'; a point there was already handled above.
    if (caret == units + 1 && text.size() > units && text.at(units) == u'0')
        return false;
    return true;
}

bool aiKeyAllowed(const QString &text, QChar key) {
    // QChar::isDigit alone would also accept digits of other scripts, so the key must also be
    // ASCII.
    return key.isDigit() && key.unicode() < 0x80 && text.size() < kAiDigits;
}

std::optional<QString> chkStrText(const QString &proposed, int comparison) {
    const qsizetype bytes = sjis::byteLength(proposed);
    if (bytes < 0)
        return std::nullopt;
    if (comparison == GivenNumber) {
        static const QString allowed = QStringLiteral("0123456789.-");
        const bool ok = std::all_of(proposed.cbegin(), proposed.cend(), [](QChar c) { return allowed.contains(c); });
        // Here the number is checked only for its characters and its 10-byte length; its form is
        // checked by givenNumberText on confirm.
        return ok && bytes <= kChkNumberBytes ? std::optional<QString>(proposed) : std::nullopt;
    }
    return bytes <= kChkStrBytes ? std::optional<QString>(proposed) : std::nullopt;
}

std::optional<QString> aiCodeText(const QString &proposed) {
    const bool digits = std::all_of(proposed.cbegin(), proposed.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits && proposed.size() <= kAiDigits ? std::optional<QString>(proposed) : std::nullopt;
}

std::optional<QString> decimalText(const QString &text) {
    QStringView t(text);
    const bool negative = t.startsWith(u'-');
    if (negative)
        t = t.mid(1);
    const qsizetype point = t.indexOf(u'.');
    QStringView units = point < 0 ? t : t.first(point);
    QStringView decimals = point < 0 ? QStringView() : t.mid(point + 1);
    auto digitsOnly = [](QStringView s) { return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }); };
    // Refuses text with no digit on either side of the point, such as "", "-" or ".", and any
    // other character, including a second point.
    if ((units.isEmpty() && decimals.isEmpty()) || !digitsOnly(units) || !digitsOnly(decimals))
        return std::nullopt;
    // At least one unit digit is kept, so "000" becomes "0"; ".5" has no units and becomes "0.5"
    // below.
    while (units.size() > 1 && units.front() == u'0')
        units = units.mid(1);
    while (!decimals.isEmpty() && decimals.back() == u'0')
        decimals.chop(1);
    QString out = units.isEmpty() ? QStringLiteral("0") : units.toString();
    if (!decimals.isEmpty())
        out += u'.' + decimals.toString();
    // The sign is dropped for zero, so "-0.00" gives "0".
    if (negative && out != u"0")
        out.prepend(u'-');
    return out;
}

std::optional<QString> givenNumberText(const QString &text) {
    const auto number = decimalText(text);
    // Characters equal bytes here because only ASCII digits, a point and a minus remain, e.g.
    // "-12345.6789" has 11 and is refused.
    return number && number->size() <= kChkNumberBytes ? number : std::nullopt;
}

// ---- Confirm ----

std::optional<TBarProblem> checkForm(const TBarForm &f, const AiTable &aiTable) {
    auto problem = [](const char16_t *text, BarField field, int part = 0) {
        return std::optional<TBarProblem>(TBarProblem{QString::fromUtf16(text), field, part});
    };
    // Only NotListed refuses a code; when the table is missing (NoTable), every code passes.
    auto notListed = [&aiTable](const QString &code) { return aiTable(code) == AiLookup::NotListed; };
    const QString bars = symbology::compose(f.bars);
    if (bars.isEmpty())
        return problem(u"読取バーコードを入力してください。", BarField::Symbologies);
    if (f.bars.user && f.userDef.isEmpty())
        return problem(u"ユーザー定義を入力してください。", BarField::UserDef);
    if (f.maxDigits.isEmpty())
        return problem(u"読取最大桁数を入力してください。", BarField::MaxDigits);
    if (f.minDigits.isEmpty())
        return problem(u"読取最小桁数を入力してください。", BarField::MinDigits);
    // Refused when the maximum is below the minimum or out of range. Text that does not parse
    // counts as 0 for the maximum and 9999 for the minimum, so the comparison fails. For example,
    // maximum "10" with minimum "20" is reported at the maximum field.
    if (wholenumber::parseOr(f.maxDigits, 0) < wholenumber::parseOr(f.minDigits, 9999) || !within(f.maxDigits, 1, kMaxDigitsLimit))
        return problem(u"読取最大/最小桁数を再入力してください。", BarField::MaxDigits);
    if (!within(f.minDigits, 1, kMaxDigitsLimit))
        return problem(u"読取最大/最小桁数を再入力してください。", BarField::MinDigits);
    if (f.datChk) {
        if (separated(f.format)) {
            if (f.chkDNo.isEmpty())
                return problem(u"バーコードデータチェックのデータＮｏを入力してください。", BarField::ChkDNo);
            if (!within(f.chkDNo, 1, 99))
                return problem(u"バーコードデータチェックのデータＮｏを再入力してください。", BarField::ChkDNo);
        }
        if (f.format == Ai) {
            if (f.chkAi.isEmpty())
                return problem(u"バーコードデータチェックのＡＩコードを入力してください。", BarField::ChkAi);
            if (notListed(f.chkAi))
                return TBarProblem{QStringLiteral("バーコードデータチェックのＡＩコード(%1)は登録されていません。").arg(f.chkAi),
                                   BarField::ChkAi};
        }
        if (f.chkTop.isEmpty())
            return problem(u"バーコードデータチェックのチェックデータ位置を入力してください。", BarField::ChkTop);
        if (!within(f.chkTop, 1, 9999))
            return problem(u"バーコードデータチェックのチェックデータ位置を再入力してください。", BarField::ChkTop);
        if (f.chkLen.isEmpty())
            return problem(u"バーコードデータチェックのチェックデータ桁数を入力してください。", BarField::ChkLen);
        if (!within(f.chkLen, 1, 60))
            return problem(u"バーコードデータチェックのチェックデータ桁数を再入力してください。", BarField::ChkLen);
        // A value is required only for the text and number comparisons, and a number must also
        // pass givenNumberText.
        if ((f.comparison == GivenText || f.comparison == GivenNumber) && f.chkStr.isEmpty())
            return problem(u"バーコードデータチェックの比較指定データを入力してください。", BarField::ChkStr);
        if (f.comparison == GivenNumber && !givenNumberText(f.chkStr))
            return problem(u"バーコードデータチェックの比較指定データを再入力してください。", BarField::ChkStr);
    }
    // An unchosen stale count asks for a choice; an unchosen count that is not stale ends the
    // checks, as a split switched off does.
    if (f.split && f.count < 0 && f.staleCount)
        return problem(u"振り分け数を選択してください。", BarField::Count);
    if (!f.split || f.count < 0)
        return std::nullopt;
    // Parts 0 to count are checked in order, capped at kMaxKo - 1, and the first failing part is
    // reported.
    for (int i = 0; i <= std::min(f.count, kMaxKo - 1); ++i) {
        // A stale target gets a message naming the part as index + 1; any other unchosen target
        // gets a plain message.
        if (f.target[i] < 0 && f.staleTarget[i])
            return TBarProblem{QStringLiteral("振り分け%1の振り分け先項目を選択してください。").arg(i + 1), BarField::Target, i};
        if (f.target[i] < 0)
            return problem(u"振り分け先項目を入力してください。", BarField::Target, i);
        // The rows checked follow the format: start and length for fixed length, the AI code for
        // format 7, and the field number for the separated formats.
        if (f.format == Fixed) {
            if (f.top[i].isEmpty())
                return problem(u"振り分けデータ先頭を入力してください。", BarField::Top, i);
            if (!within(f.top[i], 1, 9999))
                return problem(u"振り分けデータ先頭に1～3500を入力してください。", BarField::Top, i);
            if (f.length[i].isEmpty())
                return problem(u"振り分けデータ桁数を入力してください。", BarField::Length, i);
            if (!within(f.length[i], 1, kMaxDigitsLimit))
                return problem(u"振り分けデータ桁数に1～3500を入力してください。", BarField::Length, i);
        } else if (f.format == Ai) {
            if (f.aiCd[i].isEmpty())
                return problem(u"振り分けＡＩコードを入力してください。", BarField::AiCd, i);
            if (notListed(f.aiCd[i]))
                return TBarProblem{QStringLiteral("振り分けのＡＩコード(%1)は登録されていません。").arg(f.aiCd[i]),
                                   BarField::AiCd, i};
        } else {
            if (f.datNo[i].isEmpty())
                return problem(u"振り分けデータＮｏを入力してください。", BarField::DatNo, i);
            if (!within(f.datNo[i], 1, 99))
                return problem(u"振り分けデータＮｏを再入力してください。", BarField::DatNo, i);
        }
    }
    return std::nullopt;
}

} // namespace barrules
