/*
 * Checks master file names one key at a time for the edit field, and as a whole for pasted text.
 * Both paths share the character and first-character rules, and Send mode adds "#" and "*".
 * filterKey limits the base to 8 and the extension to 3 characters when typing at the end. isValid
 * applies those limits, the single dot and the refused extensions to the whole upper-cased name.
 */
#include "common/mastername.h"

#include <QStringList>

namespace mastername {
namespace {

constexpr int MaxBase = 8;
constexpr int MaxExtension = 3;

bool allowedChar(Chars chars, QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u'.'
           || (chars == Chars::Send && (c == u'#' || c == u'*'));
}

bool allowedFirst(Chars chars, QChar c) {
    return (c >= u'A' && c <= u'Z') || (chars == Chars::Send && c == u'*');
}

} // namespace

KeyResult filterKey(Chars chars, const QString &text, int caret, QChar key) {
    if (key == QChar(8))
        return {KeyVerdict::Type, key};
    if (key == QChar(13))
        return {KeyVerdict::Swallow, key};
    const QChar k = key.toUpper();
    // Keys are upper-cased first, so "a" is typed as "A"; any non-ASCII key beeps.
    if (k.unicode() > 0x7F || !allowedChar(chars, k))
        return {KeyVerdict::Beep, key};
    if (caret == 0 && !allowedFirst(chars, k))
        return {KeyVerdict::Beep, key};
    const qsizetype dot = text.indexOf(u'.');
    if (k == u'.') {
        // A dot beeps when the text already has one, or when more than eight characters come
        // before the caret. Example: at caret 8 in "ABCDEFGH" the dot is typed, and at caret 9 it
        // beeps.
        if (dot >= 0 || caret > MaxBase)
            return {KeyVerdict::Beep, key};
        return {KeyVerdict::Type, k};
    }
    // Length is checked only for a key typed at the end of the text.
    if (caret == text.size()) {
        if (dot < 0 && text.size() >= MaxBase)
            return {KeyVerdict::Beep, key};
        // Example: "AB.CSV" already has three characters after the dot, so a fourth one typed at
        // the end beeps.
        if (dot >= 0 && text.size() - dot - 1 >= MaxExtension)
            return {KeyVerdict::Beep, key};
    }
    return {KeyVerdict::Type, k};
}

bool hasRefusedExtension(const QString &text) {
    static const QStringList refused = {QStringLiteral(".PD3"), QStringLiteral(".PD4"), QStringLiteral(".EX3"),
                                        QStringLiteral(".FN3"), QStringLiteral(".FLD"), QStringLiteral(".EXE"),
                                        QStringLiteral(".BAT"), QStringLiteral(".DLL"), QStringLiteral(".BNF"),
                                        QStringLiteral(".TMP")};
    const qsizetype dot = text.indexOf(u'.');
    // Compares everything from the first dot to the end, upper-cased. So "x.bnf" is refused, but
    // "X.BNF.A" does not match here.
    return dot >= 0 && refused.contains(text.mid(dot).toUpper());
}

bool isValid(Chars chars, const QString &input) {
    const QString text = input.toUpper();
    if (text.isEmpty())
        return true;
    if (!allowedFirst(chars, text[0]))
        return false;
    for (const QChar c : text)
        if (c.unicode() > 0x7F || !allowedChar(chars, c))
            return false;
    const qsizetype dot = text.indexOf(u'.');
    // A second dot anywhere makes the name invalid.
    if (dot >= 0 && text.indexOf(u'.', dot + 1) >= 0)
        return false;
    const qsizetype base = dot < 0 ? text.size() : dot;
    const qsizetype ext = dot < 0 ? 0 : text.size() - dot - 1;
    return base <= MaxBase && ext <= MaxExtension && !hasRefusedExtension(text);
}

} // namespace mastername
