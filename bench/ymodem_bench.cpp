// The YMODEM send path without the line: CRC-16 by table beside the simulator's bit-by-bit CRC, the engine
// framing a whole file for a receiver that answers at once, and a CSV source converted by
// send preparation.
#include "common/clock.h"
#include "manager/comm/ymodem.h"
#include "manager/comm/ymodemengine.h"
#include "manager/comm/ymodemprepare.h"
#include "tools/vazsim/frames.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray block() {
    QByteArray b(1024, '\0');
    for (int i = 0; i < b.size(); ++i)
        b[i] = char(i * 131);
    return b;
}

void BM_Crc16_Table(benchmark::State &state) {
    const QByteArray data = block();
    for (auto _ : state)
        benchmark::DoNotOptimize(ymodem::crc16(data));
    state.SetBytesProcessed(state.iterations() * data.size());
}

void BM_Crc16_Bitwise(benchmark::State &state) {
    const QByteArray data = block();
    for (auto _ : state)
        benchmark::DoNotOptimize(vaz::crc16(data));
    state.SetBytesProcessed(state.iterations() * data.size());
}

// Answers every frame at once: ACK and "C" after a block 0 or EOT, ACK after a data block.
struct AnsweringSink : YmSink {
    void write(QByteArrayView bytes) override {
        bytesOut += bytes.size();
        const bool header = bytes.size() == ymodem::SHORT_FRAME && bytes[1] == 0;
        const bool eot = bytes.size() == 1 && bytes[0] == ymodem::EOT;
        answer = header || eot ? QByteArray("\x06" "C") : QByteArray("\x06");
    }
    void report(const YmReport &) override {}
    void log(const YmLogEntry &) override {}
    QByteArray answer;
    qint64 bytesOut = 0;
};

void BM_EngineSendsWholeFile(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.zip");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const QByteArray b = block();
    for (int i = 0; i < state.range(0); ++i)
        f.write(b);
    f.close();
    for (auto _ : state) {
        FakeClock clock;
        AnsweringSink sink;
        YmEngine engine(clock, sink);
        TxPrepared p = TxPrepare({path, "BIG.ZIP", {}, false, dir.path()}, sink);
        engine.startSend(std::move(p.job));
        sink.answer = "C";
        while (!engine.ended())
            engine.step(std::exchange(sink.answer, {}));
        benchmark::DoNotOptimize(sink.bytesOut);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 1024);
}

void BM_PrepareConvertsCsv(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("in.csv");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const QByteArray line = "4901234567894,\x83\x65\x83\x58\x83\x67,00012,20240517," + QByteArray(60, 'x') + "\r\n";
    qint64 bytes = 0;
    while (bytes < 8 * 1024 * 1024)
        bytes += f.write(line);
    f.close();
    for (auto _ : state) {
        AnsweringSink sink;
        TxPrepared p = TxPrepare({path, "IN.CSV", "13,6,5,8,60", false, dir.path()}, sink);
        benchmark::DoNotOptimize(p.job.dataSize);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

} // namespace

BENCHMARK(BM_Crc16_Table);
BENCHMARK(BM_Crc16_Bitwise);
BENCHMARK(BM_EngineSendsWholeFile)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareConvertsCsv)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
