/*
 * Maps the barcode reading record onto the reading dialog's control values and back. GetBar turns
 * a TBarDat into control texts and list indexes. view derives from the chosen type and ticked
 * boxes which groups are shown. checkBarCode runs the shared barform checks on a single-row form
 * built from the controls. SetBar writes the controls into the record. The type list's indexes map
 * to letters through kTypeLetters, whose order matches barTypeCaptions and differs from the order
 * of bardat::kTypes.
 */
#include "addins/ScanMatch1300/scanbarform.h"

#include <algorithm>

namespace scanmatch {

namespace {

// Index i here is entry i of barTypeCaptions; the letters are the same fifteen that bardat::kTypes
// accepts.
constexpr char16_t kTypeLetters[] = u"AgIHNMLKRQGXYZV";
// Index 0 is "指定なし" ('n'); 1-4 are 'a'-'d'.
constexpr char16_t kStartStop[] = u"nabcd";
// Indexes 0-4 of the format list; a given separator uses barform's separate kFormatSeparator
// index.
constexpr char16_t kFormats[] = u"NKSTC";
constexpr int kSeparatorFormat = barform::kFormatSeparator;

// Text that is not a whole number, such as empty text, yields the fallback.
int numberOr(const QString &text, int fallback) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : fallback;
}

int startStopIndex(QChar c) {
    // A character not in the list gives indexOf -1, which becomes 0, "指定なし".
    return std::max<int>(0, int(QStringView(kStartStop).indexOf(c)));
}

// The format as stored: "N" while the type shows no format list.
int effectiveFormat(const BarCodeInput &in, const BarCodeView &v) {
    return v.format ? in.format : 0;
}

// Only row 0 of the shared form is filled, matching the single-row target checkBarCode passes.
barform::TBarForm sharedForm(const BarCodeInput &in) {
    const BarCodeView v = view(in);
    barform::TBarForm f;
    f.bars.checked[symbology::Jan] = true;   // the type list always holds a choice
    f.maxDigits = in.maxDigits;
    f.minDigits = in.minDigits;
    f.format = effectiveFormat(in, v);
    f.separator = in.separator;
    f.datChk = in.datChk;
    f.chkMode = in.chkMode;
    f.chkDNo = in.chkDNo;
    f.chkTop = in.chkTop;
    f.chkStr = in.chkStr;
    f.top[0] = in.top;
    f.len[0] = in.len;
    f.no[0] = in.no;
    f.delChk = in.delChk;
    f.delChar = in.delChar;
    return f;
}

} // namespace

QStringList barTypeCaptions() {
    return {u"JAN"_qs, u"GTIN"_qs, u"ITF"_qs, u"STF"_qs, u"NW7"_qs, u"Code39"_qs, u"Code93"_qs,
            u"Code128/GS1-128"_qs, u"GS1 DataBar"_qs, u"QRｺｰﾄﾞ"_qs, u"iQRｺｰﾄﾞ"_qs, u"Maxi Code"_qs,
            u"PDF417"_qs, u"Data Matrix"_qs, u"Composite"_qs};
}

QChar barTypeLetter(int index) {
    const QStringView letters(kTypeLetters);
    // An index outside the list falls back to 'A', JAN.
    return index >= 0 && index < letters.size() ? letters[index] : letters[0];
}

const BarVariant &barVariant() {
    static const BarVariant v{.program = u"ScanMatch1300"_qs, .digitLimit = bardat::kDigitLimit,
                              .matchingRows = true, .positionLimit = bardat::kDigitLimit,
                              .lengthLimit = bardat::kDigitLimit, .deleteFlag = true,
                              .commaCaption = u"カンマ( , )区切り"_qs,
                              .separatorMissing = u"指定区切り記号を入力してください。"_qs,
                              .deleteMissing = u"データから削除する文字を入力してください。"_qs};
    return v;
}

BarCodeInput GetBar(const TBarDat &b) {
    BarCodeInput in;
    // An unknown letter shows as index 0, JAN.
    in.type = std::max<int>(0, int(QStringView(kTypeLetters).indexOf(b.BarType)));
    in.maxDigits = QString::number(std::clamp(b.BMax, 1, bardat::kDigitLimit));
    in.minDigits = QString::number(std::clamp(b.BMin, 1, bardat::kDigitLimit));
    const int letter = int(QStringView(kFormats).indexOf(b.BFmt));
    // Letters other than the five formats become the separator format only if they are accepted
    // separators; anything else shows as fixed length. When no separator applies, the separator
    // box starts with "*".
    const bool separator = letter < 0 && bardat::acceptedFormat(b.BFmt);
    in.format = letter >= 0 ? letter : separator ? kSeparatorFormat : 0;
    in.separator = separator ? QString(b.BFmt) : u"*"_qs;
    in.cdChk = b.BCDChk;
    in.delCD = b.BDelCD;
    in.start = startStopIndex(b.BStartChk);
    in.stop = startStopIndex(b.BStopChk);
    in.delST = b.BDelSChar;
    in.datChk = b.BChkMode > 0;
    // Stored mode 1 maps to list entry 0 and 2 maps to 1; larger modes are read as 2.
    in.chkMode = in.datChk ? std::min(b.BChkMode, 2) - 1 : 0;
    in.chkDNo = QString::number(in.datChk ? std::clamp(b.BChkDNo, 1, 99) : 1);
    in.chkTop = QString::number(in.datChk ? std::max(1, b.BChkTop) : 1);
    in.chkStr = in.datChk ? b.BChkStr : QString();
    in.top = QString::number(std::max(1, b.DTop));
    in.len = QString::number(std::max(1, b.Dlen));
    // DTop feeds both the position and the data number, and the format decides which one is shown.
    // For example, DTop 150 gives top "150" and no "99".
    in.no = QString::number(std::clamp(b.DTop, 1, 99));
    in.delChk = b.DelChrFl;
    in.delChar = b.DelChrFl ? QString(b.DelChar) : QString();
    return in;
}

BarCodeView view(const BarCodeInput &in) {
    BarCodeView v;
    const QChar type = barTypeLetter(in.type);
    // JAN and GTIN show neither group. ITF, STF and NW7 show the check digit without a format.
    // Code39 shows both. Every other type shows the format only.
    const bool plain = type == u'A' || type == u'g';
    v.checkDigit = QStringView(u"IHMN").contains(type);
    v.nw7 = type == u'N';
    v.format = !plain && (!v.checkDigit || type == u'M');
    v.delCD = v.checkDigit && in.cdChk;
    v.separator = v.format && in.format == kSeparatorFormat;
    // Separated means the stored format is not fixed length; a type without a format list always
    // counts as fixed.
    const bool separated = effectiveFormat(in, v) != 0;
    v.check = in.datChk;
    v.checkNo = in.datChk && separated;
    v.byNumber = separated;
    v.delChar = in.delChk;
    return v;
}

std::optional<barform::BarProblem> checkBarCode(const BarCodeInput &in) {
    return barform::checkBarForm(barVariant(), BarTarget{BarTarget::Rows::Single}, sharedForm(in));
}

TBarDat SetBar(const BarCodeInput &in, const TBarDat &bar) {
    const BarCodeView v = view(in);
    TBarDat b = bar;
    b.BarType = barTypeLetter(in.type);
    // Empty texts give 3500 and 1. The numbers are not pulled into range here.
    b.BMax = numberOr(in.maxDigits, bardat::kDigitLimit);
    b.BMin = numberOr(in.minDigits, 1);
    b.BCDChk = in.cdChk;
    b.BDelCD = in.delCD;
    // The clamps keep a list index inside kStartStop.
    b.BStartChk = kStartStop[std::clamp(in.start, 0, 4)];
    b.BStopChk = kStartStop[std::clamp(in.stop, 0, 4)];
    b.BDelSChar = in.delST;
    const int format = effectiveFormat(in, v);
    // A separator format stores the first character typed, or 'N' when the box is empty. Other
    // formats are held to letters 0-4.
    b.BFmt = format == kSeparatorFormat ? (in.separator.isEmpty() ? u'N' : in.separator.front())
                                        : QChar(kFormats[std::clamp(format, 0, 4)]);
    // List entry 0 becomes mode 1, error when not equal; entry 1 becomes mode 2.
    b.BChkMode = in.datChk ? std::clamp(in.chkMode, 0, 1) + 1 : 0;
    b.BChkDNo = in.datChk ? numberOr(in.chkDNo, 1) : 1;
    b.BChkTop = in.datChk ? numberOr(in.chkTop, 1) : 1;
    b.BChkStr = in.datChk ? in.chkStr : QString();
    // A separated format stores the data number in DTop with length 1. For example, no "3" gives
    // DTop 3 and Dlen 1.
    if (format != 0) {
        b.DTop = numberOr(in.no, 1);
        b.Dlen = 1;
    } else {
        b.DTop = numberOr(in.top, 1);
        b.Dlen = numberOr(in.len, 1);
    }
    b.DelChrFl = in.delChk;
    // A deletion switched on with an empty box stores a blank.
    b.DelChar = in.delChk && !in.delChar.isEmpty() ? in.delChar.front() : u' ';
    return b;
}

} // namespace scanmatch
