// The YMODEM send path without the line: CRC-16 by table beside the simulator's bit-by-bit CRC, the engine
// framing a whole file for a receiver that answers at once, and a CSV source converted by
// send preparation. The receive path: the engine taking a whole file and a record file (stored
// as CSV) from frames that are ready, and the processor time of a receive that waits idle.
#include "common/clock.h"
#include "manager/comm/link/memorylink.h"
#include "manager/comm/ymodem.h"
#include "manager/comm/ymreceiver.h"
#include "manager/comm/ymsender.h"
#include "manager/comm/ymodemprepare.h"
#include "manager/comm/ymthread.h"
#include "tools/vazsim/frames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

namespace {

// Builds the 1024-byte payload used by every benchmark: byte i holds the low eight bits of i*131,
// so byte 1 is 131 and byte 2 is 6. Because 131 is odd, each run of 256 bytes holds every byte
// value once.
QByteArray block() {
    QByteArray b(1024, '\0');
    for (int i = 0; i < b.size(); ++i)
        b[i] = char(i * 131);
    return b;
}

// Computes the CRC of the same block in every iteration; DoNotOptimize keeps the unused result
// from being dropped, and the byte count turns the timing into throughput.
void BM_Crc16_Table(benchmark::State &state) {
    const QByteArray data = block();
    for (auto _ : state)
        benchmark::DoNotOptimize(ymodem::crc16(data));
    state.SetBytesProcessed(state.iterations() * data.size());
}

// Uses the same block and byte count as BM_Crc16_Table, so the two throughputs compare directly.
void BM_Crc16_Bitwise(benchmark::State &state) {
    const QByteArray data = block();
    for (auto _ : state)
        benchmark::DoNotOptimize(vaz::crc16(data));
    state.SetBytesProcessed(state.iterations() * data.size());
}

// Answers every frame at once: ACK and "C" after a block 0 or EOT, ACK after a data block.
struct AnsweringSink : YmSink {
    // Only a frame of exactly SHORT_FRAME bytes whose block-number byte is 0 counts as a header.
    // Each write replaces the previous answer, so the next step is fed only the reply to the last
    // frame written.
    void write(QByteArrayView bytes) override {
        bytesOut += bytes.size();
        const bool header = bytes.size() == ymodem::SHORT_FRAME && bytes[1] == 0;
        const bool eot = bytes.size() == 1 && bytes[0] == ymodem::EOT;
        answer = header || eot ? QByteArray("\x06" "C") : QByteArray("\x06");
    }
    void report(const YmReport &) override {}
    void log(const YmLogEntry &) override {}
    // The bytes the engine is stepped with next; the send loop empties it as it hands it over.
    QByteArray answer;
    // Totals every byte the engine wrote over the run, counted across all writes.
    qint64 bytesOut = 0;
};

// The file holds range(0) copies of the block, so Arg(1024) gives 1 MiB.
void BM_EngineSendsWholeFile(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.zip");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const QByteArray b = block();
    for (int i = 0; i < state.range(0); ++i)
        f.write(b);
    f.close();
    // A new clock, sink and engine in each iteration mean no state carries over between runs;
    // TxPrepare runs inside the timed loop, so its cost counts along with the framing.
    for (auto _ : state) {
        FakeClock clock;
        AnsweringSink sink;
        YmSender engine(clock, sink);
        TxPrepared p = TxPrepare({path, "BIG.ZIP", {}, false, dir.path()}, sink);
        engine.start(std::move(p.job));
        // The first step is fed the receiver's "C" request, as if the terminal had asked to start.
        sink.answer = "C";
        // std::exchange hands over the last answer and leaves it empty, so a step after which
        // nothing was written is fed no bytes.
        while (!engine.ended())
            engine.step(std::exchange(sink.answer, {}));
        benchmark::DoNotOptimize(sink.bytesOut);
    }
    // Only the file content is counted, not the framing added to it.
    state.SetBytesProcessed(state.iterations() * state.range(0) * 1024);
}

void BM_PrepareConvertsCsv(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("in.csv");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const QByteArray line = "4901234567894,\x83\x65\x83\x58\x83\x67,00012,20240517," + QByteArray(60, 'x') + "\r\n";
    qint64 bytes = 0;
    // Whole lines are written until at least 8 MiB is reached, and bytes holds the exact total
    // used for throughput.
    while (bytes < 8 * 1024 * 1024)
        bytes += f.write(line);
    f.close();
    for (auto _ : state) {
        AnsweringSink sink;
        // Only the preparation is timed here; no engine runs.
        TxPrepared p = TxPrepare({path, "IN.CSV", "13,6,5,8,60", false, dir.path()}, sink);
        benchmark::DoNotOptimize(p.job.dataSize);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// Discards every output so the receive benchmarks time only the engine and the files it writes.
struct SilentSink : YmSink {
    void write(QByteArrayView) override {}
    void report(const YmReport &) override {}
    void log(const YmLogEntry &) override {}
};

// Feeds one file (block 0, data frames, EOT) and the null block 0 to a receiving engine.
void receiveOnce(const QTemporaryDir &dir, const std::vector<QByteArray> &frames, bool csv) {
    FakeClock clock;
    SilentSink sink;
    YmReceiver engine(clock, sink);
    YmReceiveJob job;
    job.RxFolder = dir.filePath("rx");
    job.CsvFlg = csv;
    job.tmp1File = dir.filePath("t1");
    job.tmp2File = dir.filePath("t2");
    // Every call uses fresh temporary file paths in the same folder and stores into its rx
    // subfolder.
    engine.start(job);
    // An empty step comes before the first frame, as when no bytes have arrived yet.
    engine.step({});
    for (const QByteArray &f : frames) {
        engine.step(f);
        engine.step({});   // SS1 after a file
    }
    // A failed receive aborts the program, so it cannot be reported as a fast one.
    if (engine.errorNo() != 0)
        std::abort();
}

// Data blocks are numbered from 1 and carry at most 1024 bytes each: 2500 bytes give blocks of
// 1024, 1024 and 452. The quint8 cast makes block 256 number 0, and empty content gives only the
// header and EOT.
std::vector<QByteArray> fileFrames(const QByteArray &name, const QByteArray &content) {
    std::vector<QByteArray> frames{ymodem::makeHeaderBlock(name, content.size())};
    for (qsizetype at = 0, no = 1; at < content.size(); at += 1024, ++no)
        frames.push_back(ymodem::makeFrame(quint8(no), QByteArrayView(content).sliced(at, qMin<qsizetype>(1024, content.size() - at)), 1024));
    frames.push_back(QByteArray(1, ymodem::EOT));
    return frames;
}

void BM_EngineReceivesWholeFile(benchmark::State &state) {
    QTemporaryDir dir;
    // The rx folder must exist because the receive job stores files there.
    QDir(dir.path()).mkdir("rx");
    QByteArray content;
    for (int i = 0; i < state.range(0); ++i)
        content += block();
    // The frames are built once, outside the timed loop.
    std::vector<QByteArray> frames = fileFrames("BIG.ZIP", content);
    // The null header ends the batch after the one file.
    frames.push_back(ymodem::nullHeaderBlock());
    for (auto _ : state)
        receiveOnce(dir, frames, false);
    state.SetBytesProcessed(state.iterations() * content.size());
}

void BM_EngineReceivesRecordsAsCsv(benchmark::State &state) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("rx");
    // With the 13 + 8 + 5 + 60 field bytes and CR LF, one record is 88 bytes long.
    const QByteArray record = "4901234567894\x83\x65\x83\x58\x83\x67  00012" + QByteArray(60, 'x') + "\r\n";   // 13,8,5,60
    QByteArray content;
    while (content.size() < 1024 * 1024)
        content += record;
    // The content is whole records, so the division is exact: 11916 records of 88 bytes make
    // 1048608 bytes.
    const qint64 records = content.size() / record.size();
    // The description gives the data file's name, size, record count and field widths, and is sent
    // in its own file ahead of the data it describes.
    const QByteArray fld = "* created by VAZ\r\nfile\tDATA.TXT\r\nsize\t" + QByteArray::number(content.size())
                           + "\r\nrecords\t" + QByteArray::number(records) + "\r\nfields\t13 8 5 60\r\n";
    std::vector<QByteArray> frames = fileFrames("DATA.FLD", fld);
    for (const QByteArray &f : fileFrames("DATA.TXT", content))
        frames.push_back(f);
    frames.push_back(ymodem::nullHeaderBlock());
    for (auto _ : state)
        receiveOnce(dir, frames, true);
    state.SetBytesProcessed(state.iterations() * content.size());
}

// Returns the user plus system processor time of the whole process, covering all its threads, in
// seconds.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A receive waiting for the terminal, on the real clock: processor time per second of waiting.
void BM_IdleReceiveCpuShare(benchmark::State &state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        // Nothing is ever written on the terminal end, so the receive only waits.
        auto [port, terminal] = MemoryLink::pair();
        TransferSetup setup;
        setup.send = false;
        setup.receive.RxFolder = dir.path();
        setup.receive.tmp1File = dir.filePath("t1");
        setup.receive.tmp2File = dir.filePath("t2");
        // The worker runs on the real system clock, so its waits last real time.
        TYmThread worker(*port, Clock::system(), setup);
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = cpuSeconds();
        worker.start();
        QThread::msleep(1000);
        // The worker is stopped and waited for before the processor time is read, so its whole run
        // is counted.
        worker.StopCom();
        worker.wait();
        // Processor seconds per wall second of the run; 0.01 means one percent of one core, the
        // sleeping main thread included.
        state.counters["cpu_share"] = (cpuSeconds() - cpu0) / (double(wall.nsecsElapsed()) / 1e9);
    }
}

} // namespace

// Registration order is the order the benchmarks run in; each Arg value is the file size in
// 1024-byte blocks.
BENCHMARK(BM_EngineReceivesWholeFile)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineReceivesRecordsAsCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleReceiveCpuShare)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crc16_Table);
BENCHMARK(BM_Crc16_Bitwise);
BENCHMARK(BM_EngineSendsWholeFile)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareConvertsCsv)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
