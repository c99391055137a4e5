#pragma once
// The name of a master file on the terminal, as typed in the master send dialog and in the master
// definitions of a job set: letters (upper case), digits, "-", "_" and one "."; a letter first; at
// most 8 characters before the dot and 3 after it; never the extension of a program or a file the
// terminal keeps for itself. The send dialog also takes "#" and "*" (a "*" may come first).
#include <QString>

namespace mastername {

enum class Chars { Definition, Send };

enum class KeyVerdict { Type, Swallow, Beep };

struct KeyResult {
    KeyVerdict verdict;
    QChar key;   // the key to type (upper-cased)
};

// A character key typed at caret into text (Backspace and Enter included).
KeyResult filterKey(Chars chars, const QString &text, int caret, QChar key);

// An extension that may not be used ("X.BNF", "A.PD4", …).
bool hasRefusedExtension(const QString &text);

// A whole name that typing could have produced (used for pasted text), after upper-casing.
// The empty name is valid here (a field being cleared).
bool isValid(Chars chars, const QString &text);

} // namespace mastername
