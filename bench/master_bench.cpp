// The master editor's storage on a master of 1,000,000 records of 601 bytes (600 MB), beside the
// way of copying the whole master into a working file before showing anything:
//   opening and showing the last page (time, and resident memory added, "rss_added_kB"),
//   changing one record and saving (beside cp of the same file),
//   inserting a record at the front, and saving after it,
//   a key searched and not found (beside grep -c of the same key in the same file),
//   "上書き保存" after one changed record: the master saved in place (beside cp + sync).
// scripts/bench-master-xfs.sh runs the in-place save again on an XFS image sharing blocks.
// The master is made once in ZEL_BENCH_DIR (default: the temporary folder) and removed at the end.
#include "manager/master/masterlayout.h"
#include "manager/master/masterpage.h"
#include "manager/master/mastersave.h"
#include "manager/master/masterstore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 Records = 1000000;
const QString Widths = QStringLiteral("13,100,100,100,100,186");   // 599 bytes + CR LF

const master::TMasterLayout &layout() {
    static const master::TMasterLayout l = *master::layoutFromList(Widths);
    return l;
}

QTemporaryDir &folder() {
    static QTemporaryDir dir(QDir(qEnvironmentVariable("ZEL_BENCH_DIR", QDir::tempPath())).filePath(QStringLiteral("zelmstXXXXXX")));
    return dir;
}

const QString &bigMaster() {
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("BIG.DAT"));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(p));
        QByteArray block;
        for (qint64 i = 0; i < Records; ++i) {
            QByteArray record = master::blankRecord(layout());
            const QByteArray key = QByteArray::number(4900000000000 + i);
            record.replace(0, key.size(), key);
            block += record;
            if (block.size() >= (8 << 20)) {
                f.write(block);
                block.clear();
            }
        }
        f.write(block);
        return p;
    }();
    return path;
}

// Resident memory of this process in bytes (Linux; 0 elsewhere).
qint64 residentBytes() {
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.value(1).toLongLong() * 4096;
}

std::unique_ptr<master::MasterStore> openBig() {
    return master::MasterStore::open(bigMaster(), layout().recordLength(), folder().path(), nullptr);
}

void BM_OpenShowLastPage(benchmark::State &state) {
    bigMaster();
    qint64 added = 0;
    for (auto _ : state) {
        const qint64 before = residentBytes();
        auto store = openBig();
        master::MasterPage page(layout());
        page.DTop = store->count() - master::PageRows + 1;
        if (!page.show(*store) || !page.EndPage)
            state.SkipWithError("the last page was not shown");
        added = std::max(added, residentBytes() - before);
        benchmark::DoNotOptimize(page.cell(19, 0));
    }
    state.counters["rss_added_kB"] = double(added) / 1024;
}
BENCHMARK(BM_OpenShowLastPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole master copied record by record into a working file, then the last page read from it.
void BM_OpenShowLastPage_CopyFirst(benchmark::State &state) {
    bigMaster();
    const int length = layout().recordLength();
    qint64 added = 0;
    for (auto _ : state) {
        const qint64 before = residentBytes();
        QFile in(bigMaster());
        QFile work(folder().filePath(QStringLiteral("WORK.TMP")));
        if (!in.open(QIODevice::ReadOnly) || !work.open(QIODevice::ReadWrite | QIODevice::Truncate))
            state.SkipWithError("cannot open");
        QByteArray record(length, '\0');
        while (in.read(record.data(), length) == length)
            work.write(record);
        work.flush();
        QList<QByteArray> page;
        work.seek(work.size() - qint64(master::PageRows) * length);
        for (int r = 0; r < master::PageRows; ++r)
            page << work.read(length);
        added = std::max(added, residentBytes() - before);
        benchmark::DoNotOptimize(page);
        work.remove();
    }
    state.counters["rss_added_kB"] = double(added) / 1024;
}
BENCHMARK(BM_OpenShowLastPage_CopyFirst)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

void save(benchmark::State &state, master::MasterStore &store) {
    if (master::saveMaster(store, folder().filePath(QStringLiteral("SAVED.DAT")), Widths))
        state.SkipWithError("the save failed");
}

void BM_ChangeOneAndSave(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto store = openBig();
        state.ResumeTiming();
        QByteArray record = master::blankRecord(layout());
        record.replace(0, 4, "EDIT");
        store->replace(Records / 2, record);
        save(state, *store);
    }
}
BENCHMARK(BM_ChangeOneAndSave)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CpSameFile(benchmark::State &state) {
    bigMaster();
    const QString target = folder().filePath(QStringLiteral("COPY.DAT"));
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("cp"), {bigMaster(), target}) != 0)
            state.SkipWithError("cp failed");
    }
}
BENCHMARK(BM_CpSameFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// cp, then the copy forced onto the disk as a save does before its rename.
void BM_CpSameFileAndSync(benchmark::State &state) {
    bigMaster();
    const QString target = folder().filePath(QStringLiteral("COPY.DAT"));
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("cp"), {bigMaster(), target}) != 0
            || QProcess::execute(QStringLiteral("sync"), {target}) != 0)
            state.SkipWithError("cp or sync failed");
    }
}
BENCHMARK(BM_CpSameFileAndSync)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// A key that no record has, searched from the first record on.
const QByteArray MissingKey = "4999999999999";

void BM_FindKeyMiss(benchmark::State &state) {
    auto store = openBig();
    for (auto _ : state) {
        const master::MasterStore::Found found = store->find(MissingKey, 0);
        if (found.failed || found.index >= 0)
            state.SkipWithError("the key was found or a read failed");
    }
}
BENCHMARK(BM_FindKeyMiss)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GrepCountSameKey(benchmark::State &state) {
    bigMaster();
    for (auto _ : state) {
        // grep -c answers 1 when nothing matches.
        if (QProcess::execute(QStringLiteral("grep"), {QStringLiteral("-c"), QString::fromLatin1(MissingKey), bigMaster()}) != 1)
            state.SkipWithError("grep found the key or failed");
    }
}
BENCHMARK(BM_GrepCountSameKey)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// One record changed and the master saved over itself, as "上書き保存" does.
void BM_ChangeOneAndSaveInPlace(benchmark::State &state) {
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = openBig();
        state.ResumeTiming();
        QByteArray record = master::blankRecord(layout());
        record.replace(0, 4, QByteArray::number(++round % 10).repeated(4));
        store->replace(Records / 2, record);
        if (master::saveMaster(*store, bigMaster(), Widths))
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_ChangeOneAndSaveInPlace)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_InsertAtFront(benchmark::State &state) {
    auto store = openBig();
    const QByteArray record = master::blankRecord(layout());
    for (auto _ : state) {
        if (!store->insert(0, record))
            state.SkipWithError("insert failed");
    }
    state.counters["pieces"] = double(store->pieceCount());
}
BENCHMARK(BM_InsertAtFront)->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_InsertAtFrontAndSave(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto store = openBig();
        state.ResumeTiming();
        store->insert(0, master::blankRecord(layout()));
        save(state, *store);
    }
}
BENCHMARK(BM_InsertAtFrontAndSave)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
