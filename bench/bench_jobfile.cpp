// Job settings file: write and read of the largest job set (20 jobs of 10 group and 10 data
// items with barcode and master settings, 20 masters). Goal: a round trip under 5 ms.
#include "manager/jobfile/bnfreader.h"
#include "manager/jobfile/bnfwriter.h"

#include <benchmark/benchmark.h>

namespace {

TKoData fullItem(int k) {
    TKoData item;
    // Every optional part of the item is filled (barcode, checks, master, default), so each item
    // writes as much as the format allows.
    InitKoData(item, QStringLiteral("項目名称%1").arg(k), 'A');
    item.KDInpMode = 3;
    item.KBar = QStringLiteral("AabRIKQ");
    item.KBFmt = 1;
    item.KBDatChk = true;
    item.KBCmpID = '0';
    item.KBChkStr = QStringLiteral("比較データ");
    item.FWDatChk = true;
    item.FWCount = 3;
    item.KMstFlag = true;
    // `1 + k % 20` keeps the master number in 1..20, matching the 20 masters named below.
    item.KMFNo = 1 + k % 20;
    item.KMstChk = true;
    item.SaveQDNum = 2;
    item.QDNo = {1, 2, 0, 0, 0};
    item.KDefType = '1';
    item.KDefDat = QStringLiteral("初期値");
    return item;
}

TJobSet fullSet() {
    TJobSet set = newJobSet();
    set.GyCount = kMaxGy;
    set.BaseSet.MstCount = kMaxMst;
    for (int m = 0; m < kMaxMst; ++m)
        set.BaseSet.MstDat[m].MFName = QStringLiteral("MST%1.DAT").arg(m);
    for (int j = 0; j < kMaxGy; ++j) {
        TGyData &job = set.GyData[j];
        job.GyName = QStringLiteral("業務%1").arg(j);
        job.FName = QStringLiteral("DATA%1.DAT").arg(j);
        job.TStamp = 3;
        job.AddIDChk = true;
        job.GrCount = job.DaCount = kMaxKo;
        for (int k = 0; k < kMaxKo; ++k) {
            job.GrKoDa[k] = fullItem(k);
            job.DaKoDa[k] = fullItem(k);
        }
    }
    return set;
}

// A fixed stamp makes every write of the same set produce the same bytes.
const QDateTime kStamp(QDate(2026, 1, 1), QTime(12, 0));

void Write(benchmark::State &state) {
    TJobSet set = fullSet();
    qint64 bytes = 0;
    for (auto _ : state) {
        // `prepare` runs before every `write` here and is timed along with it.
        BnfWriter::prepare(set, std::nullopt);
        auto out = BnfWriter::write(set, kStamp);
        // The size comes from the last pass. Every pass writes the same set with the same stamp,
        // so it serves for all iterations.
        bytes = std::get<QByteArray>(out).size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void Read(benchmark::State &state) {
    TJobSet set = fullSet();
    BnfWriter::prepare(set, std::nullopt);
    // The file is written once, outside the timed loop, so `Read` measures only `BnfReader::read`.
    const QByteArray file = std::get<QByteArray>(BnfWriter::write(set, kStamp));
    for (auto _ : state)
        benchmark::DoNotOptimize(BnfReader::read(file));
    state.SetBytesProcessed(state.iterations() * file.size());
}

void RoundTrip(benchmark::State &state) {
    TJobSet set = fullSet();
    BnfWriter::prepare(set, std::nullopt);
    const QByteArray file = std::get<QByteArray>(BnfWriter::write(set, kStamp));
    for (auto _ : state) {
        // `std::get` throws `std::bad_variant_access` if `read` returned its other alternative, so
        // a failed read ends the benchmark.
        auto read = BnfReader::read(file);
        BnfWriter::prepare(std::get<TJobSet>(read), std::nullopt);
        auto out = BnfWriter::write(std::get<TJobSet>(read), kStamp);
        benchmark::DoNotOptimize(out);
    }
    state.counters["lines"] = double(file.size() / 502);
}

} // namespace

BENCHMARK(Write)->Unit(benchmark::kMillisecond);
BENCHMARK(Read)->Unit(benchmark::kMillisecond);
BENCHMARK(RoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
