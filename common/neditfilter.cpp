#include "common/neditfilter.h"

#include <limits>

namespace neditfilter {

namespace {

constexpr qint64 Largest = 2147483647;

bool isSign(QChar c) { return c == u'+' || c == u'-'; }

bool startsWithSign(const QString &text) { return !text.isEmpty() && isSign(text.front()); }

// The text less its first "-" and its first "+".
QString bareText(QString text) {
    if (const auto minus = text.indexOf(u'-'); minus >= 0)
        text.remove(minus, 1);
    if (const auto plus = text.indexOf(u'+'); plus >= 0)
        text.remove(plus, 1);
    return text;
}

// An optional leading sign and decimal digits that fit a 64-bit signed integer.
std::optional<qint64> parseInt64(QStringView s) {
    bool negative = false;
    if (!s.isEmpty() && isSign(s.front())) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    if (s.isEmpty())
        return std::nullopt;
    quint64 magnitude = 0;
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const unsigned digit = c.unicode() - u'0';
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

// The integer part (before the first point) as a number within the box's limits.
bool integerPartInRange(QStringView text, const NEditProps &props) {
    if (const auto point = text.indexOf(u'.'); point >= 0)
        text = text.left(point);
    const auto value = parseInt64(text);
    if (!value || *value < -Largest || *value > Largest)
        return false;
    return *value >= props.MinValue && *value <= props.MaxValue;
}

// Whether the text that typing key would give, the selection replaced, stays within the limits.
bool rangeTestPasses(const NEditState &s, const NEditProps &props, QChar key) {
    const QString would = s.text.left(s.caret) + key + s.text.mid(s.caret + s.selLength);
    return integerPartInRange(would, props);
}

// The filter sets the text itself: the selection goes and the caret is placed.
void setText(NEditState &s, QString text, int caret) {
    s.text = std::move(text);
    s.caret = caret;
    s.selLength = 0;
}

// Puts "+" in front of an unsigned text, the caret one to the right. The box's maximum length
// holds: a text that is already full keeps its form rather than losing its last character.
void putPlusInFront(NEditState &s) {
    if (s.text.size() < MaxLength)
        setText(s, u'+' + s.text, s.caret + 1);
}

class KeyFilter {
public:
    KeyFilter(const NEditState &state, const NEditProps &props, QChar key) : p(props) {
        r.state = state;
        r.key = key;
        r.verdict = NEditVerdict::Typed;
    }

    NEditKeyResult run();

private:
    bool standing() const { return r.verdict == NEditVerdict::Typed; }
    void refuse() {
        r.verdict = NEditVerdict::Refused;
        r.key = QChar();
    }
    void beep() {
        refuse();
        r.beep = true;
    }
    void consume() {
        r.verdict = NEditVerdict::Consumed;
        r.key = QChar();
    }
    NEditState &s() { return r.state; }

    void plus();
    void minus();
    void point();
    void zero();
    void digit();
    void dropLeadingZeroBeforeCaret();
    void signInsteadOfDigit();

    const NEditProps &p;
    NEditKeyResult r;
};

NEditKeyResult KeyFilter::run() {
    const QChar key = r.key;
    if (p.ReadOnly || key == Enter) {
        refuse();
        return r;
    }
    if (key == Backspace)
        return r;
    if (!QStringView(u"+-.0123456789").contains(key)) {
        refuse();
        return r;
    }
    if (!s().text.isEmpty() && s().caret == 0 && s().selLength == s().text.size()) {
        if (s().text.size() >= 2) {
            // The key replaces the whole text, but a sign or point that the box does not take at all
            // stays out of it, and a digit is tested as the first digit of an empty box.
            if ((isSign(key) && !p.CanNegative) || (key == u'.' && !p.CanDot))
                refuse();
            else if (key >= u'1' && key <= u'9' && !rangeTestPasses(s(), p, key))
                beep();
            return r;
        }
        setText(s(), QString(), 0);
    }
    if (key == u'+')
        plus();
    else if (key == u'-')
        minus();
    else if (key == u'.')
        point();
    else if (key == u'0')
        zero();
    else
        digit();
    return r;
}

void KeyFilter::plus() {
    if (!p.CanNegative)
        return refuse();
    if (s().text.isEmpty())
        return;
    if (s().text.front() == u'-')
        setText(s(), u'+' + s().text.mid(1), s().caret);
    else if (s().text.front() != u'+')
        putPlusInFront(s());
    consume();
}

void KeyFilter::minus() {
    if (!p.CanNegative)
        return refuse();
    if (s().text.isEmpty())
        return;
    const QChar first = s().text.front();
    if (first == u'-')
        setText(s(), u'+' + s().text.mid(1), s().caret);
    else if (first == u'+')
        setText(s(), u'-' + s().text.mid(1), s().caret);
    else if (s().text.size() < MaxLength)
        setText(s(), u'-' + s().text, s().caret + 1);
    consume();
}

void KeyFilter::point() {
    if (!p.CanDot)
        return refuse();
    if (s().text.isEmpty()) {
        setText(s(), QStringLiteral("0."), 2);
        consume();
    } else if (s().text.contains(u'.')) {
        return refuse();
    } else if (s().caret == 0) {
        consume();
        // "0." goes after a sign, never in front of it.
        const int sign = startsWithSign(s().text) ? 1 : 0;
        const QString number = s().text.mid(sign);
        if (number.size() < p.MaxDegits && s().text.size() + 2 <= MaxLength)
            setText(s(), s().text.left(sign) + QStringLiteral("0.") + number, sign + 2);
    }
    if (p.CanNegative && !startsWithSign(s().text))
        putPlusInFront(s());
}

void KeyFilter::zero() {
    const QString &text = s().text;
    if (bareText(text).size() >= p.MaxDegits)
        return refuse();
    if (text.isEmpty()) {
        if (p.CanNegative) {
            setText(s(), QStringLiteral("+0"), 2);
            consume();
        }
        return;
    }
    const int caret = s().caret;
    if (!p.ZeroDisplay) {
        if (text.front() == u'0' && caret < 2)
            return refuse();
        if (caret == 0 && text.front() != u'.')
            return refuse();
        if (isSign(text.front()) && text.size() > 1 && text[1] == u'0' && caret < 3)
            return refuse();
        // Right after a sign a zero would lead the number just as at position 0.
        if (isSign(text.front()) && caret == 1 && text.size() > 1 && text[1] != u'.')
            return refuse();
    }
    if (caret == 0 && isSign(text.front()))
        return refuse();
    // A zero put in front of the text leaves its value as it was; over a selection it may not.
    if ((caret > 0 || s().selLength > 0) && !rangeTestPasses(s(), p, r.key))
        return beep();
    signInsteadOfDigit();
}

void KeyFilter::digit() {
    if (!p.ZeroDisplay) {
        if (s().text == u"0")
            setText(s(), QString(), 0);
        else
            dropLeadingZeroBeforeCaret();
    }
    if (bareText(s().text).size() >= p.MaxDegits)
        return refuse();
    if (s().text.isEmpty()) {
        const int value = r.key.unicode() - u'0';
        if (value < p.MinValue || value > p.MaxValue)
            return beep();
        if (p.CanNegative) {
            setText(s(), u'+' + QString(r.key), 2);
            consume();
        }
        return;
    }
    if (!rangeTestPasses(s(), p, r.key))
        return beep();
    signInsteadOfDigit();
}

// A digit typed right after the zero that stands alone before the point or after the sign ("+0",
// "0.5") takes its place, as it does in a text that is exactly "0": the value is the same and the
// text gains no leading zero.
void KeyFilter::dropLeadingZeroBeforeCaret() {
    const QString &t = s().text;
    const int zero = startsWithSign(t) ? 1 : 0;
    if (s().caret == zero + 1 && t.size() > zero && t[zero] == u'0'
        && (t.size() == zero + 1 || t[zero + 1] == u'.'))
        setText(s(), t.left(zero) + t.mid(zero + 1), zero);
}

// With CanNegative a digit typed into a text without sign only puts "+" in front; the user types
// the digit again.
void KeyFilter::signInsteadOfDigit() {
    if (standing() && p.CanNegative && !startsWithSign(s().text)) {
        putPlusInFront(s());
        consume();
    }
}

}   // namespace

NEditKeyResult filterKey(const NEditState &state, const NEditProps &props, QChar key) {
    return KeyFilter(state, props, key).run();
}

NEditState typeKey(const NEditState &state, QChar key) {
    NEditState s = state;
    if (key == Backspace) {
        if (s.selLength > 0) {
            s.text.remove(s.caret, s.selLength);
        } else if (s.caret > 0) {
            s.text.remove(s.caret - 1, 1);
            --s.caret;
        }
        s.selLength = 0;
        return s;
    }
    if (s.text.size() - s.selLength + 1 > MaxLength)
        return s;
    s.text.replace(s.caret, s.selLength, key);
    ++s.caret;
    s.selLength = 0;
    return s;
}

NEditPress pressKey(const NEditState &state, const NEditProps &props, QChar key) {
    const NEditKeyResult r = filterKey(state, props, key);
    const NEditState after = r.verdict == NEditVerdict::Typed ? typeKey(r.state, r.key) : r.state;
    return {after, r.verdict, r.beep};
}

bool swallowsLeft(const NEditState &state) {
    return state.caret == 1 && state.text.startsWith(u'-');
}

bool couldBeTyped(QStringView text, const NEditProps &props) {
    if (text.size() > MaxLength)
        return false;
    QStringView number = text;
    if (!number.isEmpty() && isSign(number.front())) {
        if (!props.CanNegative)
            return false;
        number = number.mid(1);
    }
    if (number.size() > props.MaxDegits)
        return false;
    if (number.isEmpty())
        return true;   // nothing, or a sign alone
    const auto point = number.indexOf(u'.');
    if (point >= 0 && (!props.CanDot || point == 0 || number.indexOf(u'.', point + 1) >= 0))
        return false;
    for (const QChar c : number) {
        if (c != u'.' && (c < u'0' || c > u'9'))
            return false;
    }
    const QStringView integer = point >= 0 ? number.left(point) : number;
    if (!props.ZeroDisplay && integer.size() > 1 && integer.front() == u'0')
        return false;
    return integerPartInRange(text, props);
}

std::optional<NEditState> insertText(const NEditState &state, QStringView incoming,
                                     const NEditProps &props) {
    NEditState s = state;
    s.text.replace(s.caret, s.selLength, incoming.toString());
    s.caret += int(incoming.size());
    s.selLength = 0;
    if (!couldBeTyped(s.text, props))
        return std::nullopt;
    return s;
}

}   // namespace neditfilter
