/*
 * Keeps the sixteen symbology boxes in one static table in box order, each with its code letter,
 * its check-digit letter where it has one, and its box name and caption. compose turns a TChoice
 * into a symbology string, and read turns a string back into a TChoice. normalise filters a stored
 * string down to the code letters. CheckBarCD and view work out from a choice what the group
 * enables. userDefKey and userDefText keep the user definition to allowed upper-case characters.
 */
#include "common/barsymbology.h"

#include <algorithm>
#include <cstring>

namespace symbology {

const std::array<TSymbology, BoxCount> &table() {
    // Built once on the first call and shared by every later one.
    static const std::array<TSymbology, BoxCount> t{{
        {'A', 0, u"JanChk", u"JAN/EAN/UPC"},
        {'a', 0, u"BookChk", u"書籍コード"},
        {'b', 0, u"MagazinChk", u"雑誌コード"},
        {'R', 0, u"RssChk", u"GS1 DataBar"},
        {'I', 'i', u"ItfChk", u"ITF"},
        {'H', 'h', u"StfChk", u"STF"},
        {'N', 'n', u"NW7Chk", u"NW7"},
        {'M', 'm', u"Code39Chk", u"Code39"},
        {'L', 0, u"Code93Chk", u"Code93"},
        {'K', 0, u"Code128Chk", u"GS1-128/EAN-128/Code128"},
        {'Q', 0, u"QrChk", u"QRコード"},
        {'G', 0, u"iQrChk", u"iQRコード"},
        {'X', 0, u"MaxiCodeChk", u"MaxiCode"},
        {'Y', 0, u"PDF417Chk", u"PDF417"},
        {'Z', 0, u"DataMatrixChk", u"Data Matrix"},
        {'V', 0, u"CompositeChk", u"EAN・UCC Composite"},
    }};
    return t;
}

bool hasCheckDigit(int box) {
    return box >= 0 && box < BoxCount && table()[box].letterWithCD != 0;
}

QString compose(const TChoice &choice) {
    // User-defined overrides every box: the result is "u" alone, whatever boxes are checked.
    if (choice.user)
        return QString(QLatin1Char(kUserLetter));
    QString out;
    for (int b = 0; b < BoxCount; ++b)
        if (choice.checked[b])
            out += QLatin1Char(choice.withCD[b] && hasCheckDigit(b) ? table()[b].letterWithCD : table()[b].letter);
    return out;
}

TChoice read(QStringView letters) {
    TChoice choice;
    for (QChar c : letters) {
        if (c == QLatin1Char(kUserLetter)) {
            choice.user = true;
            continue;
        }
        for (int b = 0; b < BoxCount; ++b) {
            const TSymbology &s = table()[b];
            // The letterWithCD test stops a null character in the input from matching the 0 of
            // boxes that have no check-digit letter.
            if (c == QLatin1Char(s.letter) || (s.letterWithCD && c == QLatin1Char(s.letterWithCD))) {
                choice.checked[b] = true;
                // Example: "i" checks ITF and sets withCD. A later "I" in the same string sets
                // withCD back to false, so the last letter of a box wins.
                choice.withCD[b] = c == QLatin1Char(s.letterWithCD);
            }
        }
    }
    return choice;
}

QString normalise(QStringView stored) {
    QString out;
    for (QChar c : stored)
        if (c.unicode() < 0x80 && c.unicode() != 0 && std::strchr(kLetters, c.toLatin1()))
            out += c;
    return out;
}

bool CheckBarCD(const TChoice &choice) {
    if (choice.user)
        return false;
    for (int b = 0; b < BoxCount; ++b)
        if (hasCheckDigit(b) && choice.checked[b] && choice.withCD[b])
            return true;
    return false;
}

TGroupView view(const TChoice &choice) {
    TGroupView v;
    v.userDef = choice.user;
    for (int b = 0; b < BoxCount; ++b) {
        v.boxes[b] = !choice.user;
        // A radio group is enabled only for a checked box with a check-digit choice. When
        // user-defined is on, only the definition edit is enabled.
        v.checkDigit[b] = !choice.user && hasCheckDigit(b) && choice.checked[b];
    }
    v.delCD = CheckBarCD(choice);
    return v;
}

TKey userDefKey(QStringView text, QChar key, QStringView allowed) {
    // Backspace passes through as typed, and Enter is eaten without typing anything.
    if (key == QChar(8))
        return {KeyAnswer::Type, key};
    if (key == QChar(13))
        return {KeyAnswer::Swallow, QChar()};
    const QChar upper = key.toUpper();
    if (!allowed.contains(upper))
        return {KeyAnswer::Beep, QChar()};
    // This check runs after the allowed-character check. It stops a definition from starting with
    // a comma, and stops "A,," from being typed.
    if (upper == u',' && (text.isEmpty() || text.back() == u','))
        return {KeyAnswer::Beep, QChar()};
    return {KeyAnswer::Type, upper};
}

std::optional<QString> userDefText(QStringView proposed, QStringView allowed) {
    const QString upper = proposed.toString().toUpper();
    // Length is checked after upper-casing. Example: 33 allowed characters still give nothing.
    if (upper.size() > kUserDefMax)
        return std::nullopt;
    if (!std::all_of(upper.cbegin(), upper.cend(), [allowed](QChar c) { return allowed.contains(c); }))
        return std::nullopt;
    return upper;
}

} // namespace symbology
