/*
 * Exercises the link layer with no hardware. MemoryLink pairs carry bytes both ways and across
 * threads. ComIo, driven by a FakeClock, caps reads, paces each write and reports write times and
 * failures through its hooks. Its waits for output room are bounded. FaultyLink wraps a link and
 * injects drops, flips, duplicates and delays, repeatably for a given seed.
 */
#include "common/clock.h"
#include "manager/comm/comio.h"
#include "manager/comm/commerror.h"
#include "manager/comm/link/faultylink.h"
#include "manager/comm/link/memorylink.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

// Deterministic non-repeating bytes; i * 7 + 3 simply wraps when narrowed to char.
QByteArray pattern(int n) {
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = char(i * 7 + 3);
    return b;
}

// Reads until nothing is waiting. An empty optional from bytesWaiting counts as zero, so a closed
// link also ends the loop.
QByteArray drain(SerialLink &link) {
    QByteArray got;
    while (link.bytesWaiting().value_or(0) > 0)
        got += link.read().value_or(QByteArray());
    return got;
}

// Collects what ComIo reports: the first hook receives error numbers, the second the clock time of
// each completed write.
struct Recorded {
    QList<int> failures;
    QList<qint64> writes;
    ComIo::Hooks hooks() {
        return {[this](int e) { failures << e; }, [this](qint64 t) { writes << t; }};
    }
};

} // namespace

TEST(MemoryLink, CarriesBytesBothWaysAndCapsReads) {
    auto [a, b] = MemoryLink::pair();
    EXPECT_EQ(a->write(pattern(3000)), 3000);
    EXPECT_EQ(b->bytesWaiting(), 3000);
    // The first read is capped at MaxRead, which the next line shows is 2047, leaving 953 of the
    // 3000 bytes.
    EXPECT_EQ(b->read()->size(), SerialLink::MaxRead);
    EXPECT_EQ(b->read(), pattern(3000).mid(2047));
    EXPECT_EQ(b->read(), QByteArray());
    EXPECT_EQ(b->write("ok"), 2);
    a->waitForInput(60000);   // something waits: no wait at all
    EXPECT_EQ(a->inputWaits(), 0);
    EXPECT_EQ(a->read(), "ok");
    a->write("stale");
    // Discards the 5 bytes still waiting on b.
    b->purge();
    EXPECT_EQ(b->bytesWaiting(), 0);
    // After close, read returns an empty optional and write returns -1.
    b->close();
    EXPECT_FALSE(b->read());
    EXPECT_EQ(b->write("x"), -1);
}

// A writer thread pushes 200000 bytes in 333-byte slices; the last slice is 200000 - 600 * 333 =
// 200 bytes. Getting them back equal proves nothing is lost or reordered.
TEST(MemoryLink, IsSafeAcrossThreads) {
    auto [a, b] = MemoryLink::pair();
    const QByteArray data = pattern(200000);
    QThread *writer = QThread::create([&, end = a.get()] {
        for (qsizetype at = 0; at < data.size(); at += 333)
            end->write(QByteArrayView(data).sliced(at, std::min<qsizetype>(333, data.size() - at)));
    });
    writer->start();
    QByteArray got;
    while (got.size() < data.size())
        got += b->read().value_or(QByteArray());
    writer->wait();
    delete writer;
    EXPECT_EQ(got, data);
}

// With nothing waiting, ReadCom returns 0. 3000 waiting bytes come back as 2047 then 953, with no
// sleeps on the clock.
TEST(ComIo, ReadComTakesWhatIsWaitingUpTo2047) {
    auto [port, peer] = MemoryLink::pair();
    FakeClock clock;
    ComIo io(*port, clock);
    char buffer[2048];
    EXPECT_EQ(io.ReadCom(buffer), 0);
    EXPECT_EQ(port->inputWaits(), 1);   // one bounded wait on the line, no spinning
    EXPECT_EQ(clock.yields(), 0);

    peer->write(pattern(3000));
    EXPECT_EQ(io.ReadCom(buffer), 2047);
    EXPECT_EQ(QByteArray(buffer, 2047), pattern(2047));
    EXPECT_EQ(io.ReadCom(buffer), 953);
    EXPECT_EQ(clock.sleeps(), 0);
}

// The fake clock starts at 1000. Two writes cause two sleeps and report times 1010 and 1020, so
// each write's pacing moves the clock 10 ticks before the time goes to the hook.
TEST(ComIo, EveryWriteIsPacedAndRestartsTheTimeout) {
    auto [port, peer] = MemoryLink::pair();
    FakeClock clock(1000);
    Recorded rec;
    ComIo io(*port, clock, rec.hooks());
    io.WriteChar('C');
    io.WriteBlock(pattern(133));
    EXPECT_EQ(peer->read(), QByteArray("C") + pattern(133));
    EXPECT_EQ(clock.sleeps(), 2);
    EXPECT_EQ(rec.writes, (QList<qint64>{1010, 1020}));
    EXPECT_TRUE(rec.failures.isEmpty());
}

TEST(ComIo, WaitsBoundedlyForRoomInTheOutputQueue) {
    auto [port, peer] = MemoryLink::pair();
    FakeClock clock;
    ComIo io(*port, clock);
    port->setOutputFree(100);
    io.WriteBlock(pattern(133));   // never enough room: 100 queries, then it writes anyway
    // StatusPolls queries with a yield between each pair of them gives one yield fewer than the
    // number of queries.
    EXPECT_EQ(clock.yields(), ComIo::StatusPolls - 1);
    EXPECT_EQ(peer->read()->size(), 133);
}

// For each failure, the error hook gets its number first (17 for reading, 18 for writing). Then
// ECommReadWriteError is thrown with number 1 or 2 and its text. The port's error state is cleared
// once, and no write time is reported.
TEST(ComIo, FailuresRaiseTheirErrorAfterTellingTheWorker) {
    struct Case {
        const char *what;
        int errorNo;
        int number;
        QString text;
    };
    const Case cases[] = {
        {"read", 17, 1, QStringLiteral("受信データ読取エラー")},
        {"write", 18, 2, QStringLiteral("送信データ書き込みエラー")},
        {"short write", 18, 2, QStringLiteral("送信データ書き込みエラー")},
    };
    for (const auto &c : cases) {
        auto [port, peer] = MemoryLink::pair();
        FakeClock clock;
        Recorded rec;
        ComIo io(*port, clock, rec.hooks());
        const QString what = QString::fromLatin1(c.what);
        if (what == u"read")
            port->setFailReads(true);
        else if (what == u"write")
            port->setFailWrites(true);
        else
            port->setWriteLimit(100);
        try {
            char buffer[2048];
            if (what == u"read") {
                peer->write("x");
                io.ReadCom(buffer);
            } else {
                io.WriteBlock(pattern(133));
            }
            // Reached only when neither call threw.
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const ECommReadWriteError &e) {
            EXPECT_EQ(e.number(), c.number) << c.what;
            EXPECT_EQ(e.text(), c.text) << c.what;
        }
        EXPECT_EQ(rec.failures, QList<int>{c.errorNo}) << c.what;
        EXPECT_TRUE(rec.writes.isEmpty()) << c.what;
        EXPECT_EQ(port->errorClears(), 1) << c.what;
    }
}

// Two runs with the same seed and rates of 0.01 per fault kind must garble the 20000 bytes
// identically in both directions and list the same faults. Seed 43 must give a different list.
TEST(FaultyLink, SameSeedSameFaults) {
    const FaultPlan plan{42, 0.01, 0.01, 0.01, 0.01};
    const QByteArray data = pattern(20000);
    auto run = [&](FaultPlan p) {
        auto [a, b] = MemoryLink::pair();
        FaultyLink faulty(*b, p);
        QByteArray got;
        for (qsizetype at = 0; at < data.size(); at += 1000) {
            a->write(QByteArrayView(data).sliced(at, 1000));
            got += faulty.read().value_or(QByteArray());
        }
        got += drain(faulty);
        faulty.write(data);
        return std::tuple(got, drain(*a), faulty.faults());
    };
    const auto [in1, out1, faults1] = run(plan);
    const auto [in2, out2, faults2] = run(plan);
    EXPECT_EQ(in1, in2);
    EXPECT_EQ(out1, out2);
    EXPECT_EQ(faults1, faults2);
    // The faults really changed the data both ways, so the equalities above are not trivial.
    EXPECT_NE(in1, data);
    EXPECT_NE(out1, data);
    using Kind = FaultyLink::Kind;
    for (Kind k : {Kind::Drop, Kind::Flip, Kind::Duplicate, Kind::Delay})
        EXPECT_TRUE(std::any_of(faults1.begin(), faults1.end(), [k](const auto &f) { return f.kind == k; }));

    FaultPlan other = plan;
    other.seed = 43;
    EXPECT_NE(std::get<2>(run(other)), faults1);
}

// A default plan leaves bytes untouched both ways and records no faults.
TEST(FaultyLink, CleanPlanPassesBytesUnchanged) {
    auto [a, b] = MemoryLink::pair();
    FaultyLink faulty(*b, FaultPlan{});
    a->write(pattern(500));
    EXPECT_EQ(faulty.read(), pattern(500));
    EXPECT_EQ(faulty.write("abc"), 3);
    EXPECT_EQ(a->read(), "abc");
    EXPECT_TRUE(faulty.faults().isEmpty());
}
