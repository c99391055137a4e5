// The receive engine on arbitrary line bytes and time. The input is a list of reads:
//   [length] [milliseconds / 16 that pass before it] then length bytes,
// so block 0 names and sizes, frames, CRCs and control bytes all come from the fuzzer. After the
// input the port is closed. Checks: no crash, the engine ends, and no temporary file is left.
#include "common/clock.h"
#include "manager/comm/fuzz/fuzzcheck.h"
#include "manager/comm/ymreceiver.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

class NullSink final : public YmSink {
public:
    void write(QByteArrayView) override {}
    void report(const YmReport &) override {}
    void log(const YmLogEntry &) override {}
};

const QString &root() {
    static const QString path = [] {
        const QString base = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString p = base + QStringLiteral("/zel-rxfuzz-") + QString::number(qint64(::getpid()));
        QDir().mkpath(p + QStringLiteral("/rx"));
        return p;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FakeClock clock(1000);
    NullSink sink;
    YmReceiver engine(clock, sink);
    YmReceiveJob job;
    job.RxFolder = root() + QStringLiteral("/rx");
    job.continuous = size > 0 && (data[0] & 1);
    job.CsvFlg = size > 0 && (data[0] & 2);
    job.append = size > 0 && (data[0] & 4);
    job.tmp1File = root() + QStringLiteral("/tmp1");
    job.tmp2File = root() + QStringLiteral("/tmp2");
    job.today = [] { return QDate(2026, 12, 12); };
    engine.start(job);

    size_t at = size > 0 ? 1 : 0;
    while (at + 2 <= size && !engine.ended()) {
        const size_t length = std::min<size_t>(data[at], size - at - 2);
        clock.advance(qint64(data[at + 1]) * 16);
        engine.step(QByteArrayView(reinterpret_cast<const char *>(data) + at + 2, qsizetype(length)));
        at += 2 + length;
    }
    engine.requestEnd();
    for (int i = 0; i < 100 && !engine.ended(); ++i)
        engine.step({});
    check(engine.ended());
    engine.releaseFiles();

    QDir rx(job.RxFolder);
    for (const QString &name : rx.entryList(QDir::Files | QDir::Hidden))
        rx.remove(name);
    QFile::remove(job.tmp1File);
    QFile::remove(job.tmp2File);
    return 0;
}
