// zel1300 job check FILE / zel1300 job dump FILE / zel1300 job rehearse FILE --job N --input SCRIPT
#include "cli/commandtable.h"
#include "cli/jobdump.h"
#include "cli/jobrehearse.h"
#include "manager/jobfile/bnffile.h"

namespace {

// "rehearse" goes to rehearseJob with the whole argument list, "rehearse" included. check and dump
// need exactly one file after them; anything else prints the usage and exits with ExitUsage.
int runJob(const QStringList &args, CommandIo &io) {
    if (!args.isEmpty() && args[0] == QLatin1String("rehearse"))
        return rehearseJob(args, io);
    if (args.size() != 2 || (args[0] != QLatin1String("check") && args[0] != QLatin1String("dump"))) {
        io.err << "usage: zel1300 job check FILE | zel1300 job dump FILE | zel1300 " << kRehearseUsage << "\n";
        return ExitUsage;
    }
    const QString &path = args[1];
    // OpenBnf gives either a JobFileError, which is printed with the path and exits with
    // ExitRefused, or the TJobSet that was read.
    auto result = bnffile::OpenBnf(path);
    if (auto *e = std::get_if<JobFileError>(&result)) {
        io.err << path << ": " << e->caption << ": " << e->message << "\n";
        return ExitRefused;
    }
    TJobSet &set = std::get<TJobSet>(result);
    if (args[0] == QLatin1String("check"))
        io.out << path << ": OK, " << set.GyCount << " jobs, " << set.BaseSet.MstCount << " masters\n";
    else
        dumpJobSet(set, io.out);
    return ExitOk;
}

// This static object appends the group to CommandTable at program start; each usage line begins
// with the group name, as help expects.
const CommandRegistration registration({"job", "job check FILE   check a job settings file (.BNF)\n"
                                               "job dump FILE    list its base settings, masters, jobs and items\n"
                                               "job rehearse FILE --job N --input SCRIPT [--out DIR]   run job N with a script's answers",
                                        runJob});

} // namespace
