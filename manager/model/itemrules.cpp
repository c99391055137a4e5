// The item editor's rules: the type table, the field handlers and the check of one item.
#include "manager/model/itemrules.h"

#include "common/sjis.h"

#include <QDate>
#include <algorithm>

namespace rules {

namespace {

// The widest width of the string types, and the largest maximum a type A item may hold, so its
// maximum and minimum entries take four digits.
constexpr int kStringLenMax = 3500;
// Also the largest maximum of any string type when the item is shown double width.
constexpr int kDigitsMax = 90;          // most digits of types B and C
// Caps the numeric maximum and minimum and the integer part of a signed value, so each fits a
// 32-bit int.
constexpr qint64 kIntMax = 2147483647;
constexpr int kSignedChars = 12;        // a signed value, sign and point included

// Relies on the order of DataTypeIndex: indices 0 to 2 are the string types and 6 to 9 the date
// and time types.
bool isStringType(int t) { return t >= KdString && t <= KdDigits; }
bool isDateTimeType(int t) { return t >= KdDateLong && t <= KdTime; }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Empty, or only a sign or a point: stored as "0" by the maximum and minimum fields.
bool isBlankNumber(const QString &s) {
    return s.isEmpty() || s == u"." || s == u"+" || s == u"-";
}

bool isSignOnly(const QString &s) {
    return s.isEmpty() || s == u"+" || s == u"-";
}

// The integer value of an optionally signed decimal text (anything from a point on ignored).
std::optional<qint64> integerOf(const QString &s) {
    // Example: "-12.5" gives "-12" and so -12; "" or "abc" fails the conversion and gives no
    // value.
    QString t = s.section(u'.', 0, 0);
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

qint64 integerOr0(const QString &s) {
    return integerOf(s).value_or(0);
}

// An optional sign, digits, at most one point; at most 12 characters.
bool isSignedText(const QString &s) {
    // The length is checked before the shape. The body may be empty, so "", "+" and "-" pass as
    // signed text and the callers treat them as blank.
    if (s.size() > kSignedChars)
        return false;
    // Example: "-1.2.3" is refused for its second point; "+.5" passes.
    const QString body = (s.startsWith(u'+') || s.startsWith(u'-')) ? s.mid(1) : s;
    return body.count(u'.') <= 1
        && std::all_of(body.cbegin(), body.cend(), [](QChar c) { return isDigit(c) || c == u'.'; });
}

// The value of a signed decimal text; at most 12 characters, so a double orders them exactly.
std::optional<double> decimalOf(const QString &s) {
    // Blank, sign-only and point-only texts give no value, unlike isSignedText, which passes them.
    if (!isSignedText(s))
        return std::nullopt;
    QString t = s;
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    if (t.isEmpty() || t == u"-" || t == u".")
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

bool isNegative(const QString &s) {
    // "-0", "-0.0" and a bare "-" are not negative, since their value is 0 or none.
    return s.startsWith(u'-') && decimalOf(s).value_or(0) != 0;
}

// Digits only, at most `max` of them.
bool isDigitsText(const QString &s, int max) {
    // An empty text passes, having no non-digit and no more than max characters.
    return s.size() <= max && std::all_of(s.cbegin(), s.cend(), isDigit);
}

int digitCount(const QString &s) {
    return int(std::count_if(s.cbegin(), s.cend(), isDigit));
}

int decimalDigits(qint64 n) {
    // Example: 3500 gives 4, which is how many digits a width entry accepts.
    return int(QString::number(n).size());
}

// Example: 4 gives 9999. Callers pass only small counts, so the int does not overflow.
int allNines(int digits) {
    int v = 0;
    for (int i = 0; i < digits; ++i)
        v = v * 10 + 9;
    return v;
}

// Digits kept from a text: before any point, signs and others dropped, the rightmost `keep`.
qint64 rightmostDigits(const QString &s, int keep) {
    // Example: "-1,234.5" with keep 4 keeps "1234"; an empty result converts to 0.
    QString digits;
    for (QChar c : s.section(u'.', 0, 0))
        if (isDigit(c))
            digits.append(c);
    return digits.right(keep).toLongLong();
}

// A signed value as type b keeps it: the sign ("+" when none) and the digits without leading
// zeros, within ±2147483647 and 12 characters.
QString signedForm(const QString &s) {
    // A sign that is not a leading "-" counts as "+", so "+5", "5" and "5-" all keep "+".
    const QChar sign = s.startsWith(u'-') ? u'-' : u'+';
    QString intPart, frac;
    bool point = false;
    // Only the first point counts; later points are dropped and the digits after them join the
    // fraction, so "1.2.3" becomes "+1.23".
    for (QChar c : s) {
        if (c == u'.' && !point)
            point = true;
        else if (isDigit(c))
            (point ? frac : intPart).append(c);
    }
    // Keeps the rightmost ten digits and caps them, dropping leading zeros: "-0099999999999"
    // becomes "-2147483647".
    if (!intPart.isEmpty())
        intPart = QString::number(std::min(intPart.right(10).toLongLong(), kIntMax));
    // An empty integer part leaves only the sign, so ".5" becomes "+.5".
    QString out = sign + intPart;
    if (point && !frac.isEmpty())
        out += u'.' + frac;
    // The cut to 12 characters can drop fraction digits but never the sign.
    return out.left(kSignedChars);
}

// The width's label in messages: kWidthSaved when the item's data is saved, kWidthPlain otherwise.
const QString kWidthSaved = QStringLiteral("データ保存桁数");
const QString kWidthPlain = QStringLiteral("データ桁数");

// Accept carries the text the field should show; Refuse and Revert carry none and may carry a
// message.
TVerdict accept(const QString &value) {
    return {Outcome::Accept, value, std::nullopt, false};
}

TVerdict refuse(std::optional<TRuleMsg> msg = std::nullopt) {
    return {Outcome::Refuse, QString(), std::move(msg), false};
}

TVerdict revert(std::optional<TRuleMsg> msg = std::nullopt) {
    return {Outcome::Revert, QString(), std::move(msg), false};
}

// The most digits (a, c) of the fixed initial value.
int numericDefDigits(const TKoData &it) {
    // Double width allows 7 digits for amounts and 8 for the other numeric types; single width
    // allows 10. A positive width narrows it: KDSize 1, KdAmount, KDLen 9 gives 7.
    const int cap = it.KDSize == 1 ? (it.KDType == KdAmount ? 7 : 8) : 10;
    return it.KDLen > 0 ? std::min(it.KDLen, cap) : cap;
}

// The most digits (b) of the fixed initial value.
int signedDefDigits(const TKoData &it) {
    // One character of the width is the sign. Example: KDLen 12 gives 11; KDLen 0 or 1 gives 1.
    return std::clamp(it.KDLen - 1, 1, kSignedChars - 1);
}

// The byte limit of the fixed initial value of the text types.
int defDatMaxBytes(const TKoData &it) {
    // The date and time limits equal their fixed widths from lenRange.
    switch (it.KDType) {
    case KdDateLong: return 10;
    case KdDateShort: return 8;
    case KdDateMonth:
    case KdTime: return 5;
    case KdUnsigned:
    case KdAmount: return numericDefDigits(it);
    case KdSigned: return kSignedChars;
    default: break;
    }
    // For the string types the limit is the smallest of kDefDatBytes, a positive KDLen and a
    // positive maximum. A maximum of 0 or none leaves the limit as it is.
    int limit = kDefDatBytes;
    if (it.KDLen > 0)
        limit = std::min(limit, it.KDLen);
    const qint64 max = integerOr0(it.KDMax);
    if (max > 0)
        limit = int(std::min<qint64>(limit, max));
    return limit;
}

// Whether a character may stand in the fixed initial value of the type.
bool defDatCharOk(int type, QChar c) {
    // KdString and KdSigned take the default branch, which allows any character from space up
    // except DEL. defDatOk checks signed values apart.
    switch (type) {
    case KdDigitsZero:
    case KdDigits:
    case KdUnsigned:
    case KdAmount: return isDigit(c);
    case KdDateLong:
    case KdDateShort:
    case KdDateMonth: return isDigit(c) || c == u'/';
    case KdTime: return isDigit(c) || c == u':';
    default: return c.unicode() >= 0x20 && c.unicode() != 0x7f;
    }
}

// A signed value is checked by shape and digit count, not bytes. Every other type is checked by
// its characters, then by its CP932 length, and a negative length is refused.
bool defDatOk(const TKoData &it, const QString &text) {
    if (it.KDType == KdSigned)
        return isSignedText(text) && digitCount(text) <= signedDefDigits(it);
    if (!std::all_of(text.cbegin(), text.cend(),
                     [&it](QChar c) { return defDatCharOk(it.KDType, c); }))
        return false;
    const qsizetype bytes = sjis::byteLength(text);
    return bytes >= 0 && bytes <= defDatMaxBytes(it);
}

// The fixed initial value fitted to the type: its characters, then its limit in whole characters.
QString fittedDefDat(const TKoData &it) {
    // Chopping from the right drops fraction digits first. Example: KDLen 4 allows 3 digits, so
    // "12345" becomes "+12345" and then "+123".
    if (it.KDType == KdSigned) {
        QString s = it.KDefDat.isEmpty() ? QString() : signedForm(it.KDefDat);
        while (digitCount(s) > signedDefDigits(it))
            s.chop(1);
        return sjis::cutText(s, kSignedChars);
    }
    QString s = it.KDefDat;
    if ((it.KDType == KdUnsigned || it.KDType == KdAmount) && s.startsWith(u'-'))
        s.remove(0, 1);
    // Characters the type does not allow are removed before the value is cut to its byte limit.
    s.removeIf([&it](QChar c) { return !defDatCharOk(it.KDType, c); });
    return sjis::cutText(s, defDatMaxBytes(it));
}

// The item within its type's rules.
void normalise(TKoData &it) {
    // Dates and times take their fixed width; other widths are clamped. Example: a double-width
    // KdAmount with KDLen 10 gets 7.
    const TLenRange r = lenRange(it.KDType, it.KDSize == 1);
    it.KDLen = r.fixed ? r.max : std::clamp(it.KDLen, r.min, r.max);
    switch (it.KDType) {
    case KdString:
    case KdDigitsZero:
    case KdDigits: {
        const bool digitsType = it.KDType != KdString;
        // The kept digits match the two-digit and four-digit entries that ChangeType sets for the
        // maximum and minimum.
        const int keep = digitsType ? 2 : 4;
        const qint64 top = digitsType ? kDigitsMax : kStringLenMax;
        // Example: a string item with KDMax "12345" and KDLen 100 keeps 2345, stays within 1 to
        // 3500, then is cut to 100.
        const qint64 max = std::min<qint64>(std::clamp<qint64>(rightmostDigits(it.KDMax, keep), 1, top),
                                            it.KDLen);
        it.KDMax = QString::number(max);
        // The minimum is capped only by the type's top, not by the maximum. ChkKoDa reports a
        // minimum above the maximum.
        it.KDMin = QString::number(std::min(rightmostDigits(it.KDMin, keep), top));
        break;
    }
    case KdUnsigned:
    case KdAmount:
        // The maximum is at least 1. The minimum keeps as many rightmost digits as the width
        // allows.
        it.KDMax = QString::number(std::clamp<qint64>(rightmostDigits(it.KDMax, 10), 1, kIntMax));
        it.KDMin = QString::number(std::min(rightmostDigits(it.KDMin, it.KDLen), kIntMax));
        break;
    case KdSigned:
        it.KDMax = signedForm(it.KDMax);
        it.KDMin = signedForm(it.KDMin);
        break;
    default:
        break;
    }
    // Kind '3', the system date or time, exists only for date and time types; any other letter or
    // pairing falls back to '0'.
    if (it.KDefType < '0' || it.KDefType > '3' || (it.KDefType == '3' && !isDateTimeType(it.KDType)))
        it.KDefType = '0';
    // Refitted last, because defDatMaxBytes reads the width and the maximum settled above.
    it.KDefDat = fittedDefDat(it);
}

NEditProps digitsProps(int digits, int maxValue) {
    NEditProps p;
    p.MaxDegits = digits;
    p.MaxValue = maxValue;
    p.MinValue = 0;
    return p;
}

NEditProps signedProps(int digits) {
    NEditProps p;
    p.CanNegative = true;
    p.CanDot = true;
    p.MaxDegits = digits;
    p.MaxValue = int(kIntMax);
    p.MinValue = -int(kIntMax);
    return p;
}

} // namespace

// Fixed widths belong to the date and time types. Double width narrows only the numeric types;
// string types keep 1 to 3500.
TLenRange lenRange(int kdType, bool doubleWidth) {
    switch (kdType) {
    case KdUnsigned: return {1, doubleWidth ? 8 : 10, false};
    case KdAmount: return {1, doubleWidth ? 7 : 10, false};
    case KdSigned: return {1, doubleWidth ? 8 : 12, false};
    case KdDateLong: return {10, 10, true};
    case KdDateShort: return {8, 8, true};
    case KdDateMonth:
    case KdTime: return {5, 5, true};
    default: return {1, kStringLenMax, false};
    }
}

bool isValidDateTime(int kdType, const QString &text) {
    // A part that is short or not all digits gives -1, which makes the QDate below invalid or
    // fails the range tests.
    auto field = [&text](int pos, int len) -> int {
        const QString part = text.mid(pos, len);
        return part.size() == len && isDigitsText(part, len) ? part.toInt() : -1;
    };
    auto at = [&text](int pos, QChar c) { return pos < text.size() && text.at(pos) == c; };
    switch (kdType) {
    case KdDateLong:
        return text.size() == 10 && at(4, u'/') && at(7, u'/')
            && QDate(field(0, 4), field(5, 2), field(8, 2)).isValid() && field(0, 4) > 0;
    case KdDateShort:
        // The two-digit year is read as 2000 plus its value, so every year from 00 to 99 is a
        // valid year.
        return text.size() == 8 && at(2, u'/') && at(5, u'/') && field(0, 2) >= 0
            && QDate(2000 + field(0, 2), field(3, 2), field(6, 2)).isValid();
    case KdDateMonth:
        // No year: the 29th of February is taken, as some year has it.
        return text.size() == 5 && at(2, u'/') && QDate(2000, field(0, 2), field(3, 2)).isValid();
    case KdTime:
        // Hours run 00 to 23 and minutes 00 to 59.
        return text.size() == 5 && at(2, u':') && field(0, 2) >= 0 && field(0, 2) < 24
            && field(3, 2) >= 0 && field(3, 2) < 60;
    default:
        return false;
    }
}

// ---- ItemRules ----

ItemRules::ItemRules(TGyData &job, bool group, int index)
    : job_(job), group_(group), index_(std::clamp(index, 0, kMaxKo - 1)) {}

TKoData &ItemRules::item() const {
    // A live reference into the job, so every change* method below writes straight into job_.
    return group_ ? job_.GrKoDa[index_] : job_.DaKoDa[index_];
}

QString ItemRules::widthName() const {
    return item().KDSaveFlg ? kWidthSaved : kWidthPlain;
}

TItemView ItemRules::ChangeType(bool displayOnly) {
    TKoData &stored = item();
    // With displayOnly the stored item is left as it is and only the view state is built.
    if (!displayOnly)
        normalise(stored);
    const TKoData &it = stored;
    const int t = it.KDType;
    const bool dbl = it.KDSize == 1;
    const bool mode6 = mode() == GyBarInfo;
    const bool firstData = !group_ && index_ == 0;

    TItemView v;
    // In GyBarInfo only the first data item's input method can be edited.
    v.inpModeEnabled = !mode6 || firstData;
    // Methods 2 and 3 are the barcode methods, so the barcode settings button shows only for them.
    v.barCodeBtnVisible = v.inpModeEnabled && (it.KDInpMode == 2 || it.KDInpMode == 3);
    // The type is locked for data items in GyItemQty and for the first data item in GyBarInfo.
    v.typeEnabled = !(mode() == GyItemQty && !group_) && !(mode6 && firstData);

    const TLenRange r = lenRange(t, dbl);
    v.lenEnabled = !r.fixed;
    // The entry takes as many digits as the largest width. For 3500 it accepts up to 9999, and
    // changeKDLen then cuts the value to 3500.
    const int lenDigits = decimalDigits(r.max);
    v.lenProps = digitsProps(lenDigits, allNines(lenDigits));
    v.lenLabel = it.KDSaveFlg ? QStringLiteral("ﾃﾞｰﾀ保存桁数") : kWidthPlain;
    v.lenText = QString::number(r.fixed ? r.max : it.KDLen);

    v.maxMinVisible = !isDateTimeType(t);
    // String types limit a count of characters: 90 in two digits, or 3500 in four. Numeric types
    // limit a value. Date and time types get neither, and their fields are hidden.
    if (isStringType(t)) {
        v.maxLabel = QStringLiteral("最大桁数");
        v.minLabel = QStringLiteral("最小桁数");
        const bool digitsType = t != KdString;
        v.maxProps = digitsProps(digitsType ? 2 : 4, digitsType ? kDigitsMax : kStringLenMax);
        v.minProps = v.maxProps;
    } else if (!isDateTimeType(t)) {
        v.maxLabel = QStringLiteral("最大値");
        v.minLabel = QStringLiteral("最小値");
        v.maxProps = t == KdSigned ? signedProps(kSignedChars) : digitsProps(10, int(kIntMax));
        v.minProps = v.maxProps;
    }
    v.maxText = it.KDMax;
    v.minText = it.KDMin;

    // Date and time types add a fourth kind, which matches changeDefaultKind's four positions and
    // normalise's rule for '3'.
    v.defaultKinds = {QStringLiteral("未入力"), QStringLiteral("設定値"), QStringLiteral("前回の入力")};
    if (t == KdTime)
        v.defaultKinds << QStringLiteral("ｼｽﾃﾑ時刻");
    else if (isDateTimeType(t))
        v.defaultKinds << QStringLiteral("ｼｽﾃﾑ日付");
    const int kind = it.KDefType - '0';
    // A kind letter outside the list is shown as the first kind.
    v.defaultKind = kind >= 0 && kind < v.defaultKinds.size() ? kind : 0;
    // The initial-value field is used only for kind '1', the fixed value.
    v.defaultDatVisible = v.defaultKind == 1;
    v.defaultDatNumeric = t == KdUnsigned || t == KdSigned || t == KdAmount;
    if (t == KdSigned)
        v.defaultDatProps = signedProps(signedDefDigits(it));
    else if (v.defaultDatNumeric)
        v.defaultDatProps = digitsProps(numericDefDigits(it), int(kIntMax));
    v.defaultDatMaxBytes = defDatMaxBytes(it);
    v.defaultDat = it.KDefDat;

    v.doubleVisible = firstData && it.KDSaveFlg;
    // In GyBarInfo only the first data item offers a master; in GyCollect and GyItemQty every
    // string-type item does.
    if (mode6)
        v.masterVisible = firstData;
    else
        v.masterVisible = (mode() == GyCollect || mode() == GyItemQty) && isStringType(t);
    v.masterBtnEnabled = it.KMstFlag;
    v.addNumVisible = addNumVisible();
    // In GyBarInfo the next-item choice is locked, as is every later call to changeKDNext.
    v.nextEnabled = !mode6;
    // 0 to 99, the range changeKDNextTm keeps.
    v.nextTmProps = digitsProps(2, 99);
    return v;
}

TVerdict ItemRules::changeKDInpMode(int method) {
    TKoData &it = item();
    // An out-of-range method reverts silently; outside GyBarInfo a barcode method also reverts
    // when the type is above KdDigits.
    if (method < 0 || method > 3)
        return revert();
    if (mode() != GyBarInfo && (method == 2 || method == 3) && it.KDType > KdDigits)
        return revert(TRuleMsg{QStringLiteral("入力方法設定エラー"), QStringLiteral("バーコード入力に設定できません")});
    it.KDInpMode = method;
    return accept(QString::number(method));
}

TVerdict ItemRules::changeKDType(int type) {
    TKoData &it = item();
    if (type < KdString || type > KdTime)
        return revert();
    TVerdict v = accept(QString::number(type));
    // The verdict is still an accept. Its message says the method was moved off barcode: 2 becomes
    // 0 and 3 becomes 1.
    if (mode() != GyBarInfo && type > KdDigits && (it.KDInpMode == 2 || it.KDInpMode == 3)) {
        v.message = TRuleMsg{QStringLiteral("入力方法設定"),
                             QStringLiteral("バーコード入力できないデータ形式です。\r\n入力方法を変更します。")};
        it.KDInpMode = it.KDInpMode == 2 ? 0 : 1;
    }
    it.KDType = type;
    // The initial value is cleared before normalise so a value of the old type is not refitted.
    it.KDefDat.clear();
    // Normalises the whole item to the new type: width, maximum, minimum, kind and initial value.
    ChangeType(false);
    return v;
}

TVerdict ItemRules::changeKDSize(int size) {
    TKoData &it = item();
    if (size != 0 && size != 1)
        return revert();
    // Only a switch to double width is checked. A value too wide is refused with a message, where
    // normalise would otherwise cut it.
    if (size == 1) {
        const bool mode6 = mode() == GyBarInfo;
        const QString caption = QStringLiteral("横倍表示設定エラー");
        const QString width = mode6 ? kWidthPlain : kWidthSaved;
        const int t = it.KDType;
        // For the digit types the test reads the maximum, not the width.
        if ((t == KdDigitsZero || t == KdDigits) && integerOr0(it.KDMax) > kDigitsMax)
            return revert(TRuleMsg{caption, (mode6 ? kWidthPlain : QStringLiteral("入力最大桁数"))
                                        + QStringLiteral("を９０以下にしてください")});
        if ((t == KdUnsigned || t == KdSigned) && it.KDLen > 8)
            return revert(TRuleMsg{caption, width + QStringLiteral("を８以下にしてください")});
        if (t == KdAmount && it.KDLen > 7)
            return revert(TRuleMsg{caption, width + QStringLiteral("を７以下にしてください")});
    }
    it.KDSize = size;
    // normalise then clamps the width and the initial value to the double-width limits.
    ChangeType(false);
    return accept(QString::number(size));
}

TVerdict ItemRules::changeKDLen(const QString &text) {
    TKoData &it = item();
    const TLenRange r = lenRange(it.KDType, it.KDSize == 1);
    // Fixed-width types ignore the entry and show their width again.
    if (r.fixed) {
        it.KDLen = r.max;
        return accept(QString::number(r.max));
    }
    QString shown = text;
    int n = 1;   // an empty entry counts as 1
    if (!text.isEmpty()) {
        // Example: a single-width unsigned item allows 10, so the entry takes two digits. "15" is
        // stored as 10 and the field shows "10".
        if (!isDigitsText(text, decimalDigits(r.max)))
            return refuse();
        n = text.toInt();
        if (n > r.max) {
            n = r.max;
            shown = QString::number(n);
        }
    }
    it.KDLen = n;
    // In GyBarInfo a string item's maximum follows its width.
    if (mode() == GyBarInfo && isStringType(it.KDType))
        it.KDMax = QString::number(n);
    return accept(shown);
}

void ItemRules::changeKDSaveFlg(bool on) {
    item().KDSaveFlg = on;
}

TVerdict ItemRules::changeKDMax(const QString &text) {
    TKoData &it = item();
    const int t = it.KDType;
    if (isDateTimeType(t))
        return refuse();
    // A blank entry is stored as "0", but the field keeps the text as typed.
    if (isBlankNumber(text)) {
        it.KDMax = QStringLiteral("0");
        return accept(text);
    }
    if (isStringType(t)) {
        if (!isDigitsText(text, 4))
            return refuse();
        const int n = text.toInt();
        const QString caption = QStringLiteral("入力最大桁数エラー");
        // The double-width limit of 90 applies to KdString here too, not only to the digit types.
        if (it.KDSize == 1 && n > kDigitsMax)
            return refuse(TRuleMsg{caption, QStringLiteral("入力最大桁数を９０以下にしてください。")});
        if (n > it.KDLen)
            return refuse(TRuleMsg{caption, QStringLiteral("入力最大桁数を") + widthName()
                                                + QStringLiteral("以下にしてください。")});
        it.KDMax = text;
        // The initial value is cut to the new maximum, and to kDefDatBytes, in whole characters.
        it.KDefDat = sjis::cutText(it.KDefDat, std::min(n, kDefDatBytes));
        return accept(text);
    }
    // A signed maximum is checked only by shape. Other numbers need at most 10 digits and no more
    // than kIntMax.
    const bool ok = t == KdSigned ? isSignedText(text)
                                  : isDigitsText(text, 10) && text.toLongLong() <= kIntMax;
    if (!ok)
        return refuse();
    it.KDMax = text;
    return accept(text);
}

TVerdict ItemRules::changeKDMin(const QString &text) {
    TKoData &it = item();
    const int t = it.KDType;
    if (isDateTimeType(t))
        return refuse();
    if (isBlankNumber(text)) {
        it.KDMin = QStringLiteral("0");
        return accept(text);
    }
    bool fits = false;
    // Sign cases: a negative maximum with a minimum that is not negative never fits; the reverse
    // always fits. Example: maximum "-5" refuses "-3" but takes "-7".
    if (t == KdSigned) {
        if (!isSignedText(text))
            return refuse();
        const bool maxNeg = isNegative(it.KDMax);
        const bool minNeg = isNegative(text);
        const double max = decimalOf(it.KDMax).value_or(0);
        const double min = decimalOf(text).value_or(0);
        if (!maxNeg && !minNeg)
            fits = min <= max;
        else if (maxNeg && !minNeg)
            fits = false;
        else if (maxNeg && minNeg)
            fits = -min >= -max;
        else
            fits = true;
    } else {
        // A blank or non-numeric maximum counts as 0, so any minimum above 0 is refused until a
        // maximum is set.
        if (!isDigitsText(text, isStringType(t) ? 4 : 10) || text.toLongLong() > kIntMax)
            return refuse();
        fits = text.toLongLong() <= integerOr0(it.KDMax);
    }
    if (!fits) {
        if (isStringType(t))
            return refuse(TRuleMsg{QStringLiteral("入力最小桁数エラー"),
                                   QStringLiteral("入力最小桁数を入力最大桁数以下にしてください。")});
        return refuse(TRuleMsg{QStringLiteral("入力最小値エラー"),
                               QStringLiteral("入力最小値を入力最大値以下にしてください。")});
    }
    it.KDMin = text;
    return accept(text);
}

void ItemRules::changeDefaultKind(int position) {
    TKoData &it = item();
    // Clamped to the kinds the type offers, so a date or time item can reach kind '3' and no other
    // type can.
    const int kinds = isDateTimeType(it.KDType) ? 4 : 3;
    it.KDefType = char('0' + std::clamp(position, 0, kinds - 1));
}

TVerdict ItemRules::changeDefaultDat(const QString &text) {
    TKoData &it = item();
    // Each keystroke is checked only for characters and length. Whether a date or time is complete
    // is left to leaveDefaultDat.
    if (!defDatOk(it, text))
        return refuse();
    it.KDefDat = text;
    return accept(text);
}

TVerdict ItemRules::leaveDefaultDat(const QString &text) {
    const TKoData &it = item();
    // An invalid date or time is still accepted and kept, with a message and the final flag set.
    if (text.isEmpty() || !isDateTimeType(it.KDType) || isValidDateTime(it.KDType, text))
        return accept(text);
    return {Outcome::Accept, text,
            TRuleMsg{QStringLiteral("デフォルト値入力エラー"), QStringLiteral("デフォルト値を再入力してください。")},
            true};
}

TVerdict ItemRules::changeKDNextTm(const QString &text) {
    TKoData &it = item();
    if (text.isEmpty()) {
        it.KDNextTm = 0;
        return accept(text);
    }
    // Up to three digits are taken, then capped. Example: "150" stores 99 and the field shows
    // "99".
    if (!isDigitsText(text, 3))
        return refuse();
    const int n = std::min(text.toInt(), 99);
    it.KDNextTm = n;
    return accept(QString::number(n));
}

QString ItemRules::enterKDNextTm(const QString &text) {
    // An emptied field shows "0", matching the 0 that changeKDNextTm stored.
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QStringList ItemRules::nextList() const {
    const int count = group_ ? job_.GrCount : job_.DaCount;
    const auto &items = group_ ? job_.GrKoDa : job_.DaKoDa;
    QStringList list;
    // Position 0 is the item right after this one. Example: 4 data items at index 1 list items 2
    // and 3, then the closing entry.
    for (int i = index_ + 1; i < count && i < kMaxKo; ++i)
        list << items[i].KName;
    // The last entry leaves the list: to data input from a group item, or to the next data input
    // from a data item.
    list << (group_ ? QStringLiteral("データ入力処理") : QStringLiteral("次のデータ入力処理"));
    return list;
}

int ItemRules::nextPosition() const {
    const int last = int(nextList().size()) - 1;
    // A stored position past the list, left after items were removed, shows as its last entry.
    return std::clamp(item().KDNext, 0, last);
}

void ItemRules::changeKDNext(int position) {
    if (mode() == GyBarInfo)
        return;
    item().KDNext = std::clamp(position, 0, int(nextList().size()) - 1);
}

std::optional<TRuleMsg> ItemRules::useMasterUncheckQuestion() const {
    // The question is asked only when a master number has been chosen.
    if (item().KMFNo <= 0)
        return std::nullopt;
    return TRuleMsg{QStringLiteral("マスター参照設定"), QStringLiteral("設定したデータを破棄してもいいですか？")};
}

void ItemRules::changeUseMaster(bool on, TBaseSetDat &base) {
    TKoData &it = item();
    if (on) {
        it.KMstFlag = true;
        return;
    }
    // Turning the master off releases the item's use of that master. Its count never drops below
    // 0, and an out-of-range number touches none.
    if (it.KMFNo >= 1 && it.KMFNo <= kMaxMst) {
        int &uses = base.MstDat[it.KMFNo - 1].UseCount;
        uses = std::max(0, uses - 1);
    }
    it.KMstFlag = false;
    it.KMFNo = 0;
    it.KMFKeySet = false;
    // Key position and length reset to 1, not 0.
    it.KMFKeyTop = it.KMFKeyLen = 1;
    it.KMstChk = false;
    it.DspQDNo = 0;
    it.SaveQDNum = 0;
    it.QDNo.fill(0);
    it.SDNo.fill(0);
}

bool ItemRules::addNumVisible() const {
    const int t = item().KDType;
    // Shown only on the last data item, when there are at least two, and only for KdUnsigned or
    // KdSigned.
    return !group_ && job_.DaCount >= 2 && index_ == job_.DaCount - 1
        && (t == KdUnsigned || t == KdSigned);
}

void ItemRules::changeAddNum(bool on) {
    // The flag belongs to the job, not the item.
    job_.DaAddNum = on;
}

// ---- ChkKoDa ----

namespace {

std::optional<TItemProblem> problem(const QString &text, FieldId field) {
    // The text to show, and the field the editor should focus.
    return TItemProblem{text, field};
}

std::optional<TItemProblem> checkStringItem(const TKoData &it, const QString &width) {
    // The tests run in order and the first failure is returned: width, maximum, maximum against
    // minimum, width against maximum, then the fixed value.
    if (it.KDLen <= 0)
        return problem(width + QStringLiteral("を１以上の値にしてください。"), FieldId::KDLenNE);
    const std::optional<qint64> max = integerOf(it.KDMax);
    if (!max || *max <= 0)
        return problem(QStringLiteral("入力最大桁数を１以上の値にしてください。"), FieldId::KDMaxNE);
    if (*max < integerOr0(it.KDMin))
        return problem(QStringLiteral("入力最大桁数を入力最小桁数より\r\n大きい値にしてください。"),
                       FieldId::KDMaxNE);
    if (it.KDLen < *max)
        return problem(width + QStringLiteral("を入力最大桁数以上の値にしてください。"), FieldId::KDLenNE);
    // A fixed value is measured in CP932 bytes. Example: two double-byte characters count 4
    // against the maximum.
    if (it.KDefType == '1' && sjis::byteLength(it.KDefDat) > *max)
        return problem(QStringLiteral("初期値の文字列を入力最大桁数以下にしてください。"), FieldId::DefaultDatSE);
    return std::nullopt;
}

std::optional<TItemProblem> checkNumberWidths(const TKoData &it, const QString &width) {
    // Measures the texts' byte length, so sign and point count. Example: KDLen 3 with maximum
    // "1000" fails, and so does "-1.5".
    if (it.KDLen < sjis::byteLength(it.KDMax))
        return problem(width + QStringLiteral("を入力最大値の桁数以上の値にしてください。"), FieldId::KDLenNE);
    if (it.KDLen < sjis::byteLength(it.KDMin))
        return problem(width + QStringLiteral("を入力最小値の桁数以上の値にしてください。"), FieldId::KDLenNE);
    return std::nullopt;
}

const QString kMaxBelowMin = QStringLiteral("入力最大値を入力最小値より\r\n大きい値にしてください。");

std::optional<TItemProblem> defDatTooLong(const TKoData &it, const QString &width) {
    if (sjis::byteLength(it.KDefDat) > it.KDLen)
        return problem(QStringLiteral("初期値を") + width + QStringLiteral("以下にてください。"),
                       FieldId::DefaultDatSE);
    return std::nullopt;
}

std::optional<TItemProblem> checkUnsignedItem(const TKoData &it, const QString &width) {
    if (it.KDLen <= 0)
        return problem(width + QStringLiteral("を１以上の値にしてください。"), FieldId::KDLenNE);
    if (it.KDMax.isEmpty())
        return problem(QStringLiteral("入力最大値を入力してください。"), FieldId::KDMaxNE);
    if (it.KDMin.isEmpty())
        return problem(QStringLiteral("入力最小値を入力してください。"), FieldId::KDMinNE);
    if (auto p = checkNumberWidths(it, width))
        return p;
    if (integerOr0(it.KDMax) < integerOr0(it.KDMin))
        return problem(kMaxBelowMin, FieldId::KDMaxNE);
    if (it.KDefType == '1') {
        // A sign on its own counts as no fixed value.
        if (isSignOnly(it.KDefDat))
            return problem(QStringLiteral("初期値を入力してください。"), FieldId::DefaultDatSE);
        return defDatTooLong(it, width);
    }
    return std::nullopt;
}

std::optional<TItemProblem> checkSignedItem(const TKoData &it, const QString &width) {
    // Two characters at least: the sign and one digit.
    if (it.KDLen < 2)
        return problem(width + QStringLiteral("を２以上の値にしてください。"), FieldId::KDLenNE);
    if (isSignOnly(it.KDMax))
        return problem(QStringLiteral("入力最大値を入力してください。"), FieldId::KDMaxNE);
    if (isSignOnly(it.KDMin))
        return problem(QStringLiteral("入力最小値を入力してください。"), FieldId::KDMinNE);
    if (auto p = checkNumberWidths(it, width))
        return p;
    // Compared as doubles; a value that cannot be read counts as 0.
    if (decimalOf(it.KDMax).value_or(0) < decimalOf(it.KDMin).value_or(0))
        return problem(kMaxBelowMin, FieldId::KDMaxNE);
    // Unlike unsigned items, an empty fixed value is not reported here.
    if (it.KDefType == '1')
        return defDatTooLong(it, width);
    return std::nullopt;
}

std::optional<TItemProblem> checkBarcode(const TKoData &it) {
    if (it.KBar.isEmpty())
        return problem(QStringLiteral("バーコード読取を設定してください。"), FieldId::BarCodeBtn);
    if (it.KBMax <= 0)
        return problem(QStringLiteral("バーコード読取の最大桁を\r\n１以上の値にしてください。"), FieldId::BarCodeBtn);
    if (it.KBMax < it.KBMin)
        return problem(QStringLiteral("バーコード読取の最大桁を\r\n最小桁より大きい値にしてください。"),
                       FieldId::BarCodeBtn);
    // Check data is required only when the data check is on and KBCmpID is '0' or '1'.
    if (it.KBDatChk && (it.KBCmpID == '0' || it.KBCmpID == '1') && it.KBChkStr.isEmpty())
        return problem(QStringLiteral("バーコードのチェックデータを入力してください。"), FieldId::BarCodeBtn);
    return std::nullopt;
}

// The item refers to a defined master, uses it in some way, and shows and saves only reference
// data the master has.
bool masterReferenceComplete(const TBaseSetDat &base, const TKoData &it) {
    // The count is clamped so the MstDat index below stays within the array.
    const int mstCount = std::clamp(base.MstCount, 0, kMaxMst);
    if (it.KMFNo <= 0 || it.KMFNo > mstCount || !(it.KMstChk || it.DspQDNo != 0 || it.SaveQDNum != 0))
        return false;
    // Example: QDNum 3 gives 2, so DspQDNo may be 0 to 2, SaveQDNum at most 2, and each saved QDNo
    // 1 or 2.
    const int refs = base.MstDat[it.KMFNo - 1].QDNum - 1;
    // SaveQDNum is also capped at 5, the size of QDNo.
    if (it.DspQDNo < 0 || it.DspQDNo > refs || it.SaveQDNum < 0 || it.SaveQDNum > std::min(refs, 5))
        return false;
    // Only the first SaveQDNum numbers are checked; SDNo is not checked.
    for (int i = 0; i < it.SaveQDNum; ++i) {
        if (it.QDNo[i] < 1 || it.QDNo[i] > refs)
            return false;
    }
    return true;
}

} // namespace

// Group and data items are checked alike; the flag names the list for the caller.
std::optional<TItemProblem> ChkKoDa(int mode, const TBaseSetDat &base, [[maybe_unused]] bool group,
                                    const TKoData &it) {
    const QString width = it.KDSaveFlg ? kWidthSaved : kWidthPlain;
    if (it.KName.isEmpty())
        return problem(QStringLiteral("項目名を入力してください。"), FieldId::KNameSE);
    const int t = it.KDType;
    // Width and range checks apply only in GyCollect and GyItemQty. The checks after this block
    // apply in every mode.
    if (mode == GyCollect || mode == GyItemQty) {
        std::optional<TItemProblem> p;
        if (isStringType(t))
            p = checkStringItem(it, width);
        else if (t == KdUnsigned || t == KdAmount)
            p = checkUnsignedItem(it, width);
        else if (t == KdSigned)
            p = checkSignedItem(it, width);
        if (p)
            return p;
    }
    // A date or time typed as the fixed initial value is checked again: leaving the field is not
    // the only way out of it.
    if (isDateTimeType(t) && it.KDefType == '1' && !it.KDefDat.isEmpty()
        && !isValidDateTime(t, it.KDefDat))
        return problem(QStringLiteral("デフォルト値を再入力してください。"), FieldId::DefaultDatSE);
    // In GyBarInfo a width of 0 or less is reported for every type that is not a date or time.
    if (mode == GyBarInfo && !isDateTimeType(t) && it.KDLen <= 0)
        return problem(QStringLiteral("データ桁数を１以上の値にしてください。"), FieldId::KDLenNE);
    // A type above 2 reads no barcode, whatever its method says.
    if ((it.KDInpMode == 2 || it.KDInpMode == 3) && t <= KdDigits)
        if (auto p = checkBarcode(it))
            return p;
    // Checked only when the item uses a master; see masterReferenceComplete for what counts as
    // complete.
    if (it.KMstFlag && !masterReferenceComplete(base, it))
        return problem(QStringLiteral("マスター参照設定をしてください。"), FieldId::MasterBtn);
    return std::nullopt;
}

} // namespace rules
