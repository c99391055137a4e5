#include "manager/master/import/sourcevalue.h"

#include <QDate>
#include <QRegularExpression>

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

namespace {

// Days from 1899-12-30 to 1904-01-01, day 0 of the 1904 system.
constexpr qint64 Days1904 = 1462;
// The 1900 system counts a 1900-02-29 that never was, as day 60: its days 1 to 59 lie one day
// later than the same number counted from 1899-12-30, its days from 61 on are the same.
constexpr qint64 LeapDay1900 = 60;

// A day of a system as days since 1899-12-30.
qint64 accessDays(qint64 days, DateSystem system) {
    switch (system) {
    case DateSystem::Excel1900:
        return days < LeapDay1900 ? days + 1 : days;
    case DateSystem::Excel1904:
        return days + Days1904;
    default:
        return days;
    }
}

} // namespace

std::optional<QString> dateSerial(double serial, DateSystem system) {
    if (!std::isfinite(serial) || std::fabs(serial) > 1e7)
        return std::nullopt;
    // The whole part counts days from the system's start, back for a negative serial; the
    // fraction is the time of day either way, so -1.25 is 1899/12/29 6:00.
    qint64 days = qint64(std::trunc(serial));
    // Rounded to the second; a time that rounds up to midnight is the next day.
    qint64 seconds = std::llround(std::fabs(serial - double(days)) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    const qint64 access = accessDays(days, system);
    // Years 100 to 9999, as the date type of the sources allows.
    if (access < -657434 || access >= 2958466)
        return std::nullopt;
    // Written out by hand: QDate and QTime formatting cost more than reading the row.
    char out[32];
    char *p = out;
    // Day 0 of the 1900 system (shown as 1900/01/00) is no calendar day: it holds a time alone,
    // midnight too.
    const bool timeAlone = days == 0 && serial >= 0 && (seconds != 0 || system == DateSystem::Excel1900);
    if (!timeAlone) {
        int year = 1900, month = 2, day = 29;  // what the workbook shows for day 60
        if (system != DateSystem::Excel1900 || days != LeapDay1900)
            QDate(1899, 12, 30).addDays(access).getDate(&year, &month, &day);
        p = putDigits(p, year, 4);
        *p++ = '/';
        p = putDigits(p, month, 2);
        *p++ = '/';
        p = putDigits(p, day, 2);
        if (seconds != 0)
            *p++ = ' ';
    }
    if (seconds != 0 || timeAlone) {
        p = putDigits(p, int(seconds / 3600), 1);
        *p++ = ':';
        p = putDigits(p, int(seconds / 60 % 60), 2);
        *p++ = ':';
        p = putDigits(p, int(seconds % 60), 2);
    }
    return QString::fromLatin1(out, p - out);
}

double excelSerial(int year, int month, int day, int secondsOfDay, DateSystem system) {
    qint64 days = 0;
    if (system == DateSystem::Excel1900 && year == 1900 && month == 2 && day == 29)
        days = LeapDay1900;
    else {
        days = QDate(1899, 12, 30).daysTo(QDate(year, month, day));
        if (system == DateSystem::Excel1904)
            days -= Days1904;
        else if (system == DateSystem::Excel1900 && days <= LeapDay1900)
            days -= 1;
    }
    return double(days) + secondsOfDay / 86400.0;
}

namespace {

// The sections of a format code, split at the semicolons outside quotes.
QStringList sections(const QString &code) {
    QStringList out{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'\\' && !quoted && i + 1 < code.size()) {
            out.last() += c;
            out.last() += code[++i];
            continue;
        } else if (c == u';' && !quoted) {
            out << QString();
            continue;
        }
        out.last() += c;
    }
    return out;
}

// A fixed form: digit placeholders, "#" before "0", and an optional point with "0" before "#".
bool fixedForm(const QString &section, NumberForm &form) {
    static const QRegularExpression fixed(QStringLiteral(R"(^#*(0*)(?:\.(0*)(#*))?$)"));
    const auto m = fixed.match(section);
    if (!m.hasMatch() || section.isEmpty() || section == u".")
        return false;
    form.kind = NumberForm::Kind::Fixed;
    form.integerDigits = int(m.capturedLength(1));
    form.minDecimals = int(m.capturedLength(2));
    form.maxDecimals = form.minDecimals + int(m.capturedLength(3));
    return true;
}

// Adds one unit in the last place of a string of decimal digits.
void roundUp(QString &digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return;
        }
        digits[i] = u'0';
    }
    digits.prepend(u'1');
}

} // namespace

NumberForm numberForm(const QString &code) {
    NumberForm form;
    // Quoted literals, escaped characters, colours and locales ([Red], [$-411]), spacing, fill
    // and a scientific exponent (E+, e-).
    static const QRegularExpression literals(QStringLiteral(R"("[^"]*"|\\.|\[[^\]]*\]|_.|\*.|[Ee][+-])"));
    QString bare = code;
    bare.remove(literals);
    if (bare.compare(u"General", Qt::CaseInsensitive) == 0)
        return form;
    static const QRegularExpression dateLetters(QStringLiteral("[ymdhsegYMDHSEG]"));
    if (bare.contains(dateLetters)) {
        form.kind = NumberForm::Kind::Date;
        return form;
    }
    // Only a section of bare placeholders is a fixed form: text, signs or brackets around it
    // (units, currency, colours) leave the value as it is.
    const QStringList parts = sections(code);
    if (fixedForm(parts.first(), form))
        form.positiveOnly = parts.size() > 1;
    return form;
}

NumberForm builtinNumberForm(int id) {
    if (id == 1)
        return numberForm(QStringLiteral("0"));
    if (id == 2)
        return numberForm(QStringLiteral("0.00"));
    // The dates and times, the Japanese-locale ones included.
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return {NumberForm::Kind::Date};
    return {};
}

std::optional<QString> formatted(double value, const NumberForm &form) {
    const auto plain = number(value);
    if (!plain || form.kind != NumberForm::Kind::Fixed || (value < 0 && form.positiveOnly))
        return plain;
    QString digits = plain->startsWith(u'-') ? plain->mid(1) : *plain;
    const qsizetype point = digits.indexOf(u'.');
    QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    if (fraction.size() > form.maxDecimals) {
        const bool up = fraction[form.maxDecimals] >= u'5';
        fraction.truncate(form.maxDecimals);
        QString all = whole + fraction;
        if (up)
            roundUp(all);
        whole = all.left(all.size() - fraction.size());
        fraction = all.right(fraction.size());
    }
    while (fraction.size() > form.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    fraction = fraction.leftJustified(form.minDecimals, u'0');
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole == u"0" && form.integerDigits == 0)
        whole.clear();
    whole = whole.rightJustified(form.integerDigits, u'0');
    if (whole.isEmpty() && fraction.isEmpty())
        whole = QStringLiteral("0");  // "#" shows nothing for a zero; the value is kept
    QString out = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    const bool zero = !out.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return value < 0 && !zero ? u'-' + out : out;
}

} // namespace sourcevalue
