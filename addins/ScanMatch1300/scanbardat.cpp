/*
 * Converts one barcode reading alternative between its record and the 45-byte parameter string,
 * and turns the record into the condition dialog's summary and the save node's fault message.
 * GetBarDat writes the slots in order through a ParaBuilder. SetBarDat reads the same slots by
 * 1-based position and pulls each value into range, so a short or damaged string still yields a
 * usable record. checkBarDat tests a record against the same limits, with an extra limit for
 * separated formats.
 */
#include "addins/ScanMatch1300/scanbardat.h"

#include "addins/ScanMatch1300/parafields.h"
#include "addins/common/paraslot.h"
#include "common/addin/bardat.h"
#include "common/para.h"

#include <QList>

#include <algorithm>
#include <utility>

namespace scanmatch {

namespace bardat {

bool acceptedType(QChar letter) {
    return QStringView(kTypes).contains(letter);
}

bool acceptedFormat(QChar letter) {
    // Accepted are the five format letters and any character that ::bardat::isSeparator recognises
    // as a separator.
    return QStringView(u"NKSTC").contains(letter) || ::bardat::isSeparator(letter);
}

bool separated(QChar format) {
    // Every format except 'N' selects its data by data number rather than by position and length.
    return format != u'N';
}

} // namespace bardat

namespace {

const char *flag(bool on) {
    return on ? "1" : "0";
}

std::optional<QByteArray> letter(QChar c) {
    // One character in a one-byte slot; nothing comes back when PutParaStr refuses it.
    return PutParaStr(QStringView(&c, 1), 1);
}

// "1" and the character, or "0 " when none is deleted.
std::optional<QByteArray> deletion(const TBarDat &b) {
    // Fills bytes 44-45: the flag, then the character or a blank.
    if (!b.DelChrFl)
        return QByteArray("0 ");
    const auto c = letter(b.DelChar);
    return c ? std::optional<QByteArray>("1" + *c) : std::nullopt;
}

// A blank slot (an alternative never written) holds no option.
bool flagAt(QByteArrayView s, int pos) {
    // pos is 1-based, so a string shorter than pos reads as off. For example, a 12-byte string
    // gives false for position 13. Any byte other than '0' or a blank counts as on.
    return pos <= s.size() && s[pos - 1] != '0' && s[pos - 1] != ' ';
}

} // namespace

std::optional<QByteArray> GetBarDat(const TBarDat &b) {
    ParaBuilder f;
    // Byte layout: type 1, max 2-5, min 6-9, a fixed "0" at 10 that SetBarDat never reads, start
    // 11, stop 12, flags 13-15, format 16, mode 17, check data number 18-19, check position 20-23,
    // check text 24-35, data top 36-39, length 40-43, deletion 44-45.
    f << letter(b.BarType) << PutParaInt(b.BMax, 4) << PutParaInt(b.BMin, 4) << "0" << letter(b.BStartChk)
      << letter(b.BStopChk) << flag(b.BDelSChar) << flag(b.BCDChk) << flag(b.BDelCD) << letter(b.BFmt)
      << PutParaInt(b.BChkMode, 1) << PutParaInt(b.BChkDNo, 2) << PutParaInt(b.BChkTop, 4)
      << PutParaStr(b.BChkStr, bardat::kChkStrBytes) << PutParaInt(b.DTop, 4) << PutParaInt(b.Dlen, 4) << deletion(b);
    return f.result();
}

TBarDat SetBarDat(QByteArrayView s) {
    using bardat::kDigitLimit;
    TBarDat b;
    b.BarType = paraChar(s, 1, u'A');
    if (!bardat::acceptedType(b.BarType))
        b.BarType = u'A';
    // The maximum is settled first so that the minimum can then be held below it.
    const int most = GetParaInt(s, 2, 4, 0);
    b.BMin = std::clamp(GetParaInt(s, 6, 4, 0), 1, kDigitLimit);
    // A maximum outside 1-3500 becomes 3500. For example, 0 or 4000 both give 3500. Then a minimum
    // of 50 with a maximum of 20 becomes 20.
    b.BMax = most < 1 || most > kDigitLimit ? kDigitLimit : most;
    b.BMin = std::min(b.BMin, b.BMax);
    // A missing byte keeps the record's default start and stop character 'a'.
    b.BStartChk = paraChar(s, 11, b.BStartChk);
    b.BStopChk = paraChar(s, 12, b.BStopChk);
    b.BDelSChar = flagAt(s, 13);
    b.BCDChk = flagAt(s, 14);
    b.BDelCD = flagAt(s, 15);
    b.BFmt = paraChar(s, 16, u'N');
    if (!bardat::acceptedFormat(b.BFmt))
        b.BFmt = u'N';
    b.BChkMode = std::clamp(GetParaInt(s, 17, 1, 0), 0, 2);
    // With no data check, the check's number, position and text keep their defaults 1, 1 and
    // empty.
    if (b.BChkMode != 0) {
        b.BChkDNo = std::max(1, GetParaInt(s, 18, 2, 1));   // a sign has no place in the slot
        const int top = GetParaInt(s, 20, 4, 1);
        // A position past 3500 is pulled to 3500 unless it is kAppended. For example, 5000 becomes
        // 3500 while 9999 stays. Values below 1 are left as read.
        b.BChkTop = top > kDigitLimit && top != bardat::kAppended ? kDigitLimit : top;
        b.BChkStr = paraslot::textAt(s, 24, bardat::kChkStrBytes);
    }
    b.DTop = GetParaInt(s, 36, 4, 1);
    b.Dlen = GetParaInt(s, 40, 4, 1);
    // s[43] is byte 44; only '1' turns the deletion on.
    b.DelChrFl = s.size() >= 44 && s[43] == '1';
    // The character at byte 45 is ignored unless the flag is on.
    b.DelChar = b.DelChrFl ? paraChar(s, 45, u' ') : u' ';
    return b;
}

QString barTypeName(QChar letter) {
    // Only these letters get their own name; any other letter falls through to "JAN/UPC".
    static const QList<std::pair<QChar, QString>> names = {
        {u'A', u"JAN"_qs},   {u'g', u"GTIN"_qs},     {u'I', u"ITF"_qs},         {u'H', u"STF"_qs},
        {u'N', u"NW7"_qs},   {u'M', u"Code39"_qs},   {u'L', u"Code93"_qs},      {u'K', u"Code128"_qs},
        {u'R', u"GS1 DataBar"_qs}, {u'Q', u"QR"_qs}, {u'G', u"iQR"_qs},         {u'X', u"MaxiCode"_qs},
        {u'Y', u"PDF417"_qs}, {u'Z', u"DataMatrix"_qs}, {u'V', u"Compsite"_qs},
    };
    for (const auto &[l, name] : names)
        if (l == letter)
            return name;
    return u"JAN/UPC"_qs;
}

QString barSummary(const TBarDat &b) {
    const QString deletion = b.DelChrFl ? u"指定文字 \""_qs + b.DelChar + u"\" 削除"_qs : u"指定文字を削除しない"_qs;
    return u"バーコード : "_qs + barTypeName(b.BarType) + u"    読取最大 "_qs + QString::number(b.BMax)
        + u"桁  最小 "_qs + QString::number(b.BMin) + u"桁\n"_qs + u"データ選択 "_qs + QString::number(b.DTop)
        + u"桁目から "_qs + QString::number(b.Dlen) + u"桁\n"_qs + deletion;
}

std::optional<QString> checkBarDat(const TBarDat &b) {
    using bardat::kDigitLimit;
    // A valid position is 1-3500 or kAppended.
    const auto positionOutside = [](int n) { return (n < 1 || n > kDigitLimit) && n != bardat::kAppended; };
    if (!bardat::acceptedType(b.BarType))
        return u"読取バーコードを設定してください。"_qs;
    if (!bardat::acceptedFormat(b.BFmt))
        return u"読取バーコードの区切り文字を再設定してください。"_qs;
    // An active data check also fails when its text is empty.
    if (b.BChkMode != 0 && (b.BChkTop == 0 || positionOutside(b.BChkTop) || b.BChkStr.isEmpty()))
        return u"読取ﾊﾞｰｺｰﾄﾞのﾃﾞｰﾀﾁｪｯｸを再設定してください。"_qs;
    if (positionOutside(b.DTop) || b.Dlen < 1 || b.Dlen > kDigitLimit)
        return u"読取ﾊﾞｰｺｰﾄﾞのﾃﾞｰﾀ選択を再設定してください。"_qs;
    // A separated format reads DTop as a data number limited to 1-99. So 9999 passes the position
    // test above but fails here.
    if (bardat::separated(b.BFmt) && (b.DTop < 1 || b.DTop > 99))
        return u"データNoを再設定してください。"_qs;
    return std::nullopt;
}

} // namespace scanmatch
