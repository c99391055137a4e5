// vazsim: the terminal's side of the serial exchange, for trying and testing the manager without
// a terminal.
//
//   vazsim [--folder DIR] [--link NAME] [--once] [--send SENDING]             a new pseudo-terminal
//   vazsim --device PATH [--speed N] [--folder DIR] [--once] [--send SENDING] an existing device
//   SENDING: [--outbox DIR] [--resend | --rest MS] [--misbehave MODE]
//
// The first line is "PTY <path>" (or "DEVICE <path>"): the port the manager opens. Then one line
// per received file: "FILE <name> <size>", "FLD <name> <size>", "DATA <name> <size> records=<n>
// fields=<w,…> OK" (or "BAD <reason>" when the data does not match its definition), "SHORT …",
// "ABORTED …", and "BATCH END" after each batch. --once ends after the first batch.
// With --send, a "C" from the PC while idle makes the simulator send the files of its outbox (the
// --outbox folder, by default the --folder; data files behind their NAME.FLD, whole files alone):
// "SENT <name> <size>" per file, "SENT BATCH END", or "SHORT …", "SILENT …", "ABORTED …". Like a
// terminal it sends its data once: each file leaves the outbox when the PC has acknowledged it, and
// after a batch the PC's requests go unanswered until it has been quiet for --rest MS (2000), that
// is until that receive has ended. --resend keeps the files and answers every request with them
// all (soak, benchmarks). --misbehave fld-size|short|bad-name|can|silence spoils the batch in that
// one way.
#include "tools/vazsim/filestore.h"
#include "tools/vazsim/line.h"
#include "tools/vazsim/receiver.h"
#include "tools/vazsim/sender.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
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
    parser.setApplicationDescription(QStringLiteral("Terminal simulator: receives YMODEM batches as the terminal does and, with --send, sends its outbox once."));
    parser.addHelpOption();
    const QCommandLineOption folderOpt(QStringLiteral("folder"), QStringLiteral("Where received files go."), QStringLiteral("DIR"), QStringLiteral("."));
    const QCommandLineOption linkOpt(QStringLiteral("link"), QStringLiteral("Symbolic link to the pseudo-terminal."), QStringLiteral("NAME"));
    const QCommandLineOption deviceOpt(QStringLiteral("device"), QStringLiteral("Use this device instead of a new pseudo-terminal."), QStringLiteral("PATH"));
    const QCommandLineOption speedOpt(QStringLiteral("speed"), QStringLiteral("Line speed of --device."), QStringLiteral("N"), QStringLiteral("115200"));
    const QCommandLineOption onceOpt(QStringLiteral("once"), QStringLiteral("End after the first batch."));
    const QCommandLineOption sendOpt(QStringLiteral("send"), QStringLiteral("Send the outbox's files when the PC asks for them."));
    const QCommandLineOption outboxOpt(QStringLiteral("outbox"), QStringLiteral("The files to send (default: the --folder)."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption resendOpt(QStringLiteral("resend"),
                                       QStringLiteral("Keep the sent files and send them all on every request."));
    const QCommandLineOption restOpt(QStringLiteral("rest"),
                                     QStringLiteral("After a batch, leave requests unanswered until the PC was quiet this long."),
                                     QStringLiteral("MS"), QStringLiteral("2000"));
    const QCommandLineOption misbehaveOpt(QStringLiteral("misbehave"),
                                          QStringLiteral("Spoil sent batches: fld-size, short, bad-name, can or silence."),
                                          QStringLiteral("MODE"));
    parser.addOptions({folderOpt, linkOpt, deviceOpt, speedOpt, onceOpt, sendOpt, outboxOpt, resendOpt, restOpt, misbehaveOpt});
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
    const QString outbox = parser.isSet(outboxOpt) ? parser.value(outboxOpt) : folder;
    for (const QString &dir : {folder, outbox}) {
        if (!QDir(dir).exists() && !QDir().mkpath(dir)) {
            std::fprintf(stderr, "vazsim: cannot create %s\n", qPrintable(dir));
            return 2;
        }
    }
    bool restIsNumber = false;
    const int restMs = parser.value(restOpt).toInt(&restIsNumber);
    if (!restIsNumber || restMs < 0) {
        std::fprintf(stderr, "vazsim: --rest wants milliseconds, not %s\n", qPrintable(parser.value(restOpt)));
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
    const bool resend = parser.isSet(resendOpt);
    vaz::BatchSender sender(*line, outbox, resend ? vaz::BatchSender::Sending::Always : vaz::BatchSender::Sending::Once,
                            misbehave, printLine);
    vaz::RequestGate gate(resend ? 0 : restMs);
    QElapsedTimer clock;
    clock.start();
    vaz::BatchReceiver::SendAsked sendAsked;
    if (parser.isSet(sendOpt)) {
        sendAsked = [&] {
            if (!gate.answers(clock.elapsed()))
                return false;
            sender.run();
            gate.batchEnded(clock.elapsed());
            return true;
        };
    }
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
