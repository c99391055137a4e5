// zel1300 port COMn [--device PATH] [--receive-folder DIR] [--send-folder DIR]
// zel1300 port --list
// Shows or sets what a port name stands for and the default transfer folders, so that a script
// (or `make run`) can point the manager at a device without opening its dialogs; lists the
// serial devices the system has.
#include "cli/commandtable.h"
#include "manager/comm/commsettings.h"
#include "manager/comm/link/seriallink.h"

#include <QDir>

namespace {

// One device a line; a name by id with the device it stands for.
int listDevices(CommandIo &io) {
    for (const SerialDevice &device : SerialLinkOpener::current()->devices()) {
        io.out << device.path;
        if (!device.target.isEmpty())
            io.out << " -> " << device.target;
        io.out << "\n";
    }
    return ExitOk;
}

int runPort(const QStringList &args, CommandIo &io) {
    static const QString usage = QStringLiteral(
        "usage: zel1300 port COMn [--device PATH] [--receive-folder DIR] [--send-folder DIR]\n"
        "       zel1300 port --list\n");
    if (args == QStringList{QStringLiteral("--list")})
        return listDevices(io);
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
                                                "                 show or set the device of a port and the default folders\n"
                                                "port --list      list the serial devices of this system",
                                        runPort});

} // namespace
