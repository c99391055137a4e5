// CP932 encode and decode of 10 MB of mixed Japanese text, beside glibc iconv in the same run.
#include "common/sjis.h"

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <QString>

namespace {

// Built once from a line of kanji, half-width katakana, circled digits, full-width letters, a wave
// dash, a backslash and other kanji. The line is repeated to about 10 MiB once encoded.
const QString &sampleText() {
    static const QString text = [] {
        const QString line = QStringLiteral("業務設定データ ABC-123 ｶﾀｶﾅ ①②③ ㈱ＶＡＺ 在庫数=0042 ～ \\ 纊 黑\r\n");
        QString t;
        // The line count is 10 MiB divided by the line's encoded length, so the encoded sample
        // comes to at most 10 MiB.
        const qsizetype lines = (10 << 20) / sjis::byteLength(line);
        t.reserve(lines * line.size());
        for (qsizetype i = 0; i < lines; ++i)
            t += line;
        return t;
    }();
    return text;
}

const QByteArray &sampleBytes() {
    // The optional is dereferenced directly, which relies on every character of the sample being
    // encodable.
    static const QByteArray bytes = *sjis::encode(sampleText());
    return bytes;
}

void OursEncode(benchmark::State &state) {
    const QString &text = sampleText();
    for (auto _ : state)
        benchmark::DoNotOptimize(sjis::encode(text));
    // Encode throughput counts the encoded bytes, so encode and decode are measured over the same
    // byte count.
    state.SetBytesProcessed(state.iterations() * sampleBytes().size());
}

void OursDecode(benchmark::State &state) {
    const QByteArray &bytes = sampleBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(sjis::decode(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void IconvEncode(benchmark::State &state) {
    const QString &text = sampleText();
    // UTF-16LE matches QString's in-memory units on little-endian hosts, so the text is passed to
    // iconv without conversion.
    iconv_t cd = iconv_open("CP932", "UTF-16LE");
    // A CP932 character takes at most two bytes, so two bytes per UTF-16 unit plus some slack
    // always holds the output.
    QByteArray out(text.size() * 2 + 16, Qt::Uninitialized);
    for (auto _ : state) {
        char *in = const_cast<char *>(reinterpret_cast<const char *>(text.utf16()));
        size_t inLeft = size_t(text.size()) * 2;
        char *o = out.data();
        size_t outLeft = size_t(out.size());
        iconv(cd, &in, &inLeft, &o, &outLeft);
        benchmark::DoNotOptimize(o);
    }
    iconv_close(cd);
    state.SetBytesProcessed(state.iterations() * sampleBytes().size());
}

void IconvDecode(benchmark::State &state) {
    const QByteArray &bytes = sampleBytes();
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    // Each CP932 character of one or two bytes decodes to one UTF-16 unit, so two output bytes per
    // input byte is enough.
    QByteArray out(bytes.size() * 2 + 16, Qt::Uninitialized);
    for (auto _ : state) {
        char *in = const_cast<char *>(bytes.data());
        size_t inLeft = size_t(bytes.size());
        char *o = out.data();
        size_t outLeft = size_t(out.size());
        iconv(cd, &in, &inLeft, &o, &outLeft);
        benchmark::DoNotOptimize(o);
    }
    iconv_close(cd);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(OursEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(IconvEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(OursDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(IconvDecode)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
