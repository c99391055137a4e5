/*
 * Checks a value typed or read for an item against its data type and limits, and gives back either
 * the value to store or a refusal. checkValue picks one of three checks by type. Text and digit
 * types are measured in CP932 bytes, numeric types by shape and by value, and dates and times by
 * shape, with separators added to bare digits. dateTimeText gives a moment in the same date and
 * time shapes.
 */
#include "manager/rehearsal/entrycheck.h"

#include "common/sjis.h"
#include "manager/model/itemrules.h"

#include <QDateTime>
#include <QRegularExpression>

#include <optional>

namespace rehearsal {

namespace {

const QString kType = QStringLiteral("ﾃﾞｰﾀ形式");

// The width's caption in the item editor.
QString widthName(const TKoData &item) {
    return item.KDSaveFlg ? QStringLiteral("ﾃﾞｰﾀ保存桁数") : QStringLiteral("データ桁数");
}

bool allDigits(const QString &text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    // Empty text does not count as digits.
    return !text.isEmpty();
}

// KDMin / KDMax as a whole number; fallback when the field holds none.
qint64 limit(const QString &text, qint64 fallback) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    // A blank or non-numeric limit falls back to the given default.
    return ok ? v : fallback;
}

std::variant<QString, TRefusal> checkString(const TKoData &item, const QString &typed) {
    // Length is counted in CP932 bytes, so a full-width character takes two of the item's digits.
    const std::optional<QByteArray> bytes = sjis::encode(typed);
    if (!bytes)
        return TRefusal{kType, QStringLiteral("端末で表示できない文字があります")};
    // Digit types accept an empty value here, and the minimum length check then decides.
    if (item.KDType != KdString && !typed.isEmpty() && !allDigits(typed))
        return TRefusal{kType, codes::DataType().caption(item.KDType) + QStringLiteral("には数字だけを入力できます")};
    const qint64 length = bytes->size();
    // Without limits, the minimum is 0 and the maximum the item width. The width check below still
    // applies when KDMax is above the width.
    const qint64 min = limit(item.KDMin, 0);
    const qint64 max = limit(item.KDMax, item.KDLen);
    if (length < min)
        return TRefusal{QStringLiteral("最小桁数"), QStringLiteral("%1 桁に足りません（%2 桁）").arg(min).arg(length)};
    if (length > max)
        return TRefusal{QStringLiteral("最大桁数"), QStringLiteral("%1 桁を超えています（%2 桁）").arg(max).arg(length)};
    if (length > item.KDLen)
        return TRefusal{widthName(item), QStringLiteral("%1 桁を超えています（%2 桁）").arg(item.KDLen).arg(length)};
    return typed;
}

// Types a, b, c: the number as typed, limited by KDMin / KDMax and by the width.
std::variant<QString, TRefusal> checkNumber(const TKoData &item, const QString &typed) {
    const QString caption = codes::DataType().caption(item.KDType);
    if (typed.isEmpty())
        return TRefusal{kType, caption + QStringLiteral("の値を入力してください")};
    static const QRegularExpression signedReal(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    // Only the signed type accepts a sign and a decimal point: -12.5 passes, while 12. and .5 do
    // not. The other number types take digits only.
    const bool shapeOk = item.KDType == KdSigned ? signedReal.match(typed).hasMatch() : allDigits(typed);
    if (!shapeOk)
        return TRefusal{kType, item.KDType == KdSigned ? caption + QStringLiteral("には符号、数字、小数点だけを入力できます")
                                                         : caption + QStringLiteral("には数字だけを入力できます")};
    // The width counts characters as typed, sign and point included.
    if (typed.size() > item.KDLen)
        return TRefusal{widthName(item), QStringLiteral("%1 桁を超えています（%2 桁）").arg(item.KDLen).arg(typed.size())};
    // At most 12 characters: exact as a double.
    const double value = typed.toDouble();
    bool minOk = false, maxOk = false;
    const double min = item.KDMin.trimmed().toDouble(&minOk);
    const double max = item.KDMax.trimmed().toDouble(&maxOk);
    // Each limit applies only when its text parses as a number.
    if (minOk && value < min)
        return TRefusal{QStringLiteral("最小値"), QStringLiteral("%1 より小さい値です").arg(item.KDMin.trimmed())};
    if (maxOk && value > max)
        return TRefusal{QStringLiteral("最大値"), QStringLiteral("%1 より大きい値です").arg(item.KDMax.trimmed())};
    return typed;
}

// Dates and times: the shape with its separators, or only its digits.
std::variant<QString, TRefusal> checkDateTime(const TKoData &item, const QString &typed) {
    struct Shape {
        int digits;
        QList<int> separatorsAt;
        QChar separator;
    };
    static const Shape shapes[] = {{8, {4, 6}, u'/'}, {6, {2, 4}, u'/'}, {4, {2}, u'/'}, {4, {2}, u':'}};
    // Shapes are indexed by the type's distance from KdDateLong, in the order of dateTimeText's
    // cases: long date, short date, month and day, time.
    const Shape &shape = shapes[item.KDType - KdDateLong];
    QString text = typed;
    if (allDigits(text) && text.size() == shape.digits) {
        // Separators are inserted from the last position back, so earlier positions do not shift.
        // A time of 0930 becomes 09:30, and 12345678 becomes 123456/78 and then 1234/56/78.
        for (qsizetype i = shape.separatorsAt.size() - 1; i >= 0; --i)
            text.insert(shape.separatorsAt[i], shape.separator);
    }
    // Text already typed with separators goes straight to the validity check unchanged.
    if (!rules::isValidDateTime(item.KDType, text))
        return TRefusal{kType, codes::DataType().caption(item.KDType) + QStringLiteral("の正しい値ではありません")};
    return text;
}

} // namespace

std::variant<QString, TRefusal> checkValue(const TKoData &item, const QString &typed) {
    switch (item.KDType) {
    case KdString:
    case KdDigitsZero:
    case KdDigits:
        return checkString(item, typed);
    case KdUnsigned:
    case KdSigned:
    case KdAmount:
        return checkNumber(item, typed);
    case KdDateLong:
    case KdDateShort:
    case KdDateMonth:
    case KdTime:
        return checkDateTime(item, typed);
    default:
        // Any other type is refused rather than stored unchecked.
        return TRefusal{kType, QStringLiteral("データ形式が不明です")};
    }
}

QString dateTimeText(int kdType, const QDateTime &at) {
    switch (kdType) {
    case KdDateLong: return at.toString(QStringLiteral("yyyy/MM/dd"));
    case KdDateShort: return at.toString(QStringLiteral("yy/MM/dd"));
    case KdDateMonth: return at.toString(QStringLiteral("MM/dd"));
    case KdTime: return at.toString(QStringLiteral("HH:mm"));
    // Other types give an empty text.
    default: return {};
    }
}

} // namespace rehearsal
