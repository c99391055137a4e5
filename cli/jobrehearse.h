#pragma once
// zel1300 job rehearse FILE --job N --input SCRIPT [--out DIR]: a job of a job settings file run
// with the answers of a script, its records written into DIR, the screens and refusals printed.
#include "cli/commandtable.h"

#include <QStringList>

int rehearseJob(const QStringList &args, CommandIo &io);

inline constexpr const char *kRehearseUsage = "job rehearse FILE --job N --input SCRIPT [--out DIR]";
