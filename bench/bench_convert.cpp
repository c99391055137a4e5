// The two data conversions of a transfer beside a naive conversion through QString:
// CSV lines into fixed-length records (sending) and received records into CSV or fixed-length
// lines (receiving, fed in 1024-byte blocks as they arrive). Bytes/s count the input.
#include "common/sjis.h"
#include "manager/records/fld.h"
#include "manager/comm/rxconvert.h"
#include "manager/comm/ymodemcsv.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// Each generated input grows to at least 8 MiB and may overshoot by up to one line.
constexpr qsizetype TextSize = 8 * 1024 * 1024;
// These widths sum to a 74-byte record, and the fields are cut in this order from each CSV line.
const QList<int> Widths{13, 8, 5, 8, 40};

QByteArray repeated(const QByteArray &line) {
    QByteArray t;
    // Reserving one extra line covers the overshoot of the last append, so the loop never
    // reallocates.
    t.reserve(TextSize + line.size());
    while (t.size() < TextSize)
        t += line;
    return t;
}

// Barcode, a double-byte name (テスト), a count, a date, a comment longer than its field.
const QByteArray &csvPlain() {
    // The comment is 48 bytes against a 40-byte field, so every record needs its value cut.
    static const QByteArray t = repeated(QByteArray("4901234567894,\x83\x65\x83\x58\x83\x67,12,20240517,")
                                         + QByteArray(48, 'x') + "\r\n");
    return t;
}
const QByteArray &csvQuoted() {
    // Quoted fields include one with an embedded comma ("1,2") and a doubled quote. Only the run
    // with `dblQuoted` set treats these as quoting.
    static const QByteArray t = repeated(QByteArray("\"4901234567894\",\"\x83\x65\x83\x58\x83\x67\",\"1,2\",20240517,\"")
                                         + QByteArray(20, 'x') + "\"\"y\"\r\n");
    return t;
}

// Field starts are running sums of `Widths`: 0, 13, 21, 26, 34, giving `iRecSize` 74. `iRecSize0`
// adds 2 for the CR LF after each record, so it is 76.
fld::FldDefinition layout(qint64 records) {
    fld::FldDefinition d;
    int start = 0;
    for (int w : Widths) {
        d.Field.append({start, w});
        start += w;
    }
    d.iRecSize = start;
    d.iRecSize0 = start + 2;
    d.iRecords = records;
    return d;
}

const QByteArray &records() {
    static const QByteArray t = [] {
        QByteArray rec = QByteArray("4901234567894") + "\x83\x65\x83\x58\x83\x67  " + "12   " + "20240517"
                         + "a \"quoted\", comment" + QByteArray(20, ' ') + "\r\n";
        QByteArray all;
        // Only whole copies of `rec` are appended, so the data stays at or under `TextSize` and
        // ends on a record boundary.
        while (all.size() + rec.size() <= TextSize)
            all += rec;
        return all;
    }();
    return t;
}

void BM_CsvToRecords(benchmark::State &state, const QByteArray &text, bool dblQuoted) {
    for (auto _ : state) {
        QByteArray out;
        // Reserving twice the input keeps most growth of `out` away from the timed work.
        out.reserve(text.size() * 2);
        // The splitter hands each line to this lambda. `finish` follows `feed` so that any line
        // still held when the input ends is passed on before `out` is kept.
        fld::LineSplitter splitter([&](QByteArrayView line) {
            out += csvLineToRecord(line, Widths, dblQuoted);
            out += "\r\n";
        });
        splitter.feed(text);
        splitter.finish();
        benchmark::DoNotOptimize(out.data());
    }
    // Throughput counts input bytes, so every variant is measured against the same text size.
    state.SetBytesProcessed(state.iterations() * text.size());
}

// Each line decoded, split and cut as text, and encoded again.
void BM_CsvToRecords_NaiveQString(benchmark::State &state) {
    const QByteArray &text = csvPlain();
    for (auto _ : state) {
        QByteArray out;
        // Splitting on LF leaves the CR on each piece, which is chopped below. The empty piece
        // after the final CR LF also becomes one record of blanks.
        const QList<QByteArray> lines = text.split('\n');
        for (const QByteArray &raw : lines) {
            const QString line = sjis::decodeLenient(raw.endsWith('\r') ? raw.chopped(1) : raw);
            const QStringList values = line.split(u',');
            QString record;
            for (qsizetype i = 0; i < Widths.size(); ++i) {
                // A missing field becomes empty. The padding is computed from `byteLength`, so a
                // double-byte character takes two of the field's columns.
                const QString value = sjis::cutText(i < values.size() ? values[i] : QString(), Widths[i]);
                record += value + QString(Widths[i] - sjis::byteLength(value), u' ');
            }
            // If encoding fails, the record is empty but its CR LF is still appended.
            out += sjis::encode(record).value_or(QByteArray()) + "\r\n";
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_RecordsToLines(benchmark::State &state, TFileType type, RxOptions options) {
    const QByteArray &data = records();
    // The record count is the data size divided by 76 (`iRecSize0` of the layout built with
    // `layout(0)`).
    const fld::FldDefinition d = layout(data.size() / (layout(0).iRecSize0));
    for (auto _ : state) {
        RxConverter converter(type, d, options);
        QByteArray out;
        out.reserve(data.size() * 2);
        // The data is fed in 1024-byte blocks, the last one shorter, so records straddle block
        // edges as they do when received.
        for (qsizetype at = 0; at < data.size(); at += 1024)
            converter.feed(QByteArrayView(data).sliced(at, std::min<qsizetype>(1024, data.size() - at)), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}

// Each record decoded, cut into fields as text, trimmed, joined and encoded again.
void BM_RecordsToCsv_NaiveQString(benchmark::State &state) {
    const QByteArray &data = records();
    const fld::FldDefinition d = layout(0);
    for (auto _ : state) {
        QByteArray out;
        // A trailing partial record is left out. Each slice takes `iRecSize` bytes, dropping the
        // CR LF.
        for (qsizetype at = 0; at + d.iRecSize0 <= data.size(); at += d.iRecSize0) {
            const QByteArrayView rec = QByteArrayView(data).sliced(at, d.iRecSize);
            QStringList values;
            for (const fld::TField &f : d.Field) {
                QString v = sjis::decodeLenient(rec.sliced(f.start, f.width));
                // Fields are padded to their width, so trailing spaces and control characters are
                // trimmed before joining.
                while (!v.isEmpty() && v.back() <= u' ')
                    v.chop(1);
                // A value with a comma or quote is wrapped in quotes with inner quotes doubled, so
                // a"b becomes "a""b".
                if (v.contains(u',') || v.contains(u'"'))
                    v = QStringLiteral("\"") + v.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QStringLiteral("\"");
                values << v;
            }
            out += sjis::encode(values.join(u',')).value_or(QByteArray()) + "\r\n";
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}

} // namespace

BENCHMARK_CAPTURE(BM_CsvToRecords, plain, csvPlain(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CsvToRecords, quoted, csvQuoted(), true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvToRecords_NaiveQString)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordsToLines, data, TFileType::DATA, RxOptions{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordsToLines, csv, TFileType::CSV, RxOptions{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordsToLines, csv_quoted, TFileType::CSV, RxOptions{false, true, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsToCsv_NaiveQString)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
