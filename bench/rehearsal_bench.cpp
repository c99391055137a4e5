// A rehearsal writing many records: the job of the command-line tests (a code looked up in a
// master, its name, a quantity; 14-byte records) entered N times, three inputs a record.
//   core, deferred:  the rehearsal core as "zel1300 job rehearse" runs it, synced once at the end;
//   core, each:      synced with its ".FLD" written after every record, as the window does;
//   command:         "zel1300 job rehearse" with a script of N records, its output to /dev/null.
// Records a second (items_per_second) show whether the cost per record stays flat as N grows. The data
// folder is made in ZEL_BENCH_DIR (default: the temporary folder).
#include "manager/jobfile/bnffile.h"
#include "manager/rehearsal/rehearsal.h"
#include "tests/cli/rehearsejob.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace rehearsal;

QString benchFolder() {
    return QDir(qEnvironmentVariable("ZEL_BENCH_DIR", QDir::tempPath())).filePath(QStringLiteral("zelrehXXXXXX"));
}

void runCore(benchmark::State &state, bool deferSync) {
    const qint64 records = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir(benchFolder());
        const QString bnf = rehearsejob::write(dir.path());
        TJobSet set;
        if (bnf.isEmpty() || bnffile::OpenBnf(bnf, set)) {
            state.SkipWithError("cannot write the job settings file");
            return;
        }
        TEnvironment env;
        env.now = [] { return QDateTime(QDate(2026, 12, 13), QTime(9, 0)); };
        env.masterFolder = dir.path();
        env.dataFolder = dir.path();
        env.deferSync = deferSync;
        state.ResumeTiming();
        Rehearsal run(set, 0, env);
        for (qint64 i = 0; i < records; ++i) {
            run.enter({TInput::Kind::Key, QStringLiteral("A001"), 0});
            run.enter({TInput::Kind::Key, QString(), 0});
            const TStep step = run.enter({TInput::Kind::Key, QStringLiteral("5"), 0});
            if (!step.recordWritten) {
                state.SkipWithError("a record was not written");
                return;
            }
        }
        if (run.flush()) {
            state.SkipWithError("the records could not be synced");
            return;
        }
        state.PauseTiming();
        if (QFile(dir.filePath(QStringLiteral("DATA.TXT"))).size() != records * 16)
            state.SkipWithError("the data file is not whole");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(records * state.iterations());
}

void BM_RehearseCoreDeferred(benchmark::State &state) { runCore(state, true); }
BENCHMARK(BM_RehearseCoreDeferred)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_RehearseCoreEachRecord(benchmark::State &state) { runCore(state, false); }
BENCHMARK(BM_RehearseCoreEachRecord)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_RehearseCommand(benchmark::State &state) {
    const qint64 records = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir(benchFolder());
        const QString bnf = rehearsejob::write(dir.path());
        QByteArray script;
        for (qint64 i = 0; i < records; ++i)
            script += "key:A001\nkey:\nkey:5\n";
        const QString scriptPath = dir.filePath(QStringLiteral("answers.txt"));
        if (bnf.isEmpty() || !rehearsejob::writeFile(scriptPath, script)) {
            state.SkipWithError("cannot write the job");
            return;
        }
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        state.ResumeTiming();
        p.start(QStringLiteral(ZEL1300_EXE), {"job", "rehearse", bnf, "--job", "1", "--input", scriptPath, "--out", dir.path()});
        const bool ended = p.waitForFinished(-1);
        state.PauseTiming();
        if (!ended || p.exitCode() != 0 || QFile(dir.filePath(QStringLiteral("DATA.TXT"))).size() != records * 16)
            state.SkipWithError("the command failed");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(records * state.iterations());
}
BENCHMARK(BM_RehearseCommand)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
