// vazsim: the terminal's side of the serial exchange, for trying and testing the manager without
// a terminal.
//
//   vazsim [--folder DIR] [--link NAME] [--once] [--send [--misbehave MODE]]            a new pseudo-terminal
//   vazsim --device PATH [--speed N] [--folder DIR] [--once] [--send [--misbehave MODE]] an existing device
//
// The first line is "PTY <path>" (or "DEVICE <path>"): the port the manager opens. Then one line
// per received file: "FILE <name> <size>", "FLD <name> <size>", "DATA <name> <size> records=<n>
// fields=<w,…> OK" (or "BAD <reason>" when the data does not match its definition), "SHORT …",
// "ABORTED …", and "BATCH END" after each batch. --once ends after the first batch.
// With --send, a "C" from the PC while idle makes the simulator send the files of its folder (data
// files behind their NAME.FLD, whole files alone): "SENT <name> <size>" per file, "SENT BATCH END",
// or "SHORT …", "SILENT …", "ABORTED …". --misbehave fld-size|short|bad-name|can|silence spoils
// the batch in that one way.
#include "tools/vazsim/filestore.h"
#include "tools/vazsim/line.h"
#include "tools/vazsim/receiver.h"
#include "tools/vazsim/sender.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void onSignal(int) { stopSignal = 1; }

void printLine(const QString &line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vazsim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Terminal simulator: receives YMODEM batches as the terminal does."));
    parser.addHelpOption();
    const QCommandLineOption folderOpt(QStringLiteral("folder"), QStringLiteral("Where received files go."), QStringLiteral("DIR"), QStringLiteral("."));
    const QCommandLineOption linkOpt(QStringLiteral("link"), QStringLiteral("Symbolic link to the pseudo-terminal."), QStringLiteral("NAME"));
    const QCommandLineOption deviceOpt(QStringLiteral("device"), QStringLiteral("Use this device instead of a new pseudo-terminal."), QStringLiteral("PATH"));
    const QCommandLineOption speedOpt(QStringLiteral("speed"), QStringLiteral("Line speed of --device."), QStringLiteral("N"), QStringLiteral("115200"));
    const QCommandLineOption onceOpt(QStringLiteral("once"), QStringLiteral("End after the first batch."));
    const QCommandLineOption sendOpt(QStringLiteral("send"), QStringLiteral("Send the folder's files when the PC asks for them."));
    const QCommandLineOption misbehaveOpt(QStringLiteral("misbehave"),
                                          QStringLiteral("Spoil sent batches: fld-size, short, bad-name, can or silence."),
                                          QStringLiteral("MODE"));
    parser.addOptions({folderOpt, linkOpt, deviceOpt, speedOpt, onceOpt, sendOpt, misbehaveOpt});
    parser.process(app);

    vaz::Misbehave misbehave = vaz::Misbehave::None;
    if (parser.isSet(misbehaveOpt)) {
        const std::optional<vaz::Misbehave> m = vaz::misbehaveFromName(parser.value(misbehaveOpt));
        if (!m) {
            std::fprintf(stderr, "vazsim: unknown --misbehave %s\n", qPrintable(parser.value(misbehaveOpt)));
            return 2;
        }
        misbehave = *m;
    }

    const QString folder = parser.value(folderOpt);
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        std::fprintf(stderr, "vazsim: cannot create %s\n", qPrintable(folder));
        return 2;
    }

    QString error;
    std::optional<vaz::Line> line = parser.isSet(deviceOpt)
        ? vaz::Line::openDevice(parser.value(deviceOpt), parser.value(speedOpt).toInt(), &error)
        : vaz::Line::openPty(&error);
    if (!line) {
        std::fprintf(stderr, "vazsim: %s\n", qPrintable(error));
        return 2;
    }
    QString linkName;
    if (parser.isSet(linkOpt) && !parser.isSet(deviceOpt)) {
        linkName = parser.value(linkOpt);
        QFile::remove(linkName);
        if (!QFile::link(line->peerPath(), linkName)) {
            std::fprintf(stderr, "vazsim: cannot link %s\n", qPrintable(linkName));
            return 2;
        }
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    printLine((parser.isSet(deviceOpt) ? QStringLiteral("DEVICE ") : QStringLiteral("PTY ")) + line->peerPath());

    vaz::FileStore store(folder);
    vaz::BatchSender sender(*line, folder, misbehave, printLine);
    vaz::BatchReceiver::SendAsked sendAsked;
    if (parser.isSet(sendOpt))
        sendAsked = [&sender] { sender.run(); };
    vaz::BatchReceiver receiver(*line, store, printLine, [] { return stopSignal != 0; }, sendAsked);
    const bool once = parser.isSet(onceOpt);
    while (receiver.runBatch() && !once) {
    }
    // Closing a pty master drops what the other side has not read yet: give it the last ACK.
    QThread::msleep(200);
    if (!linkName.isEmpty())
        QFile::remove(linkName);
    return 0;
}
