#pragma once
// One direction of a serial line: bytes written at one end come out at the other at the pace of
// an 8N1 line (ten bit times per byte), spoiled by a seeded fault plan. Pure: the caller gives
// the time, so tests drive it without waiting.
#include <QByteArray>
#include <QRandomGenerator>

#include <cstdint>
#include <deque>
#include <optional>

namespace linesim {

struct LineFaults {
    quint32 seed = 1;
    // Chances per byte, 0..1.
    double drop = 0;
    double flip = 0;        // one random bit inverted
    double duplicate = 0;
    double stall = 0;       // the line stands still for stallNs before this byte
    std::int64_t stallNs = 0;
    // The line goes away for good after this many bytes (in this direction); -1: never.
    std::int64_t cutAfter = -1;

    bool any() const { return drop > 0 || flip > 0 || duplicate > 0 || stall > 0 || cutAfter >= 0; }
};

struct WireCounts {
    std::int64_t in = 0;        // bytes handed to the wire
    std::int64_t out = 0;       // bytes that came out
    std::int64_t dropped = 0;
    std::int64_t flipped = 0;
    std::int64_t duplicated = 0;
    std::int64_t stalls = 0;
};

class Wire {
public:
    // streamId keeps the two directions' fault draws apart under one seed.
    Wire(std::int64_t bitsPerSecond, LineFaults faults, quint32 streamId);

    // Bytes written into the line at nowNs.
    void push(QByteArrayView bytes, std::int64_t nowNs);
    // The bytes whose last stop bit has passed by nowNs.
    QByteArray take(std::int64_t nowNs);
    // When the next byte is due out; none when nothing is on the line.
    std::optional<std::int64_t> nextDue() const;
    // Bytes on the line, not yet out.
    std::size_t queued() const { return line_.size(); }
    // Everything pushed from now on is lost, as is what is still on the line.
    void cut();
    bool isCut() const { return cut_; }
    const WireCounts &counts() const { return counts_; }

private:
    void schedule(char byte, std::int64_t nowNs);

    struct Timed {
        std::int64_t dueNs;
        char byte;
    };
    std::int64_t byteNs_;
    LineFaults faults_;
    QRandomGenerator random_;
    std::deque<Timed> line_;
    std::int64_t lineFreeNs_ = 0;   // when the last scheduled byte's stop bit ends
    bool cut_ = false;
    WireCounts counts_;
};

} // namespace linesim
