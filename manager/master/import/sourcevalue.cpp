#include "manager/master/import/sourcevalue.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sourcevalue {

namespace {

constexpr double TwoTo53 = 9007199254740992.0;

// The digits and exponent of value rounded to significant digits, written out positionally.
// std::to_chars rounds exactly as printf's %e does, without printf's cost per value.
QString positional(double value, int significant) {
    char sci[40];  // d.dddddddddddddde±x
    const char *end = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific,
                                    significant - 1).ptr;
    const char *e = std::find(static_cast<const char *>(sci), end, 'e');
    int exponent = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
    char digits[20];
    int count = 0;
    digits[count++] = sci[0];
    for (const char *p = sci + 2; p < e; ++p)
        digits[count++] = *p;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    char out[400];
    int n = 0;
    if (value < 0)
        out[n++] = '-';
    const int point = exponent + 1;  // digits before the decimal point
    if (point <= 0) {
        out[n++] = '0';
        out[n++] = '.';
        for (int i = 0; i < -point; ++i)
            out[n++] = '0';
        for (int i = 0; i < count; ++i)
            out[n++] = digits[i];
    } else {
        for (int i = 0; i < std::max(point, count); ++i) {
            if (i == point)
                out[n++] = '.';
            out[n++] = i < count ? digits[i] : '0';
        }
    }
    return QString::fromLatin1(out, n);
}

// Writes value with at least width digits at p; returns the end.
char *putDigits(char *p, int value, int width) {
    char digits[12];
    const char *end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (auto n = end - digits; n < width; ++n)
        *p++ = '0';
    return std::copy(static_cast<const char *>(digits), end, p);
}

} // namespace

std::optional<QString> number(double value, int significant) {
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return QStringLiteral("0");
    if (std::fabs(value) < TwoTo53 && std::trunc(value) == value)
        return QString::number(qint64(value));
    return positional(value, significant);
}

QString currency(qint64 tenThousandths) {
    const bool negative = tenThousandths < 0;
    // The magnitude as unsigned, which also holds the smallest qint64.
    const quint64 magnitude = negative ? 0 - quint64(tenThousandths) : quint64(tenThousandths);
    QString out = QString::number(magnitude / 10000);
    if (const quint64 fraction = magnitude % 10000) {
        QString f = QString::number(fraction).rightJustified(4, u'0');
        while (f.endsWith(u'0'))
            f.chop(1);
        out += u'.' + f;
    }
    return negative ? u'-' + out : out;
}

std::optional<QString> decimal(QStringView text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number(v);
}

std::optional<QString> dateSerial(double serial) {
    // Years 100 to 9999, as the date type of the sources allows.
    if (!std::isfinite(serial) || serial < -657434 || serial >= 2958466)
        return std::nullopt;
    // The whole part counts days from 1899/12/30, back for a negative serial; the fraction is
    // the time of day either way, so -1.25 is 1899/12/29 6:00.
    double days = std::trunc(serial);
    // Rounded to the second; a time that rounds up to midnight is the next day.
    qint64 seconds = std::llround(std::fabs(serial - days) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    // Written out by hand: QDate and QTime formatting cost more than reading the row.
    char out[32];
    char *p = out;
    const bool timeAlone = days == 0 && serial >= 0 && seconds != 0;
    if (!timeAlone) {
        int year = 0, month = 0, day = 0;
        QDate(1899, 12, 30).addDays(qint64(days)).getDate(&year, &month, &day);
        p = putDigits(p, year, 4);
        *p++ = '/';
        p = putDigits(p, month, 2);
        *p++ = '/';
        p = putDigits(p, day, 2);
        if (seconds != 0)
            *p++ = ' ';
    }
    if (seconds != 0) {
        p = putDigits(p, int(seconds / 3600), 1);
        *p++ = ':';
        p = putDigits(p, int(seconds / 60 % 60), 2);
        *p++ = ':';
        p = putDigits(p, int(seconds % 60), 2);
    }
    return QString::fromLatin1(out, p - out);
}

} // namespace sourcevalue
