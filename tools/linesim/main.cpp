// linesim: a serial line between two ends, at the pace of a real 8N1 line, optionally spoiled.
//
//   linesim [--speed 115200|460800] [--seed N] [--drop P] [--flip P] [--duplicate P]
//           [--stall P:MS] [--cut-after BYTES] [--link-a NAME] [--link-b NAME] A B
//
// A and B are each "pty" (a new pseudo-terminal: its path is printed as "A <path>" / "B <path>"),
// "dev:PATH" (an existing device) or "cmd:COMMAND" (a shell command talking on its standard
// input and output). Chances P are per byte and apply both ways, each way drawn from the seed.
// --cut-after loses the line both ways once that many bytes have gone from A towards B.
// With a command at either end, linesim ends when the commands have ended and exits with the
// first non-zero status among them; otherwise it runs until interrupted. On its way out it
// prints "STATS" lines on stderr: bytes in and out and faults per direction.
#include "tools/linesim/endpoint.h"
#include "tools/linesim/relay.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void onSignal(int) { stopSignal = 1; }

void printStats(const char *direction, const linesim::WireCounts &c) {
    std::fprintf(stderr, "STATS %s in=%lld out=%lld dropped=%lld flipped=%lld duplicated=%lld stalls=%lld\n", direction,
                 static_cast<long long>(c.in), static_cast<long long>(c.out), static_cast<long long>(c.dropped),
                 static_cast<long long>(c.flipped), static_cast<long long>(c.duplicated), static_cast<long long>(c.stalls));
}

int fail(const QString &text) {
    std::fprintf(stderr, "linesim: %s\n", qPrintable(text));
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A serial line at real 8N1 timing between two ends: pty, dev:PATH or cmd:COMMAND."));
    parser.addHelpOption();
    const QCommandLineOption speedOpt(QStringLiteral("speed"), QStringLiteral("Bits per second."), QStringLiteral("N"), QStringLiteral("115200"));
    const QCommandLineOption seedOpt(QStringLiteral("seed"), QStringLiteral("Seed of the fault plan."), QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption dropOpt(QStringLiteral("drop"), QStringLiteral("Chance a byte is lost."), QStringLiteral("P"), QStringLiteral("0"));
    const QCommandLineOption flipOpt(QStringLiteral("flip"), QStringLiteral("Chance a byte has one bit inverted."), QStringLiteral("P"), QStringLiteral("0"));
    const QCommandLineOption dupOpt(QStringLiteral("duplicate"), QStringLiteral("Chance a byte arrives twice."), QStringLiteral("P"), QStringLiteral("0"));
    const QCommandLineOption stallOpt(QStringLiteral("stall"), QStringLiteral("Chance the line stands still before a byte, and for how long."), QStringLiteral("P:MS"), QStringLiteral("0:0"));
    const QCommandLineOption cutOpt(QStringLiteral("cut-after"), QStringLiteral("The line goes away after this many bytes from A."), QStringLiteral("BYTES"), QStringLiteral("-1"));
    const QCommandLineOption linkAOpt(QStringLiteral("link-a"), QStringLiteral("Symbolic link to A's pseudo-terminal."), QStringLiteral("NAME"));
    const QCommandLineOption linkBOpt(QStringLiteral("link-b"), QStringLiteral("Symbolic link to B's pseudo-terminal."), QStringLiteral("NAME"));
    parser.addOptions({speedOpt, seedOpt, dropOpt, flipOpt, dupOpt, stallOpt, cutOpt, linkAOpt, linkBOpt});
    parser.addPositionalArgument(QStringLiteral("A"), QStringLiteral("pty, dev:PATH or cmd:COMMAND"));
    parser.addPositionalArgument(QStringLiteral("B"), QStringLiteral("pty, dev:PATH or cmd:COMMAND"));
    parser.process(app);
    const QStringList ends = parser.positionalArguments();
    if (ends.size() != 2)
        return fail(QStringLiteral("two ends are needed (see --help)"));

    const int speed = parser.value(speedOpt).toInt();
    if (speed != 115200 && speed != 460800)
        return fail(parser.value(speedOpt) + QStringLiteral(": the speed is 115200 or 460800"));
    linesim::LineFaults faults;
    bool ok = true;
    const auto number = [&](const QCommandLineOption &o) {
        bool good = false;
        const double v = parser.value(o).toDouble(&good);
        ok = ok && good;
        return v;
    };
    faults.seed = quint32(number(seedOpt));
    faults.drop = number(dropOpt);
    faults.flip = number(flipOpt);
    faults.duplicate = number(dupOpt);
    faults.cutAfter = qint64(number(cutOpt));
    const QStringList stall = parser.value(stallOpt).split(u':');
    ok = ok && stall.size() == 2;
    if (ok) {
        faults.stall = stall[0].toDouble(&ok);
        faults.stallNs = qint64(stall.value(1).toDouble()) * 1'000'000;
    }
    if (!ok)
        return fail(QStringLiteral("a number is not a number (see --help)"));

    std::signal(SIGPIPE, SIG_IGN);
    QString error;
    const std::unique_ptr<linesim::Endpoint> a = linesim::Endpoint::open(ends[0], speed, &error);
    if (!a)
        return fail(error);
    const std::unique_ptr<linesim::Endpoint> b = linesim::Endpoint::open(ends[1], speed, &error);
    if (!b)
        return fail(error);
    for (auto [end, name, link] : {std::tuple{a.get(), "A", linkAOpt}, std::tuple{b.get(), "B", linkBOpt}}) {
        if (end->path().isEmpty())
            continue;
        if (parser.isSet(link)) {
            QFile::remove(parser.value(link));
            if (!QFile::link(end->path(), parser.value(link)))
                return fail(QStringLiteral("cannot link ") + parser.value(link));
        }
        std::printf("%s %s\n", name, qPrintable(end->path()));
    }
    std::fflush(stdout);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    linesim::Relay relay(*a, *b, speed, faults);
    const int status = relay.run(stopSignal);
    printStats("A>B", relay.aToB().counts());
    printStats("B>A", relay.bToA().counts());
    return status;
}
