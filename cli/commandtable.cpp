/*
 * Keeps the one list of command groups for the process and finds a group by its first argument.
 */
#include "cli/commandtable.h"

// A function-local static is built on its first call, so a CommandRegistration object in any
// source file can append to it during static initialisation, whatever order those objects run in.
QList<CommandGroup> &CommandTable::groups() {
    static QList<CommandGroup> groups;
    return groups;
}

// Linear search with an exact, case-sensitive comparison; the first group with that name wins and
// nullptr means none matched. The pointer points into the list, so it holds only while no group is
// appended.
const CommandGroup *CommandTable::find(const QString &name) {
    for (const CommandGroup &g : groups())
        if (name == QLatin1String(g.name))
            return &g;
    return nullptr;
}
