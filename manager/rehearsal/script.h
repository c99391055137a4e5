#pragma once
// The input script of a run of a job from the command line, one answer per line:
//   key:TEXT             TEXT typed (empty: Enter takes what the item shows)
//   scan:LETTER:TEXT     TEXT read as the symbology of the code letter (A for JAN/EAN/UPC, ...)
//   end                  the job ends
// The script is UTF-8 text; blank lines and lines starting with "#" are skipped. In a scanned
// TEXT, <GS>, <TAB> and <CR> stand for the group separator (GS1 FNC1), a tab and a carriage return.
#include "manager/rehearsal/rehearsal.h"

#include <QString>
#include <variant>

namespace rehearsal {

struct TScriptLine {
    enum class Kind { Input, End, Skip };
    Kind kind = Kind::Skip;
    TInput input;
};

// One line of a script, or what is wrong with it.
std::variant<TScriptLine, QString> parseScriptLine(const QString &line);

// A scanned text with <GS>, <TAB> and <CR> replaced by their characters.
QString unescapeScan(const QString &text);

} // namespace rehearsal
