#pragma once
#include <QString>

// The folder of the manager's executable, with a trailing separator: where the files shipped with
// the program live ("Prog", "AddInPrg", "AiCode.Tbl", "AddIn.lst"). Set once at start-up.
const QString &programFolder();
void setProgramFolder(const QString &folder);
