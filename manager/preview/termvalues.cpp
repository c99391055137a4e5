#include "manager/preview/termvalues.h"

#include "common/terminal/termscreen.h"

#include <algorithm>

namespace {

// The samples, as their CP932 bytes ("･" is the half-width middle dot 0xA5).
const QByteArray kStringSample = "A" + QByteArray(20, '\xA5');
const QByteArray kZeroSample = QByteArray(20, '0') + "9";
const QByteArray kDotSample = QByteArray(20, '\xA5') + "9";
const QByteArray kNumberSample = "     \xA5\xA5\xA5,\xA5\xA5\xA5,\xA5\xA5\xA5,\xA5\xA5" "9";
// The wide samples are full-width only: characters are cut as whole pairs of bytes.
const QString kWideStringSample = QStringLiteral("Ａ・・・・・・・・・・");
const QString kWideZeroSample = QStringLiteral("００００００００００９");
const QString kWideDotSample = QStringLiteral("・・・・・・・・・・９");
const QString kWideNumberSample = QStringLiteral("・・，・・・，・・９");

constexpr int kMaxStandard = 180;   // 9 lines of 20
constexpr int kMaxWide = 90;        // 9 lines of 10

// KDMax as a number; 0 when it is not one.
qint64 maxValue(const TKoData &item) {
    bool ok = false;
    const qint64 m = item.KDMax.toLongLong(&ok);
    return ok ? m : 0;
}

QByteArray wide(const QString &fullWidth) {
    return termtext::bytes(fullWidth);
}

// A line of n fillers of one character (one byte standard, two bytes wide).
QByteArray fill(const QByteArray &filler, qsizetype n) {
    return filler.repeated(std::max<qsizetype>(n, 0));
}

// Type A: the start of the string sample, then lines of dots, the last one left-aligned.
QList<TTermData> stringLines(int n, int perLine, const QByteArray &first, const QByteArray &dot) {
    QList<TTermData> lines{{first, false}};
    for (int rest = n - perLine; rest > 0; rest -= perLine)
        lines.append({fill(dot, std::min(rest, perLine)), rest <= perLine});
    return lines;
}

// Types B and C: the last n characters of the sample, spread over lines that end in the "9".
QList<TTermData> digitLines(int n, int perLine, const QByteArray &filler, const QByteArray &sample) {
    if (n <= 0)
        return {{QByteArray(kTermColumns, ' '), false}};
    const qsizetype charBytes = filler.size();
    if (n <= perLine)
        return {{sample.right(n * charBytes), false}};
    QList<TTermData> lines{{fill(filler, n % perLine == 0 ? perLine : n % perLine), false}};
    const int full = (n - 1) / perLine;
    for (int k = 1; k < full; ++k)
        lines.append({fill(filler, perLine), false});
    lines.append({sample.right(perLine * charBytes), false});
    return lines;
}

// Types a, b, c: the digits with room for their thousands separators, behind the sign or the yen.
QList<TTermData> numberLine(const TKoData &item) {
    int digits = item.KDType == KdSigned ? item.KDLen - 1 : item.KDLen;
    if (digits >= 4)
        digits += std::min((digits - 1) / 3, 3);
    const bool wideLine = item.KDSize == 1;
    QByteArray sign;
    if (item.KDType == KdSigned)
        sign = wideLine ? wide(QStringLiteral("＋")) : QByteArray("+");
    else if (item.KDType == KdAmount)
        sign = wideLine ? wide(QStringLiteral("￥")) : QByteArray("\\");
    // The sample and the sign share one line.
    const int charBytes = wideLine ? 2 : 1;
    const int room = int(kTermColumns - sign.size()) / charBytes;
    digits = std::clamp(digits, 0, room);
    const QByteArray sample = wideLine ? wide(kWideNumberSample) : kNumberSample;
    return {{sign + sample.right(qsizetype(digits) * charBytes), false}};
}

QList<TTermData> dateLine(const TKoData &item) {
    static const char *const standard[] = {"          2099/12/31", "            99/12/31",
                                           "               12/31", "               24:59"};
    static const QString wideLines[] = {QStringLiteral("２０９９／１２／３１"), QStringLiteral("    ９９／１２／３１"),
                                        QStringLiteral("          １２／３１"), QStringLiteral("          ２４：５９")};
    const int k = item.KDType - KdDateLong;
    return {{item.KDSize == 1 ? wide(wideLines[k]) : QByteArray(standard[k]), false}};
}

} // namespace

QList<TTermData> sampleData(const TKoData &item) {
    const bool wideLine = item.KDSize == 1;
    const int n = int(std::clamp<qint64>(maxValue(item), 0, wideLine ? kMaxWide : kMaxStandard));
    const int perLine = wideLine ? kTermColumns / 2 : kTermColumns;
    switch (item.KDType) {
    case KdString:
        if (wideLine)
            return stringLines(n, perLine, wide(kWideStringSample.left(std::min(n, perLine))),
                               wide(QStringLiteral("・")));
        return stringLines(n, perLine, kStringSample.left(std::min(n, perLine)), QByteArray("\xA5"));
    case KdDigitsZero:
        return wideLine ? digitLines(n, perLine, wide(QStringLiteral("０")), wide(kWideZeroSample))
                        : digitLines(n, perLine, QByteArray("0"), kZeroSample);
    case KdDigits:
        return wideLine ? digitLines(n, perLine, wide(QStringLiteral("・")), wide(kWideDotSample))
                        : digitLines(n, perLine, QByteArray("\xA5"), kDotSample);
    case KdUnsigned:
    case KdSigned:
    case KdAmount:
        return numberLine(item);
    case KdDateLong:
    case KdDateShort:
    case KdDateMonth:
    case KdTime:
        return dateLine(item);
    default:
        return {{QByteArray(kTermColumns, ' '), false}};
    }
}

QList<TTermData> TermValues::itemData(const TKoData &item, TTermItem) const {
    return sampleData(item);
}

QByteArray TermValues::countText() const {
    return termtext::bytes(QStringLiteral("登録件数９９，９９９"));
}

QByteArray TermValues::totalText() const {
    return termtext::bytes(QStringLiteral("合計  ９９９，９９９"));
}
