// zel1300: the manager's file and transfer operations for scripts and automation.
#include "cli/commandtable.h"

#include <QCoreApplication>

namespace {

void usage(QTextStream &s) {
    s << "usage: zel1300 COMMAND ...\n";
    for (const CommandGroup &g : CommandTable::groups())
        s << "  zel1300 " << QString::fromUtf8(g.usage).replace(QLatin1String("\n"), QLatin1String("\n  zel1300 ")) << "\n";
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    CommandIo io{out, err};
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        usage(err);
        return ExitUsage;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("help") || name == QLatin1String("--help")) {
        usage(out);
        return ExitOk;
    }
    const CommandGroup *group = CommandTable::find(name);
    if (!group) {
        err << "zel1300: unknown command \"" << name << "\"\n";
        usage(err);
        return ExitUsage;
    }
    return group->run(args, io);
}
