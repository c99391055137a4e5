/*
 * Drives the YModem worker thread over an in-memory link pair whose far end is played by LinkPeer,
 * and checks what reaches the terminal, what the worker reports and logs, and the result it ends
 * with. Each test builds a worker with worker(), then runToEnd() starts it and pumps the terminal
 * from this thread until transferEnded has arrived. The report, message and end handlers take the
 * thread object as their context, and that object lives on the test thread. Qt therefore queues
 * them, and reports, messages and ended change only while qWaitFor spins the event loop.
 */
#include "manager/comm/link/memorylink.h"
#include "manager/comm/translogfile.h"
#include "manager/comm/ymthread.h"
#include "tests/manager/comm/ymodem_peer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace ymodem;

namespace {

// Records how the worker uses its transfer log: open() counts calls and succeeds unless canOpen is
// cleared, close() counts calls, and each written entry is kept for comparison.
struct FakeLog : YmTransferLog {
    // The fixed name reappears in the error text that the unopenable-log test expects.
    QString fileName() const override { return "/log/OSLCOM1_2024_05.log"; }
    bool open() override { ++opens; return canOpen; }
    void write(const YmLogEntry &e) override { entries.push_back(e); }
    void close() override { ++closes; }
    bool canOpen = true;
    int opens = 0;
    int closes = 0;
    std::vector<YmLogEntry> entries;
};

// Plays the terminal on the other end of a MemoryLink: cuts what arrives into frames and answers
// them through a ScriptedReceiver.
struct LinkPeer {
    explicit LinkPeer(MemoryLink &end) : end(end) {}
    // One step of the terminal, run on every poll of runToEnd: it reads what the worker sent, cuts
    // whole frames off the front and, while answering, writes the scripted reply to each one.
    void pump() {
        // Like the terminal, ask for a file until something arrives (the worker discards what was
        // waiting when it starts).
        if (answering && received.isEmpty())
            end.write("C");
        // Pieces are joined in pending, so a frame that is split across reads is still seen whole.
        if (auto in = end.read())
            pending += *in;
        while (!pending.isEmpty()) {
            const char first = pending[0];
            // The first byte fixes the size: SOH opens a short frame and STX a long one, and any
            // other byte is a frame of one; two CAN bytes, for example, become two frames.
            const qsizetype size = first == SOH ? SHORT_FRAME : first == STX ? LONG_FRAME : 1;
            // An incomplete frame waits in pending for a later pump.
            if (pending.size() < size)
                return;
            const QByteArray frame = pending.left(size);
            pending.remove(0, size);
            // received keeps every frame even with answering off, so a test can check what was
            // sent to a silent terminal.
            received += frame;
            if (answering)
                end.write(receiver.answer(frame));
        }
    }
    MemoryLink &end;
    ScriptedReceiver receiver;
    QByteArray pending;
    QByteArray received;
    // Cleared to make the terminal silent: it neither asks with C nor answers frames.
    bool answering = true;
};

class ThreadTest : public testing::Test {
protected:
    ThreadTest() { freshLine(); }
    // A new line, terminal and record of what the worker showed.
    void freshLine() {
        // Each call gives the next case its own link, terminal and peer, and clears messages, log
        // entries and ended so that a case sees only its own run.
        auto [a, b] = MemoryLink::pair();
        port = std::move(a);
        terminal = std::move(b);
        peer = std::make_unique<LinkPeer>(*terminal);
        messages.clear();
        log.entries.clear();
        // -1 means no transferEnded yet; runToEnd waits for a value of 0 or more.
        ended = -1;
    }
    QString file(const QString &name, const QByteArray &content) { return writeFile(dir, name, content); }
    std::unique_ptr<TYmThread> worker(const QString &path, const QString &termName, const QString &widths = {},
                                      YmTransferLog *logTo = nullptr, std::atomic<bool> *endFlag = nullptr) {
        // Logging is on for every worker; endFlag, when given, is the flag that
        // EndFlagOfTheLibraryEndsWithOne raises.
        TransferSetup setup;
        setup.request = {path, termName, widths, false, dir.path()};
        setup.logging = true;
        setup.endFlag = endFlag;
        auto t = std::make_unique<TYmThread>(*port, clock, setup, logTo ? logTo : &log);
        // The lambdas take the thread object as context, and it lives on this thread, so the calls
        // are queued from the worker and run inside qWaitFor.
        QObject::connect(t.get(), &TYmThread::report, t.get(), [this](const YmReport &r) { reports.push_back(r); });
        QObject::connect(t.get(), &TYmThread::message, t.get(),
                         [this](const QString &c, const QString &m) { messages.push_back({c, m}); });
        QObject::connect(t.get(), &TYmThread::transferEnded, t.get(), [this](int e, const QString &) { ended = e; });
        return t;
    }
    // Lets the worker and the terminal run until the end has reached this thread.
    void runToEnd(TYmThread &t, const std::function<void()> &each = {}) {
        // Polls for up to ten seconds, pumping the terminal and calling each before checking
        // whether transferEnded has set ended.
        t.start(QThread::HighPriority);
        const bool done = QTest::qWaitFor([&] {
            peer->pump();
            if (each)
                each();
            return ended >= 0;
        }, 10000);
        // On a timeout EndCom asks the worker to end, so that wait() can return.
        if (!done)
            t.EndCom();
        // The wait comes before ASSERT_TRUE, which returns on failure, because destroying a
        // running QThread aborts the program.
        t.wait();
        ASSERT_TRUE(done);
    }

    QTemporaryDir dir;
    FakeClock clock;
    FakeLog log;
    std::unique_ptr<MemoryLink> port;
    std::unique_ptr<MemoryLink> terminal;
    std::unique_ptr<LinkPeer> peer;
    std::vector<YmReport> reports;
    std::vector<std::pair<QString, QString>> messages;
    int ended = -1;
};

} // namespace

TEST_F(ThreadTest, SendsARecordFileAndReportsInOrderOnTheGuiThread) {
    const QByteArray data = "ABCD12\r\nEFGH34\r\n";
    // The widths 4,2 make the worker also send D.FLD with a fields line; the data holds two CR-LF
    // records, and the log entry counts them.
    auto t = worker(file("d.txt", data), "D.TXT", "4,2");
    runToEnd(*t);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(t->ErrorNo(), 0);
    EXPECT_EQ(peer->receiver.files["D.TXT"], data);
    EXPECT_TRUE(peer->receiver.files["D.FLD"].contains("fields\t4 2\r\n"));
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().kind, YmReportKind::DspTxStart);
    EXPECT_EQ(shown(reports.back()), (Shown{YmReportKind::DspFName, 0, "D.TXT 送信終了"}));
    EXPECT_EQ(log.entries, (std::vector<YmLogEntry>{{"D.TXT", TFileType::DATA, 2, true, 0}}));
    EXPECT_EQ(log.closes, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_GE(port->purges(), 2);
    EXPECT_GT(port->inputWaits(), 0);   // waiting for answers gives the core away
}

TEST_F(ThreadTest, LogThatCannotBeOpenedEndsWithTwelveAndLogsNothing) {
    log.canOpen = false;
    // With the log unopenable the worker stops before writing to the port, and its one message
    // names FakeLog's file.
    auto t = worker(file("a.pd4", "x"), "A.PD4");
    runToEnd(*t);
    EXPECT_EQ(ended, comresult::FileAccess);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "ファイル作成／アクセスエラー");
    EXPECT_EQ(messages[0].second, "/log/OSLCOM1_2024_05.log\nの通信履歴保存ファイル作成／アクセスできません。");
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(port->written().isEmpty());
}

TEST_F(ThreadTest, PreparationFailureIsLoggedAndEndsTheWorker) {
    // A file that does not exist fails before any byte is sent, but it still leaves one log entry.
    auto t = worker(dir.filePath("missing.pd4"), "MISSING.PD4");
    runToEnd(*t);
    EXPECT_EQ(ended, comresult::FileMissing);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].result, comresult::FileMissing);
    EXPECT_TRUE(port->written().isEmpty());
}

TEST_F(ThreadTest, PortFailuresEndWithTheirResultAndShowTheirText) {
    struct Case { bool failReads; int result; const char16_t *text; };
    const Case cases[] = {{true, comresult::ReadError, u"受信データ読取エラー"},
                          {false, comresult::WriteError, u"送信データ書き込みエラー"}};
    for (const Case &c : cases) {
        // Each case fails one direction of the port on a new line, so each result, text and log
        // entry is checked on its own.
        freshLine();
        port->setFailReads(c.failReads);
        port->setFailWrites(!c.failReads);
        auto t = worker(file("a.pd4", "x"), "A.PD4");
        runToEnd(*t);
        EXPECT_EQ(ended, c.result);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], std::make_pair(TYmThread::ErrorCaption, QString::fromUtf16(c.text)));
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].result, c.result);
    }
}

TEST_F(ThreadTest, StopDuringAFileSendsTheAbortPair) {
    // 100000 bytes take many frames, so a stop after the receiver holds three comes in the middle
    // of the file.
    auto t = worker(file("a.pd4", QByteArray(100000, 'p')), "A.PD4");
    bool stopped = false;
    runToEnd(*t, [&] {
        // stopped limits StopCom to one call, because each runs on every poll.
        if (!stopped && peer->receiver.frames.size() >= 3) {
            t->StopCom();
            stopped = true;
        }
    });
    EXPECT_EQ(ended, comresult::Stopped);
    EXPECT_TRUE(peer->received.endsWith(QByteArray(2, CAN)));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ThreadTest, EndFlagOfTheLibraryEndsWithOne) {
    std::atomic<bool> endFlag{false};
    auto t = worker(file("a.pd4", "x"), "A.PD4", {}, nullptr, &endFlag);
    // The terminal stays silent and the end flag is raised on the first poll, so no transfer
    // starts and the terminal gets only two CAN bytes.
    peer->answering = false;
    runToEnd(*t, [&] { endFlag = true; });
    EXPECT_EQ(ended, comresult::Cancelled);
    EXPECT_EQ(peer->received, QByteArray(2, CAN));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].result, comresult::Cancelled);
}

TEST_F(ThreadTest, LogLineIsWrittenToTheLogFileWhenLoggingIsOn) {
    const QString logPath = dir.filePath("OSLCOM1_2024_05.log");
    // A fixed clock makes the time column predictable.
    TransLogFile logFile(logPath, [] { return QDateTime(QDate(2024, 5, 17), QTime(10, 20, 30)); });
    auto t = worker(file("d.txt", "ABCD12\r\nEFGH34\r\n"), "D.TXT", "4,2", &logFile);
    runToEnd(*t);
    ASSERT_EQ(ended, 0);
    QFile f(logPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // time 15, name 14, amount 12 ("2件" is 3 bytes), direction 6, result 30 ("正常終了" is 8 bytes)
    const QByteArray expected = "05/17 10:20:30 " + QByteArray("D.TXT").leftJustified(14) + "2\x8c\x8f" + QByteArray(9, ' ')
                              + "\x91\x97\x90\x4d  " + "\x90\xb3\x8f\xed\x8f\x49\x97\xb9" + QByteArray(22, ' ') + "\r\n";
    // The name takes 5 bytes plus 9 spaces, the amount 3 plus 9, the direction 4 plus 2 and the
    // result 8 plus 22, before the CR-LF.
    EXPECT_EQ(f.readAll(), expected);
}
