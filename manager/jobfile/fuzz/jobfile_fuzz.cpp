// libFuzzer target for the job settings file reader: whatever the bytes, reading never crashes,
// a file the writer produced is always read back, and writing what was read settles: the second
// rewrite gives the same bytes as the first. (One step may still change bytes: a mode 6 item
// stores its width where other modes store the maximum, and the maximum decides its lines.)
#include "manager/jobfile/bnfreader.h"
#include "manager/jobfile/bnfwriter.h"

#include <QDateTime>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    auto first = BnfReader::read(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    auto *set = std::get_if<TJobSet>(&first);
    if (!set)
        return 0;
    if (set->GyCount < 1 || set->GyCount > kMaxGy || set->BaseSet.MstCount < 0 || set->BaseSet.MstCount > kMaxMst)
        std::abort();
    const QDateTime stamp(QDate(2026, 1, 1), QTime(0, 0));
    BnfWriter::prepare(*set, std::nullopt);
    auto written = BnfWriter::write(*set, stamp);
    const auto *bytes = std::get_if<QByteArray>(&written);
    if (!bytes)
        return 0;   // a field the writer refuses (a CR inside a line, for one)
    QByteArray previous = *bytes;
    QByteArray current;
    for (int step = 0; step < 2; ++step) {
        auto again = BnfReader::read(previous);
        auto *next = std::get_if<TJobSet>(&again);
        if (!next)
            std::abort();
        BnfWriter::prepare(*next, std::nullopt);
        auto rewritten = BnfWriter::write(*next, stamp);
        const auto *b = std::get_if<QByteArray>(&rewritten);
        if (!b)
            std::abort();
        current = *b;
        if (current == previous)
            return 0;
        previous = current;
    }
    std::abort();
}
