// A minimal add-in settings program for the tests of the handshake between two processes.
//   zel-test-addin PROGRAM save|cancel
// It loads as PROGRAM does, prints every message as "title: text" on standard error and the
// caption as "caption: ..." on standard output, and with "save" writes back what it loaded
// (Para0 marked with the program's identifier; a new job gets blank strings for the smallest
// count the program writes). Exit codes, for the tests only: 0 done, 1 load refused,
// 2 save failed, 3 usage.
#include "addins/common/handshake.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>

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

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    const QStringList args = app.arguments();
    const AddinProgram *program = args.size() == 3 ? addinprograms::byName(args[1]) : nullptr;
    if (!program) {
        print(err, u"usage: zel-test-addin PROGRAM save|cancel"_qs);
        return 3;
    }
    const LoadedPara loaded = LoadPara(*program, storeHandshakeKey());
    for (const HandshakeNotice &n : loaded.notices)
        print(err, n.title + u": "_qs + n.text);
    print(out, u"caption: "_qs + loaded.caption);
    if (loaded.outcome == LoadedPara::Outcome::Refused)
        return 1;
    if (args[2] != u"save"_qs)
        return 0;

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
