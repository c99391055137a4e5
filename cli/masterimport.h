#pragma once
// zel1300 master import / zel1300 master tables: the master import without the editor.
#include "cli/commandtable.h"

// master import SOURCE [--table NAME] --columns NAME,… --out MASTER [--widths LIST] [--append]
int runMasterImport(const QStringList &args, CommandIo &io);
// master tables SOURCE
int runMasterTables(const QStringList &args, CommandIo &io);

inline constexpr char MasterImportUsage[] =
    "master import SOURCE [--table NAME] --columns KEY,REF,... --out MASTER [--widths LIST] [--append]\n"
    "                         fill a master from an Access table or an Excel sheet\n"
    "master tables SOURCE     list the tables or sheets of a source with their columns";
