/*
 * Per-key and whole-name checks for three file name rule sets. fileNameKey decides, before a
 * character is typed, whether it may go in at the caret and in what case. fileNameWhole judges a
 * finished name by its length without a dot or by its last extension.
 */
#include "addins/common/filenamerules.h"

#include <QStringList>

namespace {

bool isAsciiAlnum(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isAsciiLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// '-', '_', '.' and ASCII letters and digits pass under every set; ':' and '\\' pass under every
// set except ShortName.
bool allowedCharacter(FileNameRules rules, QChar c) {
    if (isAsciiAlnum(c) || c == u'-' || c == u'_' || c == u'.')
        return true;
    return rules != FileNameRules::ShortName && (c == u':' || c == u'\\');
}

// Extensions of the terminal's own files, which a data file may not take.
bool forbiddenExtension(QStringView ext) {
    // Compared in upper case with the dot included, as fileNameWhole slices the extension from the
    // dot.
    static const QStringList forbidden = {u".PD3"_qs, u".PD4"_qs, u".EX3"_qs, u".FN3"_qs, u".FLD"_qs,
                                          u".EXE"_qs, u".BAT"_qs, u".DLL"_qs, u".BNF"_qs, u".TMP"_qs};
    return forbidden.contains(ext.toString().toUpper());
}

// The rules of the names with a short base: the base 8 characters, the extension 3.
std::optional<QChar> shortKey(FileNameRules rules, QStringView text, int caret, QChar c) {
    // DisplayMaster never reaches here; match separates MatchMaster from ShortName.
    const bool match = rules == FileNameRules::MatchMaster;
    // At the start MatchMaster takes only a letter, while ShortName refuses '-', '_' and '.'
    // there.
    if (caret == 0 && (match ? !isAsciiLetter(c) : (c == u'-' || c == u'_' || c == u'.')))
        return std::nullopt;
    const qsizetype dot = text.indexOf(u'.');
    const int dotLimit = match ? 11 : 8;
    if (c == u'.')
        return dot < 0 && caret <= dotLimit ? std::optional<QChar>(c) : std::nullopt;
    if (dot < 0) {
        // Without a dot MatchMaster reaches 11 only by appending; e.g. "ABCDEFGH" with the caret
        // at its end takes a ninth character under MatchMaster and refuses it under ShortName.
        const int limit = match && caret == text.size() ? 11 : 8;
        return text.size() < limit ? std::optional<QChar>(c.toUpper()) : std::nullopt;
    }
    if (caret <= dot)
        return dot < 8 ? std::optional<QChar>(c.toUpper()) : std::nullopt;
    // After the dot up to 3 characters; e.g. "A.BC" has dot 1 and 2 extension characters, so a
    // third is taken.
    return text.size() - dot - 1 < 3 ? std::optional<QChar>(c.toUpper()) : std::nullopt;
}

} // namespace

std::optional<QChar> fileNameKey(FileNameRules rules, QStringView text, int caret, QChar c) {
    if (!allowedCharacter(rules, c))
        return std::nullopt;
    if (rules == FileNameRules::DisplayMaster)
        return text.size() < 15 ? std::optional<QChar>(c.toUpper()) : std::nullopt;
    return shortKey(rules, text, caret, c);
}

bool fileNameWhole(FileNameRules rules, QStringView name, bool wav) {
    // The last dot counts, so in "A.B.BAT" the extension is ".BAT".
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) {
        switch (rules) {
        // No dot: up to 8 characters for ShortName, up to 11 for MatchMaster.
        case FileNameRules::ShortName: return name.size() < 9;
        case FileNameRules::MatchMaster: return name.size() < 12;
        case FileNameRules::DisplayMaster: return true;
        }
    }
    const QStringView ext = name.sliced(dot);
    // The extension includes its dot, so size 4 means 3 characters; ".TXT1" fails here.
    if (ext.size() > 4)
        return false;
    // Shorter extensions such as ".AB" pass without the forbidden list.
    if (ext.size() < 4)
        return true;
    if (wav)
        return ext.compare(u".WAV", Qt::CaseInsensitive) == 0;
    return !forbiddenExtension(ext);
}
