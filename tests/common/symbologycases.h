#pragma once
// Symbology strings as a file may hold them: what remains after the reader's normalisation, and the
// string the dialog composes again from the boxes they check. Shared by the symbology tests and the
// job file reader's.

struct SymbologyCase {
    const char16_t *stored;       // columns 133-152 of an item line (at most 20 CP932 bytes)
    const char16_t *normalised;   // KBar as read
    const char16_t *composed;     // the boxes' string, in code-letter order
};

inline constexpr SymbologyCase kSymbologyCases[] = {
    {u" A i x M Q", u"AiMQ", u"AiMQ"},             // blanks and a letter that is no code dropped
    {u"QMiA", u"QMiA", u"AiMQ"},                   // any order checks the same boxes
    {u"AabRIHNMLKQGXYZV", u"AabRIHNMLKQGXYZV", u"AabRIHNMLKQGXYZV"},
    {u"ihnm", u"ihnm", u"ihnm"},                   // all four with their check digit
    {u"Ii", u"Ii", u"i"},                          // one letter of a pair: the last one read
    {u"uAK", u"uAK", u"u"},                        // user-defined stands alone
    {u"\tK\t", u"K", u"K"},
    {u"あKｱ", u"K", u"K"},                         // double- and single-byte kana are no codes
    {u"  x-9 ", u"", u""},                         // nothing left: the item reads no barcode
};
