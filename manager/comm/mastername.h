#pragma once
// The terminal-side name of a master file as typed in the master send dialog: letters (upper
// case), digits, "-", "_", "#", "*" and one "."; a letter or "*" first; at most 8 characters
// before the dot and 3 after it; never the extension of a program or a file the terminal keeps
// for itself.
#include <QString>

namespace mastername {

enum class KeyVerdict { Type, Swallow, Beep };

struct KeyResult {
    KeyVerdict verdict;
    QChar key;   // the key to type (upper-cased)
};

// A character key typed at caret into text (Backspace and Enter included).
KeyResult filterKey(const QString &text, int caret, QChar key);

// An extension that may not be used ("X.BNF", "A.PD4", …).
bool hasRefusedExtension(const QString &text);

// A whole name that typing could have produced (used for pasted text), after upper-casing.
bool isValid(const QString &text);

} // namespace mastername
