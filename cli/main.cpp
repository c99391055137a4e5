// zel1300: the manager's file and transfer operations for scripts and automation.
#include "cli/commandtable.h"
#include "common/platform/console.h"

#include <QCoreApplication>

namespace {

void usage(QTextStream &s) {
    s << "usage: zel1300 COMMAND ...\n";
    for (const CommandGroup &g : CommandTable::groups())
        s << "  zel1300 " << QString::fromUtf8(g.usage).replace(QLatin1String("\n"), QLatin1String("\n  zel1300 ")) << "\n";
}

// What the command printed must have reached its place: a failed write (a full disk, a closed
// pipe) is reported with the system's reason and ends the program with ExitOutput.
int finishOutput(int code, QTextStream &out, const platform::StandardOutput &device, QTextStream &err) {
    out.flush();
    if (out.status() == QTextStream::Ok && device.failure().isEmpty())
        return code;
    const QString reason = device.failure().isEmpty() ? QStringLiteral("write failed") : device.failure();
    err << "zel1300: standard output: " << reason << "\n";
    err.flush();
    return code == ExitOk ? ExitOutput : code;
}

int runCommand(QStringList args, CommandIo &io) {
    if (args.isEmpty()) {
        usage(io.err);
        return ExitUsage;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("help") || name == QLatin1String("--help")) {
        usage(io.out);
        return ExitOk;
    }
    const CommandGroup *group = CommandTable::find(name);
    if (!group) {
        io.err << "zel1300: unknown command \"" << name << "\"\n";
        usage(io.err);
        return ExitUsage;
    }
    return group->run(args, io);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    platform::StandardOutput standardOutput;
    QTextStream out(&standardOutput);
    QTextStream err(stderr);
    CommandIo io{out, err};
    const int code = runCommand(app.arguments().mid(1), io);
    return finishOutput(code, out, standardOutput, err);
}
