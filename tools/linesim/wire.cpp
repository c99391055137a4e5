/*
 * Carries one direction of a simulated serial line, giving each pushed byte the time at which its
 * ten bit times end. Bytes go out one after another, and lineFreeNs_ is the single clock that
 * schedule, stalls and duplicates all move forward. push applies the seeded fault draws before
 * scheduling, take hands out the bytes whose time has come, and cut empties the line for good.
 */
#include "tools/linesim/wire.h"

#include <algorithm>

namespace linesim {

Wire::Wire(std::int64_t bitsPerSecond, LineFaults faults, quint32 streamId)
    : byteNs_(10'000'000'000LL / bitsPerSecond), faults_(faults),
      random_(faults.seed * 2654435761u + streamId) {}

void Wire::push(QByteArrayView bytes, std::int64_t nowNs) {
    for (char byte : bytes) {
        ++counts_.in;
        // Every byte counts as in, even after the cut; with cutAfter 3 the fourth byte sets the
        // cut, and only the first three reach the line.
        if (!cut_ && faults_.cutAfter >= 0 && counts_.in > faults_.cutAfter)
            cut();
        if (cut_)
            continue;
        if (!faults_.any()) {
            schedule(byte, nowNs);
            continue;
        }
        // Each chance draws on every byte, so one seed gives one plan whatever the chances.
        const bool drop = random_.generateDouble() < faults_.drop;
        const bool flip = random_.generateDouble() < faults_.flip;
        const bool duplicate = random_.generateDouble() < faults_.duplicate;
        const bool stall = random_.generateDouble() < faults_.stall;
        const int bit = int(random_.bounded(8u));
        if (stall) {
            ++counts_.stalls;
            // A stall delays the line from whichever is later, now or the end of the last
            // scheduled byte, and it still counts when the same byte is then dropped.
            lineFreeNs_ = std::max(lineFreeNs_, nowNs) + faults_.stallNs;
        }
        if (drop) {
            ++counts_.dropped;
            continue;
        }
        if (flip) {
            ++counts_.flipped;
            byte = char(byte ^ (1 << bit));
        }
        schedule(byte, nowNs);
        if (duplicate) {
            ++counts_.duplicated;
            schedule(byte, nowNs);
        }
    }
}

void Wire::schedule(char byte, std::int64_t nowNs) {
    // Bytes go one after another: two bytes pushed at time 0 at 115200 come due at 86805 and
    // 173610.
    lineFreeNs_ = std::max(lineFreeNs_, nowNs) + byteNs_;
    line_.push_back({lineFreeNs_, byte});
}

QByteArray Wire::take(std::int64_t nowNs) {
    QByteArray out;
    while (!line_.empty() && line_.front().dueNs <= nowNs) {
        out += line_.front().byte;
        line_.pop_front();
    }
    counts_.out += out.size();
    return out;
}

std::optional<std::int64_t> Wire::nextDue() const {
    if (line_.empty())
        return std::nullopt;
    return line_.front().dueNs;
}

void Wire::cut() {
    cut_ = true;
    line_.clear();
}

} // namespace linesim
