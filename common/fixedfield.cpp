/*
 * Builds and reads the byte fields of fixed-width CP932 lines. Writers pad text with spaces and
 * numbers with leading zeros, and refuse a number that does not fit rather than cut it. Readers
 * take a 1-based column slice with field(), trim blanks, then parse the slice as an integer or
 * decode it as text.
 */
#include "common/fixedfield.h"

#include "common/sjis.h"

#include <limits>

namespace fixedfield {

QByteArray text(QByteArrayView bytes, int width) {
    QByteArray out = sjis::cutBytes(bytes, width);
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

std::optional<QByteArray> number(qint64 value, int width) {
    QByteArray out;
    if (!appendNumber(out, value, width))
        return std::nullopt;
    return out;
}

bool appendNumber(QByteArray &out, qint64 value, int width) {
    if (value < 0 || width <= 0)
        return false;
    // Twenty places hold every digit of any non-negative qint64, which has at most 19.
    char digits[20];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    // Checked before anything is appended, so out stays unchanged on failure. Example: 123 at
    // width 5 appends "00123", and at width 2 it fails.
    if (n > width)
        return false;
    out.append(width - n, '0');
    while (n > 0)
        out.append(digits[--n]);
    return true;
}

std::optional<QByteArray> signedText(QByteArrayView text, int width) {
    if (!text.isEmpty() && (text.front() == '+' || text.front() == '-')) {
        const QByteArrayView rest = text.sliced(1);
        // Example: "-12" at width 5 gives "-" plus "00" plus "12", that is "-0012". "+1234" at
        // width 4 gives nothing.
        if (rest.size() > width - 1)
            return std::nullopt;
        return text.first(1).toByteArray() + QByteArray(width - 1 - rest.size(), '0') + rest.toByteArray();
    }
    if (text.size() > width)
        return std::nullopt;
    return QByteArray(width - text.size(), '0') + text.toByteArray();
}

char flag(bool value) {
    return value ? '1' : '0';
}

QByteArrayView field(QByteArrayView line, int column, int width) {
    const qsizetype start = column - 1;
    if (start < 0 || width <= 0 || start >= line.size())
        return {};
    return line.sliced(start, std::min<qsizetype>(width, line.size() - start));
}

QByteArrayView trimmed(QByteArrayView bytes) {
    // Lead and trail bytes of CP932 are all above 0x20, so this never splits a character.
    qsizetype b = 0, e = bytes.size();
    while (b < e && static_cast<unsigned char>(bytes[b]) <= 0x20)
        ++b;
    while (e > b && static_cast<unsigned char>(bytes[e - 1]) <= 0x20)
        --e;
    return bytes.sliced(b, e - b);
}

std::optional<int> toInt(QByteArrayView bytes) {
    const QByteArrayView t = trimmed(bytes);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    if (i == t.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return std::nullopt;
        value = value * 10 + (t[i] - '0');
        // The bound is INT_MAX + 1 so that the magnitude of INT_MIN can still be read. It also
        // stops the value growing on a long run of digits.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // A positive 2147483648 gets through the loop but is refused here.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

int numberAt(QByteArrayView line, int column, int width, int def) {
    return toInt(field(line, column, width)).value_or(def);
}

std::optional<QString> textAt(QByteArrayView line, int column, int width) {
    // field() may give fewer bytes than width near the end of a line. The result is cut on a
    // character boundary before it is trimmed and decoded.
    return sjis::decode(trimmed(sjis::cutBytes(field(line, column, width), width)));
}

QString removeLeadingZeros(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'0')
        ++i;
    QString rest = text.sliced(i).toString();
    if (rest.isEmpty())
        return QStringLiteral("0");
    // Example: "007" gives "7", "000" gives "0", and "00.5" gives "0.5".
    if (rest.startsWith(u'.'))
        rest.prepend(u'0');
    return rest;
}

} // namespace fixedfield
