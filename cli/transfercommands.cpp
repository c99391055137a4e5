// zel1300 send [--port COMn | --device PATH] [--speed 115200|460800] [--widths LIST] [--as NAME] FILE…
// zel1300 receive [--port COMn | --device PATH] [--speed …] [--folder DIR] [--once] [--csv] [--append]
// The same requests as the manager's transfer commands, with a console host instead of the
// progress window. The exit code is the transfer's result code.
#include "cli/commandtable.h"
#include "cli/consolehost.h"
#include "common/platform/console.h"
#include "manager/comm/commsettings.h"
#include "manager/comm/ostrell.h"
#include "manager/comm/portsession.h"
#include "manager/comm/requests.h"
#include "manager/comm/translog.h"
#include "manager/comm/comresult.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

// The usage lines printed after a mistake in the command; the shorter lines for the general usage
// are in the registrations at the end.
const char SendUsage[] = "send [--port COMn | --device PATH] [--speed 115200|460800] [--widths LIST] [--as NAME] FILE...";
const char ReceiveUsage[] = "receive [--port COMn | --device PATH] [--speed 115200|460800] [--folder DIR] [--once] [--csv] [--append]";

// Printed by --help, followed by CommonHelp.
const char SendHelp[] =
    "Sends each FILE to the terminal. Record files need a field width list (--widths 8,20,6, else\n"
    "the companion .fld file); programs, images, sounds and archives travel whole. --as gives the\n"
    "terminal-side name of a single FILE (default: its name in upper case).\n";
const char ReceiveHelp[] =
    "Receives files from the terminal into --folder (default: the receive folder of the settings),\n"
    "batch after batch until interrupted, or one batch with --once. --csv stores record files as\n"
    "CSV, --append appends to existing files; without them the stored settings decide.\n";
const char CommonHelp[] =
    "Without --port or --device the port of the settings is used, and its speed without --speed.\n"
    "The exit code is 0 on success, else the transfer's result code; its text goes to stderr.\n"
    "A mistake in the command itself exits with 64.\n";

// Options of both commands; port, device and speed are optional so that an unset one falls back to
// the stored settings, not to a fixed default.
struct TransferOptions {
    std::optional<QString> port;
    std::optional<QString> device;
    std::optional<qint32> speed;
    QString widths;
    QString as;
    QString folder;
    bool once = false;
    bool csv = false;
    bool append = false;
    bool help = false;
    QStringList files;
};

// Parses the options a command accepts; an error text when something is wrong.
std::optional<QString> parse(const QStringList &args, bool sending, TransferOptions &o) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // value takes the next argument by advancing i, so the loop skips it; at the end of the
        // list it returns nothing.
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        std::optional<QString> v;
        if (a == u"--help") {
            o.help = true;
        } else if (a == u"--port" || a == u"--device" || a == u"--speed" || (sending && (a == u"--widths" || a == u"--as"))
                   || (!sending && a == u"--folder")) {
            v = value();
            if (!v)
                return a + QStringLiteral(" needs a value");
            if (a == u"--port") {
                // The port is checked with ostrel::portNumber and kept in upper case, so "com3" is
                // stored as "COM3".
                if (!ostrel::portNumber(v->toLatin1()))
                    return *v + QStringLiteral(": the port is COM1 to COM9");
                o.port = v->toUpper();
            } else if (a == u"--device") {
                o.device = *v;
            } else if (a == u"--speed") {
                // The speed is compared as text, so only these two spellings pass and "0115200" is
                // refused.
                if (*v != u"115200" && *v != u"460800")
                    return *v + QStringLiteral(": the speed is 115200 or 460800");
                o.speed = v->toInt();
            } else if (a == u"--widths") {
                o.widths = *v;
            } else if (a == u"--as") {
                o.as = *v;
            } else {
                o.folder = *v;
            }
        } else if (!sending && a == u"--once") {
            o.once = true;
        } else if (!sending && a == u"--csv") {
            o.csv = true;
        } else if (!sending && a == u"--append") {
            o.append = true;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return a + QStringLiteral(": unknown option");
        } else if (sending) {
            o.files << a;
        } else {
            return a + QStringLiteral(": unexpected argument");
        }
    }
    // --help skips the remaining checks, so "send --help" without a FILE still shows the help.
    if (o.help)
        return std::nullopt;
    if (o.port && o.device)
        return QStringLiteral("--port and --device exclude each other");
    if (sending && o.files.isEmpty())
        return QStringLiteral("no FILE to send");
    // --as names one terminal file, so it is refused with several files.
    if (sending && o.files.size() > 1 && !o.as.isEmpty())
        return QStringLiteral("--as names a single FILE");
    return std::nullopt;
}

// Falls back to the log's text for a code that comResultText leaves empty.
QString resultText(int result) {
    const QString text = comResultText(result);
    return text.isEmpty() ? LogResultText(result) : text;
}

// The port session of one command, opened without dialogs with the console host as the host of
// its transfers; everything is closed again at its end.
class TransferSession {
public:
    TransferSession(const TransferOptions &o, CommandIo &io)
        : host_(io.err, platform::stderrIsTerminal()) {
        // Interrupts are caught from here on, with Cancelled as their result code.
        platform::catchInterrupt(comresult::Cancelled);
        const TComPortSettings settings = commsettings::loadPortSettings();
        // The port and the speed each fall back to the stored settings on their own, so --speed
        // alone keeps the stored port.
        const QString port = o.port.value_or(settings.ComPort());
        const qint32 speed = o.speed.value_or(settings.ComSpeed);
        // --device replaces the mapping from port numbers to device paths with one that gives the
        // same path for every number.
        std::function<QString(int)> device = commsettings::devicePath;
        if (o.device)
            device = [path = *o.device](int) { return path; };
        PortSession::Opened opened =
            PortSession::open(commsettings::loadComMode(), port.toLatin1(), speed,
                              {SerialLinkOpener::system(), QDir::tempPath(), QDate::currentDate(), device, o.device.value_or(QString())});
        session_ = std::move(opened.session);
        // On failure session_ stays null, which both commands turn into Cancelled; the message
        // names the device when one was given, else the port.
        if (!session_) {
            if (!opened.error.isEmpty())
                io.err << opened.error << "\n";
            io.err << (o.device ? *o.device : port) << QStringLiteral("をオープンできません") << "\n";
            io.err.flush();
            return;
        }
        // The host is set only on an opened session.
        session_->setHost(&host_);
    }
    ~TransferSession() {
        // finish is given a callback that runs pending Qt events; a session that never opened has
        // nothing to finish.
        if (session_)
            session_->finish([] { QCoreApplication::processEvents(); });
    }
    PortSession *get() const { return session_.get(); }

private:
    std::unique_ptr<PortSession> session_;
    ConsoleHost host_;   // goes first: it joins a worker that still uses the session
};

int usage(CommandIo &io, const char *line, const QString &error) {
    io.err << "zel1300: " << error << "\nusage: zel1300 " << line << "\n";
    return ExitUsage;
}

int help(CommandIo &io, const char *line, const char *text) {
    io.out << "usage: zel1300 " << line << "\n" << text << CommonHelp;
    return ExitOk;
}

int runSend(const QStringList &args, CommandIo &io) {
    TransferOptions o;
    if (const auto error = parse(args, true, o))
        return usage(io, SendUsage, *error);
    if (o.help)
        return help(io, SendUsage, SendHelp);
    TransferSession session(o, io);
    if (!session.get())
        return comresult::Cancelled;
    for (const QString &file : o.files) {
        // A relative name means the current folder here, not the default send folder.
        const int result = SendTermFile(*session.get(), QFileInfo(file).absoluteFilePath(), o.as, o.widths);
        // A companion .fld that is not a regular file is reported before the file's own result.
        if (const ResultDetail &detail = session.get()->detail; detail.fldNotRegular)
            io.err << QDir::toNativeSeparators(detail.fldFile) << ": not a regular file\n";
        io.err << file << ": " << resultText(result) << "\n";
        io.err.flush();
        // The first failing file ends the command: with three files and the second failing, the
        // third is never sent and the exit code is the second's result.
        if (result != comresult::Ok)
            return result;
    }
    return ExitOk;
}

int runReceive(const QStringList &args, CommandIo &io) {
    TransferOptions o;
    if (const auto error = parse(args, false, o))
        return usage(io, ReceiveUsage, *error);
    if (o.help)
        return help(io, ReceiveUsage, ReceiveHelp);
    TransferSession session(o, io);
    if (!session.get())
        return comresult::Cancelled;
    // --csv changes only this session's mode; the stored settings are not written.
    if (o.csv)
        session.get()->mode().CsvRcvDat = true;
    // Append holds when asked for or when the stored write mode is 1, so --append can turn it on
    // but never off.
    const bool append = o.append || commsettings::loadPortSettings().WrMode == 1;
    // An empty folder is passed on empty so RcvTermFiles chooses; a relative one is taken from the
    // current folder.
    const QString folder = o.folder.isEmpty() ? QString() : QFileInfo(o.folder).absoluteFilePath();
    QString received;
    // Without --once the receive goes on batch after batch.
    const int result = RcvTermFiles(*session.get(), folder, !o.once, append, &received);
    if (!received.isEmpty())
        io.out << received << "\n";
    io.err << resultText(result) << "\n";
    // The result itself is the exit code, success included.
    return result;
}

// The lines given here appear in the general usage; the detailed usage and help are printed by the
// commands themselves.
const CommandRegistration sendRegistration({"send", "send [OPTIONS] FILE...   send files to the terminal (send --help)", runSend});
const CommandRegistration receiveRegistration({"receive", "receive [OPTIONS]        receive files from the terminal (receive --help)",
                                               runReceive});

} // namespace
