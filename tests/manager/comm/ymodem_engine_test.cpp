/*
 * Tests the YMODEM send engine YmSender: first the framing helpers (CRC, block 0, null header,
 * long frames), then whole sends on a fake clock. The EngineTest fixture prepares a job with
 * TxPrepare, starts the engine, and feeds it one read at a time through step(), returning only
 * what it wrote for those reads. For whole runs, ScriptedReceiver and runAgainst play the
 * terminal. Time moves only when a test advances the clock, so each timeout is checked at its
 * exact edge. expectAbortedWith checks that a send ended with two CAN writes exactly
 * ABORT_PAUSE_MS apart and that the last log entry carries the result.
 */
#include "manager/comm/ymsender.h"
#include "manager/comm/ymodemprepare.h"
#include "tests/manager/comm/ymodem_peer.h"

#include <QFile>
#include <QTemporaryDir>

#include <random>

#include <gtest/gtest.h>

using namespace ymodem;

namespace {

// One-byte answers held as QByteArray, so they compare directly with recorded writes and can be
// joined into a single read such as Ack + "C".
const QByteArray Ack(1, ACK);
const QByteArray Nak(1, NAK);
const QByteArray Can(1, CAN);
const QByteArray Eot(1, EOT);

class EngineTest : public testing::Test {
protected:
    QString file(const QString &name, const QByteArray &content) { return writeFile(dir, name, content); }
    // Prepares and starts a send; the engine is then in S20 or S30.
    void start(const QString &path, const QString &termName, const QString &widths = {}) {
        // dblQuot is false and the work folder is the temporary dir. Widths left empty give a
        // whole-file send that starts in DataHeaderRequest; with widths the send starts in
        // FldHeaderRequest.
        TxPrepared p = TxPrepare({path, termName, widths, false, dir.path()}, sink);
        ASSERT_EQ(p.result, 0);
        engine.start(std::move(p.job));
    }
    // Feeds one read after another and returns what the engine wrote for them.
    std::vector<QByteArray> feed(std::initializer_list<QByteArray> reads) {
        // Counting writes beforehand makes the result hold only the answers to these reads, not
        // anything the engine wrote earlier.
        const size_t before = sink.writes.size();
        for (const QByteArray &r : reads)
            engine.step(r);
        return {sink.writes.begin() + qsizetype(before), sink.writes.end()};
    }
    void expectAbortedWith(int result) {
        ASSERT_TRUE(engine.ended());
        EXPECT_EQ(engine.errorNo(), result);
        ASSERT_GE(sink.writes.size(), 2u);
        const size_t n = sink.writes.size();
        EXPECT_EQ(sink.writes[n - 2], Can);
        EXPECT_EQ(sink.writes[n - 1], Can);
        // Both CANs are timed on the fake clock, so the clock must have moved by exactly
        // ABORT_PAUSE_MS between the two writes.
        EXPECT_EQ(sink.writeTimes[n - 1] - sink.writeTimes[n - 2], ABORT_PAUSE_MS);
        ASSERT_FALSE(sink.logs.empty());
        EXPECT_EQ(sink.logs.back().result, result);
    }

    QTemporaryDir dir;
    // Declared before sink and engine, which both take it by reference; member order makes it
    // exist first.
    FakeClock clock{1000};
    RecordingSink sink{clock};
    YmSender engine{clock, sink};
};

// Each record is recSize copies of a letter (cycling A to Z) plus CR LF, so records(3, 34) is 3 ×
// 36 = 108 bytes, matching widths 8+20+6.
QByteArray records(int n, int recSize) {
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += QByteArray(recSize, char('A' + i % 26)) + "\r\n";
    return out;
}

} // namespace

TEST(YmodemFraming, CrcIsXmodemVariant) {
    // 0x1021 is the polynomial entry, and 0x31C3 is the check value of "123456789" for the XMODEM
    // CRC. A zero start value keeps an all-zero block at CRC 0.
    EXPECT_EQ(crctable[1], 0x1021);
    EXPECT_EQ(crc16("123456789"), 0x31C3);
    EXPECT_EQ(crc16(QByteArray(128, '\0')), 0);
}

TEST(YmodemFraming, HeaderBlockCarriesNameZeroAndDecimalSize) {
    const QByteArray frame = makeHeaderBlock("ZELPK130.PD4", 5120);
    // SOH, block 0, its complement 0xFF, 128 payload bytes, then the CRC high byte first: 3 + 128
    // + 2 bytes.
    ASSERT_EQ(frame.size(), SHORT_FRAME);
    EXPECT_EQ(frame.left(3), QByteArray("\x01\x00\xff", 3));
    // 12 name bytes, a NUL and "5120" make 17 bytes, zero-padded to 128.
    QByteArray data = QByteArray("ZELPK130.PD4\0" "5120", 17);
    data.append(128 - data.size(), '\0');
    EXPECT_EQ(frame.mid(3, 128), data);
    const quint16 crc = crc16(data);
    EXPECT_EQ(quint8(frame[131]), crc >> 8);
    EXPECT_EQ(quint8(frame[132]), crc & 0xff);
}

TEST(YmodemFraming, NullHeaderIsAllZeroWithZeroCrc) {
    QByteArray expected("\x01\x00\xff", 3);
    // All-zero payload and, by the zero-block CRC above, a zero CRC: 130 zero bytes after the
    // three-byte start.
    expected.append(130, '\0');
    EXPECT_EQ(nullHeaderBlock(), expected);
}

TEST(YmodemFraming, LongFrameNumbersWrapAndPadWithZeros) {
    // 257 wraps to block number 1 with complement 254, and "abc" is padded with 1021 zeros to
    // 1024.
    const QByteArray frame = makeFrame(quint8(257 % 256), "abc", LONG_BLOCK);
    ASSERT_EQ(frame.size(), LONG_FRAME);
    EXPECT_EQ(frame[0], STX);
    EXPECT_EQ(quint8(frame[1]), 1);
    EXPECT_EQ(quint8(frame[2]), 254);
    EXPECT_EQ(frame.mid(3, 3), "abc");
    EXPECT_EQ(frame.mid(6, 1021), QByteArray(1021, '\0'));
}

TEST_F(EngineTest, RecordFileTravelsAsFldThenDataWithExactFrames) {
    const QByteArray content = records(3, 34);   // widths 8,20,6: 108 bytes
    start(file("data.txt", content), "DATA.TXT", "8,20,6");
    ASSERT_EQ(engine.state(), TYmComStat::FldHeaderRequest);
    // The widths go onto the "fields" line separated by spaces; a single width gives a "field"
    // line instead (see the CNF1300 case).
    const QByteArray fldText = "* created by VAZ\r\nfile\tDATA.TXT\r\nsize\t108\r\nrecords\t3\r\n"
                               "fields\t8 20 6\r\n";

    // The trace runs as follows. "C" brings the FLD header and its ACK brings nothing. The next
    // "C" brings the text in a short block and its ACK brings EOT. ACK then "C" brings the data
    // header and the next pair brings the data. The data's ACK brings EOT, ACK and "C" bring the
    // null header, and the final ACK ends the send.
    EXPECT_EQ(feed({"C"}), std::vector<QByteArray>{makeHeaderBlock("DATA.FLD", fldText.size())});
    EXPECT_EQ(feed({Ack}), std::vector<QByteArray>{});
    EXPECT_EQ(feed({"C"}), std::vector<QByteArray>{makeFrame(1, fldText, SHORT_BLOCK)});
    EXPECT_EQ(feed({Ack}), std::vector<QByteArray>{Eot});
    EXPECT_EQ(feed({Ack, "C"}), std::vector<QByteArray>{makeHeaderBlock("DATA.TXT", 108)});
    // 108 bytes still go in one long block, zero-padded to 1024.
    EXPECT_EQ(feed({Ack, "C"}), std::vector<QByteArray>{makeFrame(1, content, LONG_BLOCK)});
    EXPECT_EQ(feed({Ack}), std::vector<QByteArray>{Eot});
    EXPECT_EQ(feed({Ack, "C"}), std::vector<QByteArray>{nullHeaderBlock()});
    EXPECT_EQ(feed({Ack}), std::vector<QByteArray>{});
    ASSERT_TRUE(engine.ended());
    EXPECT_EQ(engine.errorNo(), 0);
    ASSERT_EQ(sink.logs.size(), 1u);
    EXPECT_EQ(sink.logs[0], (YmLogEntry{"DATA.TXT", TFileType::DATA, 3, true, 0}));
}

TEST_F(EngineTest, ReportsComeInOrderWithCaptionsAndGauge) {
    // 40 × 36 = 1440 bytes, which takes two long blocks, while the FLD text takes one block; that
    // explains the two gauge maxima of 1 and 2.
    start(file("data.txt", records(40, 34)), "DATA.TXT", "8,20,6");   // 1440 bytes: 2 blocks
    ScriptedReceiver peer;
    runAgainst(engine, sink, peer, clock);
    ASSERT_EQ(engine.errorNo(), 0);
    using K = YmReportKind;
    std::vector<std::pair<K, qint64>> gauge;
    // Caption reports are split off and checked on their own below.
    for (const YmReport &r : sink.reports)
        if (r.kind != K::DspFName)
            gauge.push_back({r.kind, r.value});
    const std::vector<std::pair<K, qint64>> expected = {
        {K::DspGaugeMax, 1}, {K::DspGauge, 0}, {K::DspGauge, 1}, {K::DspGaugeMax, 2},
        {K::DspGauge, 0}, {K::DspGauge, 2}, {K::DspGauge, 2}, {K::DspGaugeEnd, 2}};
    EXPECT_EQ(gauge, expected);
    const std::vector<QString> captions = {"DATA.TXT", "DATA.TXT ﾃﾞｰﾀ送信", "DATA.TXT 送信開始",
                                           "DATA.TXT 送信中", "DATA.TXT 送信開始", "DATA.TXT 送信中",
                                           "DATA.TXT 送信終了"};
    EXPECT_EQ(sink.captions(), captions);
}

TEST_F(EngineTest, WholeFileStartsWithItsHeaderAndArrivesIntact) {
    QByteArray program;
    // char(i * 7) cycles through every byte value, so padding or any change to the bytes would
    // show.
    for (int i = 0; i < 1500; ++i)
        program += char(i * 7);
    start(file("zelpk130.pd4", program), "ZELPK130.PD4");
    ASSERT_EQ(engine.state(), TYmComStat::DataHeaderRequest);
    ScriptedReceiver peer;
    runAgainst(engine, sink, peer, clock);
    EXPECT_EQ(engine.errorNo(), 0);
    EXPECT_EQ(peer.order, QList<QByteArray>{"ZELPK130.PD4"});
    // The receiver cuts to the announced 1500 bytes, so this also checks the size in block 0.
    EXPECT_EQ(peer.files["ZELPK130.PD4"], program);
    EXPECT_TRUE(peer.batchEnded);
    EXPECT_EQ(sink.logs.back(), (YmLogEntry{"ZELPK130.PD4", TFileType::PD4, 1500, true, 0}));
}

TEST_F(EngineTest, JobSettingsFileGoesAsCnf1300WithItsFldText) {
    // Width 500 plus CR LF makes 502-byte records: 3 × 502 = 1506, the size in the FLD text.
    const QByteArray bnf = records(3, 500);
    start(file("job.bnf", bnf), "CNF1300.BNF", "500");
    ScriptedReceiver peer;
    runAgainst(engine, sink, peer, clock);
    EXPECT_EQ(engine.errorNo(), 0);
    EXPECT_EQ(peer.order, (QList<QByteArray>{"CNF1300.FLD", "CNF1300.BNF"}));
    const QByteArray fldText = "* created by VAZ\r\nfile\tCNF1300.BNF\r\nsize\t1506\r\nrecords\t3\r\n"
                               "field\t500\r\n";
    ASSERT_EQ(fldText.size(), 69);
    EXPECT_EQ(peer.files["CNF1300.FLD"], fldText);
    EXPECT_EQ(peer.files["CNF1300.BNF"], bnf);
    // 69 bytes fit in 128, so the FLD data frame starts with SOH.
    EXPECT_EQ(peer.frames[1][0], SOH);   // 69 bytes of text: one short block
    EXPECT_EQ(sink.captions().back(), "業務設定 送信終了");
}

TEST_F(EngineTest, LongFldTextUsesLongThenShortBlocks) {
    QStringList widths;
    for (int i = 0; i < 250; ++i)
        widths << "100";   // a "fields" line of 1008 bytes: a text of 1063 bytes
    start(file("big.dat", records(2, 25000)), "BIG.DAT", widths.join(','));
    ScriptedReceiver peer;
    runAgainst(engine, sink, peer, clock);
    ASSERT_EQ(engine.errorNo(), 0);
    ASSERT_GE(peer.frames.size(), 3u);
    EXPECT_EQ(peer.frames[1][0], STX);
    EXPECT_EQ(peer.frames[2][0], SOH);
    EXPECT_EQ(peer.files["BIG.FLD"].size(), 1063);
    // The FLD gauge maximum is 2 because the text needs two blocks.
    EXPECT_EQ(shown(sink.reports[2]), (Shown{YmReportKind::DspGaugeMax, 2, {}}));
}

TEST_F(EngineTest, NakResendsTheSameFrameAndTenthNakAborts) {
    start(file("a.pd4", "x"), "A.PD4");
    const QByteArray header = feed({"C"}).at(0);
    // The first RETRY_LIMIT - 1 NAKs each bring the identical header again; the next one aborts.
    for (int i = 1; i < RETRY_LIMIT; ++i)
        EXPECT_EQ(feed({Nak}), std::vector<QByteArray>{header}) << i;
    feed({Nak});
    expectAbortedWith(comresult::RetryError);
}

TEST_F(EngineTest, NakCountResetsAfterAnAcceptedFrame) {
    start(file("a.pd4", QByteArray(3000, 'p')), "A.PD4");
    feed({"C"});
    for (int i = 1; i < RETRY_LIMIT; ++i)
        feed({Nak});
    feed({Ack, "C"});
    // After a resend, the next block waits until the line has been quiet for RESENT_QUIET_MS.
    clock.advance(RESENT_QUIET_MS);
    EXPECT_EQ(feed({{}}).size(), 1u);   // the first data block
    for (int i = 1; i < RETRY_LIMIT; ++i)
        feed({Nak});
    EXPECT_FALSE(engine.ended());
    // RETRY_LIMIT - 1 NAKs on the first data block do not abort, so the count restarted after the
    // header's ACK.
    EXPECT_EQ(engine.state(), TYmComStat::DataBlockAck);
}

TEST_F(EngineTest, AnswersToTheCopiesOfAResentBlockAreNotTakenForTheNextBlocks) {
    // A stalled line delivers every copy of a resent block at last, and the receiver answers each:
    // counted as answers to the blocks after it, they would end the file before it arrived.
    const QByteArray content(3 * LONG_BLOCK, 'p');
    start(file("a.pd4", content), "A.PD4");
    // Header, ACK, "C": block 1 is on the line; the two NAKs below put two more copies out.
    feed({"C", Ack, "C"});
    const QByteArray block2 = makeFrame(2, QByteArrayView(content).sliced(LONG_BLOCK, LONG_BLOCK), LONG_BLOCK);
    feed({Nak, Nak});   // three copies of block 1 on the line
    for (int copy = 0; copy < 3; ++copy) {
        // Each ACK answers one copy; while the line keeps receiving within RESENT_QUIET_MS, none
        // of them moves the send on.
        EXPECT_TRUE(feed({Ack}).empty()) << copy;
        clock.advance(RESENT_QUIET_MS - 1);
    }
    EXPECT_TRUE(feed({{}}).empty());
    // Quiet time reaches RESENT_QUIET_MS only now, and block 2 goes out once.
    clock.advance(1);
    EXPECT_EQ(feed({{}}), std::vector<QByteArray>{block2});
    // With no resend outstanding, the ACK of block 2 brings block 3 at once.
    EXPECT_EQ(feed({Ack}).size(), 1u);   // block 3: one answer per copy, no waiting
    EXPECT_EQ(feed({Ack}), std::vector<QByteArray>{Eot});
    EXPECT_EQ(sink.countWrites(block2), 1);
}

TEST_F(EngineTest, AResentEotTakesTheCueThatCameWithItsAnswerEvenOnANoisyLine) {
    start(file("a.pd4", "x"), "A.PD4");
    // "C" brings the header, ACK, "C" brings block 1 and its ACK brings EOT; the NAK below resends
    // that EOT.
    feed({"C", Ack, "C", Ack});
    EXPECT_EQ(feed({Nak}), std::vector<QByteArray>{Eot});
    EXPECT_TRUE(feed({Ack + "C"}).empty());   // answer and cue in one read
    // Noise keeps the line from falling quiet; the send goes on after one answer wait.
    for (int t = 0; t < ANSWER_WAIT_MS / 100 - 1; ++t) {
        clock.advance(100);
        EXPECT_TRUE(feed({"x"}).empty()) << t;
    }
    clock.advance(100);
    EXPECT_EQ(feed({"x"}), std::vector<QByteArray>{nullHeaderBlock()});
    feed({Ack});
    EXPECT_TRUE(engine.ended());
    EXPECT_EQ(engine.errorNo(), 0);
}

TEST_F(EngineTest, RecordFileWithoutFirstCTimesOutAfterOneMinute) {
    // Widths make this a record file, which waits for the terminal's first "C" rather than sending
    // unasked.
    start(file("d.txt", records(1, 4)), "D.TXT", "4");
    clock.advance(FIRST_WAIT_MS - 1);
    feed({{}});
    EXPECT_TRUE(sink.writes.empty());
    clock.advance(1);
    feed({{}});
    expectAbortedWith(comresult::Timeout);
    // Only the two CANs were written.
    EXPECT_EQ(sink.writes.size(), 2u);
}

TEST_F(EngineTest, WholeFileResendsHeaderUnaskedThenTimesOut) {
    start(file("a.pd4", "x"), "A.PD4");
    const QByteArray header = makeHeaderBlock("A.PD4", 1);
    // A whole file sends its header unasked once FIRST_WAIT_MS passes without a "C".
    clock.advance(FIRST_WAIT_MS);
    feed({{}});
    // Each round checks the edge: one tick short of ANSWER_WAIT_MS writes nothing, and the next
    // tick resends. First send plus 8 resends gives 9 copies.
    for (int i = 0; i < 8; ++i) {
        clock.advance(ANSWER_WAIT_MS - 1);
        feed({{}});
        clock.advance(1);
        feed({{}});
    }
    EXPECT_EQ(sink.countWrites(header), 9);
    EXPECT_FALSE(engine.ended());
    // The wait after the last copy ends in Timeout without a tenth copy.
    clock.advance(ANSWER_WAIT_MS);
    feed({{}});
    expectAbortedWith(comresult::Timeout);
    EXPECT_EQ(sink.countWrites(header), 9);
}

TEST_F(EngineTest, IgnoredBytesDoNotKeepATransferAlive) {
    start(file("d.txt", records(1, 4)), "D.TXT", "4");
    feed({"C"});   // FLD header sent, waiting for ACK
    // Bytes that are neither an answer nor a cue do not restart the answer wait, so noise every
    // half wait still times out within the 40 rounds.
    for (int t = 0; t < 40 && !engine.ended(); ++t) {
        clock.advance(ANSWER_WAIT_MS / 2);
        feed({"xyz"});
    }
    expectAbortedWith(comresult::Timeout);
}

TEST_F(EngineTest, CanFromTheTerminalEndsWithTwoAndSendsNothingBack) {
    const std::vector<std::vector<QByteArray>> scripts = {
        {Can},                                 // S20
        {"C", Can},                            // S21
        {"C", Ack, Can},                       // S22
        {"C", Ack, "C", Ack, Ack, "C", Can},   // S31
    };
    for (const auto &script : scripts) {
        FakeClock c;
        RecordingSink s{c};
        YmSender e{c, s};
        TxPrepared p = TxPrepare({file("d.txt", records(1, 4)), "D.TXT", "4", false, {}}, s);
        e.start(std::move(p.job));
        // Taken before each read, so after the loop it is the write count before the CAN; the
        // check below proves the CAN drew no reply.
        size_t before = 0;   // writes before the CAN
        for (const QByteArray &r : script) {
            before = s.writes.size();
            e.step(r);
        }
        EXPECT_TRUE(e.ended());
        EXPECT_EQ(e.errorNo(), comresult::Stopped);
        EXPECT_EQ(s.writes.size(), before);
        ASSERT_EQ(s.logs.size(), 1u);
        EXPECT_EQ(s.logs[0].result, comresult::Stopped);
    }
}

TEST_F(EngineTest, NakInsteadOfTheDataCueEndsWithSixteen) {
    start(file("d.txt", records(1, 4)), "D.TXT", "4");
    // The ACK of the FLD header is followed by NAK where the engine waits for the data cue "C".
    feed({"C", Ack, Nak});
    expectAbortedWith(comresult::DataError);
}

TEST_F(EngineTest, StopSendsTheAbortPairAndLogsTwo) {
    start(file("a.pd4", QByteArray(5000, 'p')), "A.PD4");
    feed({"C", Ack, "C"});
    // The stop is acted on at the next step, which sends the CAN pair.
    engine.requestStop();
    feed({{}});
    expectAbortedWith(comresult::Stopped);
    EXPECT_EQ(sink.logs.size(), 1u);
}

TEST_F(EngineTest, EndRequestAbortsWithOne) {
    start(file("a.pd4", QByteArray(5000, 'p')), "A.PD4");
    feed({"C"});
    engine.requestEnd();
    feed({Ack});
    expectAbortedWith(comresult::Cancelled);
}

TEST_F(EngineTest, OnlyAnAckFollowedDirectlyByCIsTakenFromOneRead) {
    start(file("a.pd4", "x"), "A.PD4");
    // The first "C" sends the header; the second in the same read is dropped.
    EXPECT_EQ(feed({"CC"}).size(), 1u);                       // the second "C" is dropped
    // The "C" is not directly after the ACK, so only the ACK counts and the engine waits in
    // DataRequest.
    EXPECT_EQ(feed({Ack + "xC"}).size(), 0u);                 // not right after the ACK
    EXPECT_EQ(engine.state(), TYmComStat::DataRequest);
    // The "C" sends block 1, and the ACK that trails it in the same read is dropped rather than
    // taken as block 1's answer.
    EXPECT_EQ(feed({"C" + Ack}).size(), 1u);                  // the ACK after an acting "C" is dropped
    EXPECT_EQ(engine.state(), TYmComStat::DataBlockAck);
}

TEST_F(EngineTest, FileThatShrankWhileSendingIsAFileError) {
    const QString path = file("a.pd4", QByteArray(3000, 'p'));
    start(path, "A.PD4");
    // The file is cut after TxPrepare has sized the job, so reading the first block finds fewer
    // bytes than announced.
    QFile::resize(path, 100);
    feed({"C", Ack, "C"});
    EXPECT_TRUE(engine.ended());
    EXPECT_EQ(engine.fileError(), QStringLiteral("ファイルアクセスエラー\n") + path);
    EXPECT_EQ(engine.errorNo(), comresult::FileAccess);
    EXPECT_EQ(sink.logs.back().result, comresult::FileAccess);
}

TEST_F(EngineTest, AnyByteStreamFromThePeerEndsTheSendWithAKnownResult) {
    // Whatever the line delivers (noise, stray answers, bursts), the send ends within a bounded
    // time with one of the send side's results and never leaves its frame half written.
    std::mt19937 random(1300);
    const char answers[] = {ACK, NAK, 'C', CAN, EOT, 'x', '\0'};
    for (int run = 0; run < 100; ++run) {
        FakeClock c;
        RecordingSink s{c};
        YmSender e{c, s};
        TxPrepared p = TxPrepare({file("d.txt", records(3 + run % 40, 34)), "D.TXT", "8,20,6", false, {}}, s);
        e.start(std::move(p.job));
        int steps = 0;
        for (; !e.ended() && steps < 100000; ++steps) {
            QByteArray read;
            for (int n = int(random() % 4); n > 0; --n)
                read += answers[random() % (run % 2 ? 3 : 7)];
            e.step(read);
            // Clock steps of 0 to 1999 ms let timeouts fire among the answers.
            c.advance(random() % 2000);
        }
        ASSERT_TRUE(e.ended()) << run;
        // The allowed results are success plus the codes for Stopped, Timeout, RetryError and
        // DataError.
        EXPECT_TRUE(QList<int>({0, 2, 13, 14, 16}).contains(e.errorNo())) << e.errorNo();
        ASSERT_EQ(s.logs.size(), 1u);
        EXPECT_EQ(s.logs[0].result, e.errorNo());
        for (const QByteArray &w : s.writes)
            EXPECT_TRUE(w.size() == 1 || w.size() == SHORT_FRAME || w.size() == LONG_FRAME);
    }
}
