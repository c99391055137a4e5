// The receive worker over a MemoryLink, with a terminal that sends a scripted batch, and the
// receive fields createWorker takes from the mode settings.
#include "manager/comm/link/memorylink.h"
#include "manager/comm/portsession.h"
#include "manager/comm/transferhost.h"
#include "manager/comm/ymthread.h"
#include "tests/manager/comm/ymodem_peer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace ymodem;

namespace {

// Time stands still, so no time-out fires while the two threads take turns; sleeping only counts
// and gives the core away.
class FrozenClock final : public Clock {
public:
    // ticks is always zero, so any deadline the worker measures against it never passes and no
    // time-out can fire; the idle test relies on this, since only one "C" is ever written.
    qint64 ticks() const override { return 0; }
    // Bumped from the worker thread, hence the atomic counter; the short usleep hands the core to
    // the test thread so the script can answer.
    void sleep(int) override {
        ++sleeps;
        QThread::usleep(50);
    }
    void yield() override { QThread::yieldCurrentThread(); }
    std::atomic<int> sleeps{0};
};

// The terminal: each time the expected answer has arrived it sends its next frame.
struct ScriptedTerminal {
    struct Step { QByteArray awaited; QByteArray send; };
    // Everything read so far is appended to heard, and then steps are matched strictly in order. A
    // match drops heard up to and including the awaited bytes, so one answer is never used twice.
    // For example, heard "xC" against awaited "C" gives at=1, removes two bytes, and leaves heard
    // empty. The loop goes on, so several steps can fire in one call.
    void pump(MemoryLink &end) {
        if (const std::optional<QByteArray> in = end.read())
            heard += *in;
        while (next < steps.size()) {
            const qsizetype at = heard.indexOf(steps[next].awaited);
            if (at < 0)
                return;
            heard.remove(0, at + steps[next].awaited.size());
            // A step with an empty send only waits for its answer, which lets done() become true
            // once the last reply has been heard.
            end.write(steps[next++].send);
        }
    }
    bool done() const { return next == steps.size(); }
    std::vector<Step> steps;
    size_t next = 0;
    QByteArray heard;
};

// Single-byte replies. AckC is the ACK followed by the 'C' a receiver sends after accepting block
// 0.
const QByteArray Ack(1, ACK);
const QByteArray AckC = Ack + 'C';
const QByteArray Eot(1, EOT);

// The steps of one file: block 0 on the receiver's "C", the data on its "C", EOT on the last ACK.
void appendFile(std::vector<ScriptedTerminal::Step> &steps, const QByteArray &name, const QByteArray &content) {
    // The data frame uses the short block when the content fits in it and the long block
    // otherwise. The final step waits for the ACK of EOT, so the next file's "C" step cannot match
    // early.
    steps.push_back({"C", makeHeaderBlock(name, content.size())});
    steps.push_back({AckC, makeFrame(1, content, content.size() <= SHORT_BLOCK ? SHORT_BLOCK : LONG_BLOCK)});
    steps.push_back({Ack, Eot});
    steps.push_back({Ack, {}});
}

class RxThreadTest : public testing::Test {
protected:
    // port is the worker's end of the pair and terminal is the scripted peer's end. The rx folder
    // is created up front because received files are stored there.
    RxThreadTest() {
        auto [a, b] = MemoryLink::pair();
        port = std::move(a);
        terminal = std::move(b);
        QDir(dir.path()).mkdir("rx");
        job.RxFolder = dir.filePath("rx");
        job.tmp1File = dir.filePath("ostrx1.tmp");
        job.tmp2File = dir.filePath("ostrx2.tmp");
    }
    // The worker is built from job as it stands now, so tests set job fields before calling. The
    // lambdas use the worker, which lives in the test thread, as their context, so its signals
    // arrive as queued calls while qWaitFor processes events.
    void runToEnd(const std::function<void()> &each = {}) {
        TransferSetup setup;
        setup.send = false;
        setup.receive = job;
        worker = std::make_unique<TYmThread>(*port, clock, setup);
        QObject::connect(worker.get(), &TYmThread::message, worker.get(),
                         [this](const QString &c, const QString &m) { messages.push_back({c, m}); });
        QObject::connect(worker.get(), &TYmThread::transferEnded, worker.get(), [this](int e, const QString &f) {
            ended = e;
            received = f;
        });
        worker->start(QThread::HighPriority);
        // Each poll pumps the terminal, then runs the test's hook. The wait ends once
        // transferEnded has set ended, which is -1 until then.
        const bool done = QTest::qWaitFor([&] {
            peer.pump(*terminal);
            if (each)
                each();
            return ended >= 0;
        }, 10000);
        // EndCom is called only on a time-out. The assert comes after wait(), so the thread is
        // joined even when the test fails.
        if (!done)
            worker->EndCom();
        worker->wait();
        ASSERT_TRUE(done);
    }
    QByteArray stored(const QString &name) const {
        QFile f(QDir(dir.filePath("rx")).filePath(name));
        // A missing file yields "<missing>" so the comparison fails with a readable value.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    FrozenClock clock;
    std::unique_ptr<MemoryLink> port;
    std::unique_ptr<MemoryLink> terminal;
    YmReceiveJob job;
    std::unique_ptr<TYmThread> worker;
    ScriptedTerminal peer;
    std::vector<std::pair<QString, QString>> messages;
    int ended = -1;
    QString received;
};

} // namespace

// The definition file says D.TXT has fields of widths 4 and 2. With CsvFlg set, each record is
// split, so "ABCD12" is stored as "ABCD,12". received names the last file of the batch, and the
// null header ends it.
TEST_F(RxThreadTest, ReceivesADataFileWithItsDefinitionAndAWholeFile) {
    const QByteArray data = "ABCD12\r\nEFGH34\r\n";
    appendFile(peer.steps, "D.FLD", "* created by VAZ\r\nfile\tD.TXT\r\nsize\t16\r\nrecords\t2\r\nfields\t4 2\r\n");
    appendFile(peer.steps, "D.TXT", data);
    appendFile(peer.steps, "P.PD4", "program");
    peer.steps.push_back({"C", nullHeaderBlock()});
    job.CsvFlg = true;
    runToEnd();
    EXPECT_TRUE(peer.done());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(received, "P.PD4");
    EXPECT_EQ(stored("D.TXT"), "ABCD,12\r\nEFGH,34\r\n");
    EXPECT_EQ(stored("P.PD4"), "program");
    EXPECT_TRUE(messages.empty());
}

// With no script, the hook stops the worker once it has waited on an empty line more than 200
// times.
TEST_F(RxThreadTest, AnIdleReceiveWaitsOnTheLineBetweenEmptyReadsAndStopsWithOne) {
    runToEnd([&] {
        if (port->inputWaits() > 200)
            worker->StopCom();
    });
    EXPECT_EQ(ended, comresult::Cancelled);
    EXPECT_EQ(port->written(), "C");   // no time passed: asked once, nothing else
    EXPECT_TRUE(received.isEmpty());
}

TEST_F(RxThreadTest, AContinuousReceiveEndsWithTheListOfFilesThatFailed) {
    job.continuous = true;
    appendFile(peer.steps, "D.FLD", "not a definition");
    appendFile(peer.steps, "P.PD4", "program");
    peer.steps.push_back({"C", nullHeaderBlock()});
    // The bad definition is answered with CAN, CAN; then the terminal starts over.
    peer.steps[3] = {QByteArray(2, CAN), {}};
    // A continuous receive would go on waiting after the batch, so the hook stops it once the
    // script has run out; the end code is Cancelled.
    runToEnd([&] {
        if (peer.done())
            worker->StopCom();
    });
    EXPECT_EQ(ended, comresult::Cancelled);
    EXPECT_EQ(stored("P.PD4"), "program");
    // The failed file is reported once, as a single message listing it with its error.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, TYmThread::RxFailuresCaption);
    EXPECT_EQ(messages[0].second, "受信できなかったファイルがあります。\nD.FLD: 受信ﾌｨｰﾙﾄﾞﾃﾞｰﾀｴﾗｰ");
}

TEST(CreateWorker, ReceiveTakesTheFolderModesAndOptions) {
    class Opener final : public SerialLinkOpener {
    public:
        // The opener returns the worker's end of a memory pair and keeps the other end in peer.
        LinkOpenResult open(const QString &, qint32) override {
            auto ends = MemoryLink::pair();
            peer = std::move(ends.second);
            return {std::move(ends.first), LinkOpenStep::Ok};
        }
        std::unique_ptr<MemoryLink> peer;
    } opener;
    QTemporaryDir temp;
    TComMode mode;
    mode.CsvRcvDat = true;
    mode.LastSpace = true;
    mode.DblQuoted = false;
    mode.AddZero = true;
    const std::unique_ptr<PortSession> state =
        PortSession::open(mode, "COM1", 115200, {opener, temp.path(), QDate(2024, 5, 17), [](int) { return QString(); }})
            .session;
    ASSERT_TRUE(state);
    TransferJob job;
    job.kind = TransferJob::Kind::Receive;
    job.rxFolder = "/data/rx/";
    job.continuous = true;
    job.append = true;
    // createWorker takes the folder and the continuous and append flags from the job. From the
    // mode it takes CsvRcvDat as CsvFlg and the three formatting options. The temporary file paths
    // come from the session.
    const std::unique_ptr<TYmThread> w = createWorker(job, *state, nullptr);
    EXPECT_FALSE(w->setup().send);
    EXPECT_EQ(w->setup().receive.RxFolder, "/data/rx/");
    EXPECT_TRUE(w->setup().receive.continuous);
    EXPECT_TRUE(w->setup().receive.append);
    EXPECT_TRUE(w->setup().receive.CsvFlg);
    EXPECT_TRUE(w->setup().receive.options.LastSpace);
    EXPECT_FALSE(w->setup().receive.options.DblQuoted);
    EXPECT_TRUE(w->setup().receive.options.AddZero);
    EXPECT_EQ(w->setup().receive.tmp1File, state->tmp1File());
    EXPECT_EQ(w->setup().receive.tmp2File, state->tmp2File());
}
