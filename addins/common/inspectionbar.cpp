/*
 * Turns a TBarDat into the fixed-width barcode string of the two inspection programs, reads it
 * back, and checks it. GetBarDat appends the fields in a fixed order through ParaBuilder, and
 * SetBarDat reads the same fields at the matching byte positions: BarType at 1 for 20 bytes,
 * BarUser at 21 for 32, the two flags at 53 and 54, and the format at 55. In the picking form,
 * every field after the format sits shift(form) bytes further on. For the stock form, the digit
 * range is written by digitRange and read from bytes 105 to 112, after the string.
 */
#include "addins/common/inspectionbar.h"

#include "addins/common/parabuilder.h"
#include "addins/common/paraslot.h"
#include "common/para.h"
#include "common/sjis.h"

#include <algorithm>

namespace inspectionbar {

namespace {

// The format letters the picking form knows; 'N' at index 0 is the fallback for any other letter.
constexpr char16_t kApartLetters[] = u"NKSTCX";

// Bytes the picking form's separator moves the later fields on.
int shift(Form form) {
    return form == Form::PickCheck ? 1 : 0;
}

// The letter of the stock form: the format letter or the separator, one byte as it is; a letter
// that is no single byte stands for the fixed length, as the barcode dialog shows it.
QByteArray formatLetter(QChar letter) {
    const auto bytes = sjis::encode(QString(letter));
    // A letter that encodes to anything other than exactly one byte, or that is not printable
    // (such as a null QChar), is written as "N".
    return bytes && bytes->size() == 1 && letter.isPrint() ? *bytes : QByteArray("N");
}

QByteArray apartFormat(const TBarDat &bar) {
    // indexOf gives -1 for an unknown letter, which max turns into index 0, that is 'N'.
    const int index = std::max<int>(0, int(QStringView(kApartLetters).indexOf(bar.BFmt)));
    const QChar letter(kApartLetters[index]);
    const bool given = letter == u'X' && bardat::isSeparator(bar.BSpChar);
    // The second byte is always written: it holds the separator only for 'X' with a valid
    // separator, and a space otherwise.
    return formatLetter(letter) + (given ? formatLetter(bar.BSpChar) : QByteArray(" "));
}

QChar charAt(QByteArrayView s, int pos) {
    const QString text = paraslot::charsAt(s, pos, 1);
    // A position beyond the text reads as a space; since the flags read below count as off only
    // for '0', a short string reads them as on.
    return text.isEmpty() ? QChar(u' ') : text.front();
}

} // namespace

int length(Form form) {
    return 104 + shift(form);
}

std::optional<QByteArray> GetBarDat(Form form, const TBarDat &bar) {
    const auto delChar = sjis::encode(bar.DelChar);
    if (!delChar)
        return std::nullopt;
    // A delimiter longer than 3 bytes is dropped: count 0 and an empty 3-byte slot. For example,
    // "-/" counts 2.
    const int delCount = delChar->size() <= 3 ? int(delChar->size()) : 0;
    // The slot widths add up to length(form): 20+32+2+1+1+2+4+32+4+2+1+3 = 104, and the picking
    // form's two-byte format makes 105. Each number is clamped to what its slot holds, so BChkTop
    // 12000 is written as 9999.
    return ParaBuilder()
        .add(PutParaStr(bar.BarType, 20))
        .add(PutParaStr(bar.BarUser, 32))
        .add(QByteArray(bar.BGTIN ? "1" : "0") + (bar.BDelCD ? "1" : "0"))
        .add(form == Form::PickCheck ? apartFormat(bar) : formatLetter(bar.BFmt))
        .add(PutParaInt(std::clamp(bar.BChkMode, 0, 2), 1))
        .add(PutParaInt(std::clamp(bar.BChkDNo, 0, 99), 2))
        .add(PutParaInt(std::clamp(bar.BChkTop, 0, 9999), 4))
        .add(PutParaStr(bar.BChkStr, 32))
        .add(PutParaInt(std::clamp(bar.DTop[0], 0, 9999), 4))
        .add(PutParaInt(std::clamp(bar.DLen[0], 0, 99), 2))
        .add(PutParaInt(delCount, 1))
        .add(PutParaStr(delCount ? bar.DelChar : QString(), 3))
        .result();
}

std::optional<QByteArray> digitRange(const TBarDat &bar) {
    // 4 + 4 bytes, which is kDigitRangeLength.
    const auto max = PutParaInt(std::clamp(bar.BMax, 0, 9999), 4);
    const auto min = PutParaInt(std::clamp(bar.BMin, 0, 9999), 4);
    if (!max || !min)
        return std::nullopt;
    return *max + *min;
}

TBarDat SetBarDat(Form form, QByteArrayView s, TBarDat bar) {
    const int d = shift(form);
    bar.BarType = paraslot::textAt(s, 1, 20);
    bar.BarUser = paraslot::textAt(s, 21, 32);
    bar.BGTIN = charAt(s, 53) != u'0';
    bar.BDelCD = charAt(s, 54) != u'0';
    const QChar letter = charAt(s, 55);
    if (form == Form::PickCheck) {
        const bool known = QStringView(kApartLetters).contains(letter);
        // In the picking form, an unknown letter becomes 'N', and the byte at 56 counts as the
        // separator only under 'X'.
        bar.BFmt = known ? letter : QChar(u'N');
        bar.BSpChar = bar.BFmt == u'X' ? charAt(s, 56) : QChar();
    } else {
        // The stock form keeps the letter exactly as read.
        bar.BFmt = letter;
    }
    bar.BChkMode = std::clamp(GetParaInt(s, 56 + d, 1, 0), 0, 2);
    // When the mode is 0, the check number, top and string stay as the bar passed in had them.
    if (bar.BChkMode != 0) {
        const int number = GetParaInt(s, 57 + d, 2, 1);
        bar.BChkDNo = number < 0 ? 1 : number;
        const int top = GetParaInt(s, 59 + d, 4, 1);
        // A negative reading becomes 1, and top is capped at kDigitLimit, so 4000 reads as 3500.
        bar.BChkTop = top < 0 ? 1 : std::min(top, kDigitLimit);
        bar.BChkStr = paraslot::textAt(s, 63 + d, 32);
    }
    bar.DTop[0] = std::max(GetParaInt(s, 95 + d, 4, 1), 0);
    bar.DLen[0] = std::max(GetParaInt(s, 99 + d, 2, 1), 0);
    const int n = GetParaInt(s, 101 + d, 1, 0);
    // A count outside 1 to 3 means no delimiter at all.
    bar.DelChar = n >= 1 && n <= 3 ? paraslot::charsAt(s, 102 + d, n) : QString();
    if (form == Form::StockIO) {
        const int max = GetParaInt(s, 105, 4, 0);
        const int min = GetParaInt(s, 109, 4, 0);
        // A BMax that is 0 or less, or above 3500, becomes 3500. BMin 0 or less becomes 1 and is
        // then held at or below BMax; for example, max 100 with min 200 gives BMin 100.
        bar.BMax = max <= 0 || max > kDigitLimit ? kDigitLimit : max;
        bar.BMin = std::min(min <= 0 ? 1 : std::min(min, kDigitLimit), bar.BMax);
    }
    return bar;
}

std::optional<QString> CheckBarDat(Form form, const TBarDat &bar) {
    if (bar.BarType.isEmpty() && bar.BarUser.isEmpty())
        return u"読取バーコードを設定してください。"_qs;
    if (bar.BChkMode > 0 && (bar.BChkTop <= 0 || bar.BChkTop > kDigitLimit || bar.BChkStr.isEmpty()))
        return u"読取ﾊﾞｰｺｰﾄﾞのﾃﾞｰﾀﾁｪｯｸを再設定してください。"_qs;
    const int top = bar.DTop[0];
    // Only the stock form's 'N' format checks the data selection. Top must be at least 1 and at
    // most 3500, with 9999 also allowed, so 4000 is refused and 9999 passes; a DLen above 3500 is
    // refused as well.
    if (form == Form::StockIO && bar.BFmt == u'N'
        && (top <= 0 || (top > kDigitLimit && top != 9999) || bar.DLen[0] > kDigitLimit))
        return u"読取ﾊﾞｰｺｰﾄﾞのﾃﾞｰﾀ選択を再設定してください。"_qs;
    return std::nullopt;
}

} // namespace inspectionbar
