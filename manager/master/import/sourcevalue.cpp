#include "manager/master/import/sourcevalue.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace sourcevalue {

namespace {

constexpr double TwoTo53 = 9007199254740992.0;

// The digits and exponent of value rounded to significant digits, written out positionally.
QString positional(double value, int significant) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));  // d.dddddddddddddde±x
    const std::string s(buf);
    const auto e = s.find('e');
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    const int exponent = std::atoi(s.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out;
    const int point = exponent + 1;  // digits before the decimal point
    if (point <= 0) {
        out = "0." + std::string(std::size_t(-point), '0') + digits;
    } else if (std::size_t(point) >= digits.size()) {
        out = digits + std::string(std::size_t(point) - digits.size(), '0');
    } else {
        out = digits.substr(0, std::size_t(point)) + "." + digits.substr(std::size_t(point));
    }
    if (value < 0)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out);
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
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    const QString clock = time.toString(u"H:mm:ss");
    if (days == 0 && serial >= 0 && seconds != 0)
        return clock;
    const QDate date = QDate(1899, 12, 30).addDays(qint64(days));
    QString out = date.toString(u"yyyy/MM/dd");
    if (seconds != 0)
        out += u' ' + clock;
    return out;
}

} // namespace sourcevalue
