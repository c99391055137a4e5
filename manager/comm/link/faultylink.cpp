/*
 * Wraps another SerialLink and passes every byte through spoil(), which draws from a generator for
 * its direction and logs each fault with the byte's offset in that stream. read() first hands out
 * bytes held back by an earlier delay, then reads fresh ones; once a byte is delayed, it and the
 * rest of that read wait in held_ for the next read. write() spoils the whole buffer before one
 * inner write. Both purges also empty held_.
 */
#include "manager/comm/link/faultylink.h"

FaultyLink::FaultyLink(SerialLink &inner, FaultPlan plan)
    : inner_(inner), plan_(plan), inRandom_(plan.seed), outRandom_(plan.seed ^ 0x9E3779B9u) {}

QByteArray FaultyLink::spoil(char byte, Direction direction, qint64 offset, QRandomGenerator &random,
                             bool *delayed) {
    // Every byte draws the same numbers whatever happens, so one fault never shifts the next.
    const double dropDraw = random.generateDouble();
    const double flipDraw = random.generateDouble();
    const double duplicateDraw = random.generateDouble();
    const double delayDraw = random.generateDouble();
    // Drawn even when no flip happens, to keep the draw count per byte fixed.
    const int bit = int(random.bounded(8));
    if (dropDraw < plan_.drop) {
        faults_.append({direction, offset, Kind::Drop});
        return {};
    }
    QByteArray out(1, byte);
    if (flipDraw < plan_.flip) {
        out[0] = char(byte ^ (1 << bit));
        faults_.append({direction, offset, Kind::Flip});
    }
    if (duplicateDraw < plan_.duplicate) {
        // Repeats the byte as it now is, so a flipped byte goes on twice, flipped.
        out.append(out[0]);
        faults_.append({direction, offset, Kind::Duplicate});
    }
    // A null pointer turns delays off: writes always pass null, and a read passes null after its
    // first delay, so only that one delay is logged.
    if (delayed && delayDraw < plan_.delay) {
        *delayed = true;
        faults_.append({direction, offset, Kind::Delay});
    }
    return out;
}

std::optional<int> FaultyLink::bytesWaiting() {
    const std::optional<int> waiting = inner_.bytesWaiting();
    if (!waiting)
        return std::nullopt;
    // Held bytes count as waiting even though the inner port no longer has them.
    return *waiting + int(held_.size());
}

std::optional<QByteArray> FaultyLink::read(int maxBytes) {
    const int limit = std::clamp(maxBytes, 0, MaxRead);
    QByteArray out = held_.left(limit);
    held_.remove(0, out.size());
    // When held_ alone fills the request (or the limit is 0), the inner port is not read at all.
    if (out.size() == limit)
        return out;
    const std::optional<QByteArray> fresh = inner_.read(limit - int(out.size()));
    if (!fresh)
        return std::nullopt;
    bool delayed = false;
    for (const char byte : *fresh) {
        QByteArray spoiled = spoil(byte, Direction::In, inOffset_++, inRandom_, delayed ? nullptr : &delayed);
        (delayed ? held_ : out).append(spoiled);
    }
    // A duplicate may push a read past the limit: the surplus waits for the next read.
    if (out.size() > limit) {
        // Prepended because the surplus came before any bytes delayed in this same read. With
        // limit 4 and 5 bytes out, the fifth goes first in held_.
        held_.prepend(out.mid(limit));
        out.truncate(limit);
    }
    return out;
}

qint64 FaultyLink::write(QByteArrayView bytes) {
    QByteArray out;
    for (const char byte : bytes)
        out.append(spoil(byte, Direction::Out, outOffset_++, outRandom_, nullptr));
    // Every byte was dropped: nothing goes out, yet the caller's count is reported.
    if (out.isEmpty())
        return bytes.size();
    const qint64 n = inner_.write(out);
    // A partial inner write is capped below the caller's count so it stays short: 10 bytes spoiled
    // to 11, inner takes 10, caller sees 9.
    return n == out.size() ? bytes.size() : (n < 0 ? -1 : std::min<qint64>(n, bytes.size() - 1));
}

void FaultyLink::purge() {
    held_.clear();
    inner_.purge();
}

void FaultyLink::drainOutputPurgeInput() {
    held_.clear();
    inner_.drainOutputPurgeInput();
}
