// The line model's wire: 8N1 pacing and the seeded fault plan, driven with a given time.
#include "tools/linesim/wire.h"

#include <gtest/gtest.h>

using linesim::LineFaults;
using linesim::Wire;

namespace {

// One millisecond in the wire's nanosecond clock: a take at 1'000'000'000 covers one second of
// line time.
constexpr std::int64_t Ms = 1'000'000;

// Consecutive bytes differ from one another, so a dropped, doubled or flipped byte changes the
// output.
QByteArray pattern(int size) {
    QByteArray b;
    for (int i = 0; i < size; ++i)
        b += char(i * 7 + 3);
    return b;
}

} // namespace

TEST(LinesimWire, BytesComeOutAtTenBitTimesEach) {
    struct Case {
        int speed;
        std::int64_t byteNs;
    };
    // With 8N1 framing, each byte takes ten bits. At 115200 that is 10 / 115200 s = 86,805.5 ns,
    // truncated to 86,805; at 460800 it is 21,701.4 ns, truncated to 21,701.
    for (const Case c : {Case{115200, 86'805}, Case{460800, 21'701}}) {
        SCOPED_TRACE(c.speed);
        Wire w(c.speed, {}, 1);
        w.push(pattern(1000), 0);
        // The first byte is due once its ten bits have passed, not at the moment it was pushed.
        EXPECT_EQ(*w.nextDue(), c.byteNs);
        EXPECT_EQ(w.take(c.byteNs - 1).size(), 0);
        // The limits passed to take are absolute times, so the 100 bytes due by then come out, and
        // the remaining 900 come out by the 1000th byte time.
        EXPECT_EQ(w.take(100 * c.byteNs).size(), 100);
        EXPECT_EQ(w.take(1000 * c.byteNs).size(), 900);
        EXPECT_FALSE(w.nextDue());
    }
}

TEST(LinesimWire, AnIdleLineStartsAFreshByteWhenItIsWritten) {
    Wire w(115200, {}, 1);
    w.push("A", 0);
    EXPECT_EQ(w.take(Ms), "A");
    w.push("B", 50 * Ms);
    // The idle gap is not counted as line time: B starts at its own push time of 50 ms, not when A
    // ended.
    EXPECT_EQ(*w.nextDue(), 50 * Ms + 86'805);
}

TEST(LinesimWire, OneSecondCarriesTheLineLimit) {
    for (const int speed : {115200, 460800}) {
        Wire w(speed, {}, 1);
        w.push(pattern(100'000), 0);
        // The tolerance of two bytes absorbs the truncated byte time; at 115200, 1e9 / 86,805
        // gives 11,520 bytes.
        EXPECT_NEAR(double(w.take(1'000'000'000).size()), speed / 10.0, 2.0) << speed;
    }
}

TEST(LinesimWire, TheSameSeedGivesTheSameFaults) {
    LineFaults f;
    f.seed = 7;
    f.drop = 0.01;
    f.flip = 0.01;
    f.duplicate = 0.01;
    const QByteArray in = pattern(20000);
    Wire one(460800, f, 1), two(460800, f, 1), other(460800, f, 2);
    one.push(in, 0);
    two.push(in, 0);
    other.push(in, 0);
    const QByteArray out = one.take(Ms * 1000);
    EXPECT_EQ(out, two.take(Ms * 1000));
    EXPECT_NE(out, other.take(Ms * 1000));
    EXPECT_NE(out, in);
    const auto &c = one.counts();
    EXPECT_GT(c.dropped, 100);
    EXPECT_GT(c.flipped, 100);
    EXPECT_GT(c.duplicated, 100);
    // A flip changes a byte but not the count, so only drops and duplicates enter the balance of
    // bytes in and out.
    EXPECT_EQ(c.out, c.in - c.dropped + c.duplicated);
}

TEST(LinesimWire, AStallHoldsTheLine) {
    LineFaults f;
    f.stall = 1;
    f.stallNs = 30 * Ms;
    Wire w(115200, f, 1);
    w.push("AB", 0);
    // Nothing comes out during the 30 ms hold. A appears one byte time after the hold, and two
    // stalls are already counted at that point.
    EXPECT_EQ(w.take(30 * Ms), "");
    EXPECT_EQ(w.take(30 * Ms + 86'805), "A");
    EXPECT_EQ(w.counts().stalls, 2);
}

TEST(LinesimWire, ACutLineLosesEverythingAfterIt) {
    LineFaults f;
    f.cutAfter = 3;
    Wire w(115200, f, 1);
    w.push("ABCDEF", 0);
    // The cut is already in place when push returns, before any time has passed.
    EXPECT_TRUE(w.isCut());
    EXPECT_EQ(w.take(Ms * 10), "");     // what was still on the line is gone too
    w.push("G", Ms * 20);
    // A cut wire stays cut, so bytes pushed later are lost as well.
    EXPECT_EQ(w.take(Ms * 30), "");
}
