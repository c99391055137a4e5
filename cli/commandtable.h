#pragma once
// The command groups of zel1300 ("job", later "send" and "receive"). Each group lives in its own
// source file and registers itself with a static ZEL_COMMAND_GROUP object.
#include <QList>
#include <QStringList>
#include <QTextStream>

struct CommandIo {
    QTextStream &out;
    QTextStream &err;
};

// Exit codes shared by every command. A transfer exits with its result code, so a usage error
// and data refused for what it holds or a failure to write standard output take ones no result
// code uses (the usual EX_USAGE, EX_DATAERR and EX_IOERR).
enum CommandExit { ExitOk = 0, ExitRefused = 1, ExitUsage = 64, ExitDataError = 65, ExitOutput = 74 };

// True while what was printed on io.out has reached its place; a long listing stops at the first
// failed write instead of producing the rest for nothing.
inline bool outputOk(const QTextStream &out) { return out.status() == QTextStream::Ok; }

struct CommandGroup {
    const char *name;    // first argument: "job"
    const char *usage;   // lines shown by "zel1300 help", each starting with the group name
    int (*run)(const QStringList &args, CommandIo &io);   // args after the group name
};

class CommandTable {
public:
    static QList<CommandGroup> &groups();
    static const CommandGroup *find(const QString &name);
};

struct CommandRegistration {
    explicit CommandRegistration(const CommandGroup &group) { CommandTable::groups().append(group); }
};
