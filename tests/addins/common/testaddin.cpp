// A minimal add-in settings program for the tests of the handshake between two processes.
//   zel-test-addin PROGRAM ACTION [FILE]
// Started without arguments (as the manager starts a settings program) it takes them from the
// environment variable ZEL_TEST_ADDIN, "PROGRAM ACTION [FILE]". It loads as PROGRAM does, prints
// every message as "title: text" on standard error and the caption as "caption: ..." on standard
// output. ACTION:
//   save     writes back what it loaded (Para0 marked with the program's identifier; a new job
//            gets blank strings for the smallest count the program writes)
//   cancel   writes nothing
//   close    ends at once, reading and writing nothing, with exit code 259 (on Windows the value
//            that an exit-code poll takes for a program still running)
//   crash    writes a count and a Para0 as a save begins, then aborts before Result 1
//   flood    prints a megabyte on each output, then saves
//   hold     waits until FILE exists, then saves
//   bare     writes only SetCount (the smallest count the program writes) and Result 1
// Exit codes, for the tests only: 0 done, 1 load refused, 2 save failed, 3 usage.
#include "common/addin/handshake.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

void print(QTextStream &out, const QString &text) {
    out << text << '\n';
    out.flush();
}

int smallestCount(const AddinProgram &program) {
    for (int n = 1; n < program.stringsForCount.size(); ++n)
        if (program.stringsForCount[n] > 0)
            return n;
    return 1;
}

void flood() {
    const QByteArray line(1023, 'x');
    for (int i = 0; i < 1024; ++i) {
        std::fprintf(stdout, "%s\n", line.constData());
        std::fprintf(stderr, "%s\n", line.constData());
    }
    std::fflush(stdout);
}

[[noreturn]] void crashHalfWay(const AddinProgram &program) {
    StoreHandshakeKey key;
    key.writeInteger(u"SetCount"_qs, 1);
    key.writeString(handshake::paraName(0), QString::fromLatin1(finishPara0(program, "CRASHED")));
#ifdef Q_OS_UNIX
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#endif
    std::abort();
}

// The arguments, or when there are none those of ZEL_TEST_ADDIN.
QStringList arguments(const QCoreApplication &app) {
    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty())
        return args;
    return qEnvironmentVariable("ZEL_TEST_ADDIN").split(u' ', Qt::SkipEmptyParts);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    const QStringList args = arguments(app);
    const QStringList actions = {u"save"_qs, u"cancel"_qs, u"close"_qs, u"crash"_qs, u"flood"_qs, u"hold"_qs,
                                 u"bare"_qs};
    const AddinProgram *program = args.size() >= 2 ? addinprograms::byName(args[0]) : nullptr;
    const QString action = args.value(1);
    if (!program || !actions.contains(action) || (action == u"hold"_qs) != (args.size() == 3)) {
        print(err, u"usage: zel-test-addin PROGRAM save|cancel|close|crash|flood|bare|hold FILE"_qs);
        return 3;
    }
    if (action == u"close"_qs)
        return 259;
    const LoadedPara loaded = LoadPara(*program, storeHandshakeKey());
    for (const HandshakeNotice &n : loaded.notices)
        print(err, n.title + u": "_qs + n.text);
    print(out, u"caption: "_qs + loaded.caption);
    if (loaded.outcome == LoadedPara::Outcome::Refused)
        return 1;
    if (action == u"cancel"_qs)
        return 0;
    if (action == u"crash"_qs)
        crashHalfWay(*program);
    if (action == u"bare"_qs) {
        StoreHandshakeKey key;
        return key.writeInteger(u"SetCount"_qs, smallestCount(*program)) && key.writeInteger(u"Result"_qs, 1) ? 0 : 2;
    }
    if (action == u"flood"_qs)
        flood();
    while (action == u"hold"_qs && !QFileInfo::exists(args[2]))
        QThread::msleep(10);

    int count = loaded.setCount;
    QList<QByteArray> para = loaded.para;
    if (loaded.outcome != LoadedPara::Outcome::Loaded || count < 1) {
        count = smallestCount(*program);
        para = QList<QByteArray>(std::max(1, program->stringsRead(count)));
    }
    para[0] = finishPara0(*program, para[0].left(handshake::kPara0Length - 3));
    if (!SavePara(*program, storeHandshakeKey(), count, para)) {
        print(err, handshake::errorTitle() + u": "_qs + handshake::saveFailed());
        return 2;
    }
    return 0;
}
