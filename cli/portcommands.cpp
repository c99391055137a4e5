// zel1300 port COMn [--device PATH] [--receive-folder DIR] [--send-folder DIR]
// Shows or sets what a port name stands for and the default transfer folders, so that a script
// (or `make run`) can point the manager at a device without opening its dialogs.
#include "cli/commandtable.h"
#include "manager/comm/commsettings.h"

#include <QDir>

namespace {

int runPort(const QStringList &args, CommandIo &io) {
    static const QString usage = QStringLiteral(
        "usage: zel1300 port COMn [--device PATH] [--receive-folder DIR] [--send-folder DIR]\n");
    if (args.isEmpty() || !args[0].startsWith(QLatin1String("COM"))) {
        io.err << usage;
        return ExitUsage;
    }
    bool ok = false;
    const int number = args[0].mid(3).toInt(&ok);
    if (!ok || number < 1 || number > 9) {
        io.err << args[0] << ": the port is COM1 to COM9\n";
        return ExitUsage;
    }
    TComMode mode = commsettings::loadComMode();
    bool modeChanged = false;
    for (qsizetype i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            io.err << usage;
            return ExitUsage;
        }
        const QString &option = args[i];
        const QString value = args[i + 1];
        if (option == QLatin1String("--device")) {
            commsettings::setDevicePath(number, QDir(value).absolutePath());
        } else if (option == QLatin1String("--receive-folder") || option == QLatin1String("--send-folder")) {
            if (!QDir(value).exists()) {
                io.err << value << ": no such folder\n";
                return ExitRefused;
            }
            const QString folder = commsettings::withBackslash(QDir(value).absolutePath());
            (option == QLatin1String("--receive-folder") ? mode.DefRxFolder : mode.DefTxFolder) = folder;
            modeChanged = true;
        } else {
            io.err << usage;
            return ExitUsage;
        }
    }
    if (modeChanged && !commsettings::saveComMode(mode)) {
        io.err << "the communication settings could not be stored\n";
        return ExitRefused;
    }
    io.out << args[0] << ": " << commsettings::devicePath(number) << "\n";
    return ExitOk;
}

const CommandRegistration registration({"port", "port COMn [--device PATH] [--receive-folder DIR] [--send-folder DIR]\n"
                                                "                 show or set the device of a port and the default folders",
                                        runPort});

} // namespace
