/*
 * Checks a master file name key by key as it is typed, and as a whole when it is pasted, using the
 * same character set, first-character rule, single dot and 8-plus-3 lengths. filterKey()
 * upper-cases each accepted key and tells the caller whether to type it, swallow it or beep.
 * isValid() applies the same rules to a finished string and also refuses the listed extensions,
 * which key filtering leaves to hasRefusedExtension().
 */
#include "manager/comm/mastername.h"

#include <QStringList>

namespace mastername {
namespace {

constexpr int MaxBase = 8;
constexpr int MaxExtension = 3;

bool allowedChar(QChar c) {
    // The dot passes here; the single-dot rule is checked separately.
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u'#' || c == u'*'
           || c == u'.';
}

} // namespace

KeyResult filterKey(const QString &text, int caret, QChar key) {
    // Backspace passes with no check and Enter is swallowed, before any character rule applies.
    if (key == QChar(8))
        return {KeyVerdict::Type, key};
    if (key == QChar(13))
        return {KeyVerdict::Swallow, key};
    const QChar k = key.toUpper();
    if (k.unicode() > 0x7F || !allowedChar(k))
        return {KeyVerdict::Beep, key};
    // Caret 0 means the key becomes the first character, so a digit or a dot beeps there.
    if (caret == 0 && !((k >= u'A' && k <= u'Z') || k == u'*'))
        return {KeyVerdict::Beep, key};
    const qsizetype dot = text.indexOf(u'.');
    if (k == u'.') {
        if (dot >= 0 || caret > MaxBase)
            return {KeyVerdict::Beep, key};
        return {KeyVerdict::Type, k};
    }
    // Limits are checked only when typing at the end: "ABCDEFGH" beeps for "X" at caret 8, and
    // "A.BCD" beeps because 5 - 1 - 1 = 3 extension characters are already used.
    if (caret == text.size()) {
        if (dot < 0 && text.size() >= MaxBase)
            return {KeyVerdict::Beep, key};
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
    // Compares from the first dot to the end, upper-cased, so "x.bnf" is refused while "X.BNF.TXT"
    // is compared as ".BNF.TXT".
    return dot >= 0 && refused.contains(text.mid(dot).toUpper());
}

bool isValid(const QString &input) {
    const QString text = input.toUpper();
    // An empty name is accepted.
    if (text.isEmpty())
        return true;
    if (!((text[0] >= u'A' && text[0] <= u'Z') || text[0] == u'*'))
        return false;
    for (const QChar c : text)
        if (c.unicode() > 0x7F || !allowedChar(c))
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
