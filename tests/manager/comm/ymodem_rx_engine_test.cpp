// The receiving engine against a scripted terminal: every frame the terminal would send is fed as
// one read, and the engine's answers, the stored files and the log are checked. Time is a FakeClock.
#include "common/sjis.h"
#include "manager/records/fld.h"
#include "manager/comm/ymreceiver.h"
#include "tests/manager/comm/ymodem_peer.h"
#include "tests/support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <random>

#include <gtest/gtest.h>

using namespace ymodem;

namespace {

const QByteArray Ack(1, ACK);
const QByteArray Nak(1, NAK);
const QByteArray Can(1, CAN);
const QByteArray Eot(1, EOT);
const QByteArray C("C");
const QByteArray AckC = Ack + C;

QByteArray fldText(const QByteArray &name, qint64 size, qint64 records, const QByteArray &fields) {
    return "* created by VAZ\r\nfile\t" + name + "\r\nsize\t" + QByteArray::number(size) + "\r\nrecords\t"
           + QByteArray::number(records) + "\r\nfields\t" + fields + "\r\n";
}

// Block 0 with any name bytes (also those the manager would never send) and any size text.
QByteArray rawHeader(const QByteArray &name, const QByteArray &sizeText) {
    return makeFrame(0, name + '\0' + sizeText, SHORT_BLOCK);
}

// The data frames of a file: 1024-byte blocks, the rest in 128-byte blocks when short allows it.
std::vector<QByteArray> dataFrames(const QByteArray &content, bool shortTail = false) {
    std::vector<QByteArray> frames;
    quint8 no = 1;
    for (qsizetype at = 0; at < content.size(); ++no) {
        const qsizetype left = content.size() - at;
        const int size = shortTail && left <= SHORT_BLOCK ? SHORT_BLOCK : LONG_BLOCK;
        frames.push_back(makeFrame(no, QByteArrayView(content).sliced(at, qMin<qsizetype>(left, size)), size));
        at += size;
    }
    return frames;
}

QByteArray records(int n) {   // widths 8,20,6 with CR LF: 36 bytes each
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += QByteArray::number(10000000 + i) + QByteArray(20, char('a' + i % 26)) + QByteArray::number(100000 + i)
               + "\r\n";
    return out;
}

class RxEngineTest : public testing::Test {
protected:
    RxEngineTest() {
        QDir(dir.path()).mkdir("rx");
        rxFolder = dir.filePath("rx") + '/';
        job.RxFolder = rxFolder;
        QDir(dir.path()).mkdir("tmp");
        job.tmp1File = dir.filePath("tmp/ostrx1.tmp");
        job.tmp2File = dir.filePath("tmp/ostrx2.tmp");
        job.today = [] { return QDate(2024, 3, 15); };
    }
    // A new engine and an empty log, for the next case of a table.
    void fresh() {
        engine = std::make_unique<YmReceiver>(clock, sink);
        sink.logs.clear();
    }
    // Starts the receive; the engine then waits in S00 after its first "C".
    void start() {
        engine->start(job);
        ASSERT_EQ(feed({}), C);
        ASSERT_EQ(engine->state(), TYmComStat::NextHeader);
    }
    // One read; what the engine wrote for it.
    QByteArray feed(const QByteArray &read) {
        const size_t before = sink.writes.size();
        engine->step(read);
        QByteArray out;
        for (size_t i = before; i < sink.writes.size(); ++i)
            out += sink.writes[i];
        return out;
    }
    // A whole transfer of one file as the terminal sends it, each answer checked; after the EOT
    // the engine asks for the next file with "C".
    void sendFile(const QByteArray &name, const QByteArray &content, bool shortTail = false) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(feed(makeHeaderBlock(name, content.size())), AckC);
        for (const QByteArray &f : dataFrames(content, shortTail))
            ASSERT_EQ(feed(f), Ack);
        ASSERT_EQ(feed(Eot), Ack);
        ASSERT_EQ(feed({}), C);
    }
    void sendRecordFile(const QByteArray &name, const QByteArray &content, int recordCount, const QByteArray &fields) {
        const QByteArray def = fldText(name, content.size(), recordCount, fields);
        sendFile(fld::FldFileName(name), def);
        sendFile(name, content);
    }
    void endBatch() { EXPECT_EQ(feed(nullHeaderBlock()), Ack); }
    QByteArray stored(const QString &name) const {
        QFile f(QDir(rxFolder).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void put(const QString &name, const QByteArray &content) { writeFile(dir, "rx/" + name, content); }
    QStringList folderEntries(const QString &path) const {
        return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    void expectAborted(const QByteArray &written, int result) {
        EXPECT_TRUE(written.endsWith(Can + Can)) << written.toHex().toStdString();
        ASSERT_FALSE(sink.logs.empty());
        EXPECT_EQ(sink.logs.back().result, result);
        EXPECT_EQ(engine->errorNo(), result);
    }

    QTemporaryDir dir;
    QString rxFolder;
    YmReceiveJob job;
    FakeClock clock{5000};
    RecordingSink sink{clock};
    std::unique_ptr<YmReceiver> engine = std::make_unique<YmReceiver>(clock, sink);
};

} // namespace

TEST_F(RxEngineTest, DataFileWithItsDefinitionIsStoredAsFixedLengthOrCsv) {
    struct Case { bool csv; RxOptions options; QByteArray firstLine; };
    const Case cases[] = {
        {false, {}, "10000000aaaaaaaaaaaaaaaaaaaa100000\r\n"},
        {false, {false, false, true}, "10000000aaaaaaaaaaaaaaaaaaaa1000000\r\n"},
        {true, {}, "10000000,aaaaaaaaaaaaaaaaaaaa,100000\r\n"},
        {true, {false, true, true}, "\"10000000\",\"aaaaaaaaaaaaaaaaaaaa\",\"100000\",\"0\"\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firstLine.toStdString());
        QTemporaryDir folder;
        job.RxFolder = folder.path();
        job.CsvFlg = c.csv;
        job.options = c.options;
        fresh();
        start();
        sendRecordFile("DATA.TXT", records(40), 40, "8 20 6");   // 1440 bytes: two blocks
        endBatch();
        ASSERT_TRUE(engine->ended());
        EXPECT_EQ(engine->errorNo(), 0);
        EXPECT_EQ(engine->RcvFile(), "DATA.TXT");
        QFile f(QDir(folder.path()).filePath("DATA.TXT"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray lines = f.readAll();
        EXPECT_TRUE(lines.startsWith(c.firstLine));
        EXPECT_EQ(lines.count("\r\n"), 40);
        // The definition is not stored and not logged; the data file is, with its record count.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"DATA.TXT"});
        EXPECT_EQ(sink.logs, (std::vector<YmLogEntry>{{"DATA.TXT", c.csv ? TFileType::CSV : TFileType::DATA, 40, false, 0}}));
    }
}

TEST_F(RxEngineTest, WholeFilesKeepExactlyTheAnnouncedBytes) {
    QByteArray program(1500, '\0');
    for (int i = 0; i < program.size(); ++i)
        program[i] = char(i * 7);
    start();
    sendFile("ZELPK130.PD4", program);                 // two 1024-byte blocks
    sendFile("LOGO.BMP", program.left(1100), true);    // 1024 + 128
    endBatch();
    EXPECT_EQ(engine->errorNo(), 0);
    EXPECT_EQ(stored("ZELPK130.PD4"), program);
    EXPECT_EQ(stored("LOGO.BMP"), program.left(1100));
    EXPECT_EQ(engine->RcvFile(), "LOGO.BMP");
    EXPECT_EQ(sink.logs.size(), 2u);
    EXPECT_EQ(sink.logs[0], (YmLogEntry{"ZELPK130.PD4", TFileType::PD4, 1500, false, 0}));
}

TEST_F(RxEngineTest, AnswersAndReportsOfOneFileInOrder) {
    start();
    const QByteArray content(2000, 'x');
    EXPECT_EQ(feed(makeHeaderBlock("a.pd4", content.size())), AckC);   // the name is upper-cased
    const std::vector<QByteArray> frames = dataFrames(content);
    EXPECT_EQ(feed(frames[0]), Ack);
    EXPECT_EQ(feed(frames[0]), Ack);   // a repeat: acknowledged, not stored
    EXPECT_EQ(feed(frames[1]), Ack);
    EXPECT_EQ(feed(QByteArray(1, char(0xB0))), Ack);   // accepted in place of EOT
    EXPECT_EQ(stored("A.PD4"), content);
    // The "C" after an accepted block 0 waits 100 ms; the next file is asked for 50 ms after the end.
    EXPECT_EQ(sink.writeTimes[2] - sink.writeTimes[1], HEADER_ANSWER_PAUSE_MS);
    EXPECT_EQ(feed({}), C);
    const std::vector<Shown> expected = {
        {YmReportKind::DspRxWait, 0, {}},
        {YmReportKind::DspStopCaption, 0, {}},
        {YmReportKind::DspFName, 0, "A.PD4 ﾌﾟﾛｸﾞﾗﾑ受信"},
        {YmReportKind::DspRxFName, 2, "A.PD4 ﾌﾟﾛｸﾞﾗﾑ受信"},
        {YmReportKind::DspGauge, 1, {}},
        {YmReportKind::DspGaugeEnd, 2, {}},
    };
    EXPECT_EQ(shown(sink.reports), expected);
}

TEST_F(RxEngineTest, DamagedBlocksAreRefusedAndTheTenthRefusalEndsWith14) {
    start();
    ASSERT_EQ(feed(makeHeaderBlock("A.PD4", 10)), AckC);
    QByteArray bad = makeFrame(1, "0123456789", LONG_BLOCK);
    bad[500] = char(bad[500] ^ 1);
    EXPECT_EQ(feed(bad), Nak);
    EXPECT_EQ(feed(makeFrame(2, "0123456789", LONG_BLOCK)), Nak);   // neither expected nor a repeat
    EXPECT_EQ(feed(makeFrame(1, "0123456789", LONG_BLOCK)), Ack);   // the good one after the refusals
    EXPECT_EQ(feed(Eot), Ack);
    EXPECT_EQ(stored("A.PD4"), "0123456789");

    feed({});
    ASSERT_EQ(feed(makeHeaderBlock("B.PD4", 10)), AckC);
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(feed(bad), Nak);
    expectAborted(feed(bad), comresult::RetryError);
    EXPECT_TRUE(engine->ended());
    EXPECT_EQ(sink.logs.back().termName, "B.PD4");
    EXPECT_EQ(stored("B.PD4"), "<missing>");
}

TEST_F(RxEngineTest, SilenceIsAnsweredUntilTheTenthTimeOutEndsWith13) {
    const QByteArray first = dataFrames(QByteArray(2000, 'x'))[0];
    struct Case { const char *what; std::function<void()> setUp; int firstWait; QByteArray answer; };
    const Case cases[] = {
        {"after block 0", [&] { feed(makeHeaderBlock("A.PD4", 2000)); }, ANSWER_WAIT_MS, AckC},
        {"between blocks", [&] { feed(makeHeaderBlock("A.PD4", 2000)); feed(first); }, ANSWER_WAIT_MS, Nak},
        {"inside a block", [&] { feed(makeHeaderBlock("A.PD4", 2000)); feed(first.left(100)); }, BLOCK_COMPLETE_MS, Nak},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        start();
        c.setUp();
        for (int i = 0; i < 9; ++i) {
            clock.advance((i == 0 ? c.firstWait : ANSWER_WAIT_MS) - 1);
            ASSERT_EQ(feed({}), QByteArray());
            clock.advance(1);
            ASSERT_EQ(feed({}), c.answer);
        }
        clock.advance(ANSWER_WAIT_MS);
        expectAborted(feed({}), comresult::Timeout);
        EXPECT_TRUE(engine->ended());
    }
}

TEST_F(RxEngineTest, IdleReceiverAsksEverySecondForAsLongAsTheUserWaits) {
    start();
    for (int i = 0; i < 100; ++i) {
        clock.advance(HEADER_REPEAT_MS - 1);
        ASSERT_EQ(feed("noise"), QByteArray());
        clock.advance(1);
        ASSERT_EQ(feed({}), C);
    }
    EXPECT_FALSE(engine->ended());
    engine->requestStop();
    EXPECT_EQ(feed({}), QByteArray());   // stop while idle: result 1, nothing sent, nothing logged
    EXPECT_TRUE(engine->ended());
    EXPECT_EQ(engine->errorNo(), comresult::Cancelled);
    EXPECT_TRUE(sink.logs.empty());
}

TEST_F(RxEngineTest, CanFromTheTerminalGives2WithoutCanBack) {
    struct Case { const char *what; std::function<void()> setUp; };
    const Case cases[] = {
        {"idle", [] {}},
        {"after block 0", [this] { feed(makeHeaderBlock("A.PD4", 2000)); }},
        {"between blocks", [this] { feed(makeHeaderBlock("A.PD4", 2000)); feed(dataFrames(QByteArray(2000, 'x'))[0]); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        start();
        c.setUp();
        EXPECT_EQ(feed(Can + Can), QByteArray());
        EXPECT_TRUE(engine->ended());
        EXPECT_EQ(engine->errorNo(), comresult::Stopped);
        EXPECT_EQ(sink.logs.back().result, comresult::Stopped);
    }
}

TEST_F(RxEngineTest, ContinuousReceiveGoesBackToWaitingAndKeepsTheFailures) {
    job.continuous = true;
    start();
    sendFile("A.PD4", "first");
    endBatch();
    EXPECT_FALSE(engine->ended());
    EXPECT_EQ(feed({}), C);   // SS0: a clean line and a new "C"
    EXPECT_EQ(sink.reports.back().kind, YmReportKind::DspRxWait);

    // A file stopped by the user: logged 2, CAN, 100 ms, CAN, and back to waiting.
    ASSERT_EQ(feed(makeHeaderBlock("B.PD4", 5000)), AckC);
    engine->requestStop();
    EXPECT_EQ(feed({}), Can + Can + C);
    EXPECT_EQ(sink.writeTimes[sink.writeTimes.size() - 2] - sink.writeTimes[sink.writeTimes.size() - 3], ABORT_PAUSE_MS);
    EXPECT_EQ(sink.logs.back(), (YmLogEntry{"B.PD4", TFileType::PD4, 0, false, comresult::Stopped}));
    // While waiting, the last failure stays in sight.
    EXPECT_EQ(shown(sink.reports.back()), (Shown{YmReportKind::DspFName, 0, "受信待ち（前回 B.PD4: 中断）"}));

    // A definition that does not hold: 15, and still waiting.
    ASSERT_EQ(feed(makeHeaderBlock("D.FLD", 20)), AckC);
    ASSERT_EQ(feed(makeFrame(1, "file\tD.TXT\r\nsize\t0\r\n", SHORT_BLOCK)), Ack);
    expectAborted(feed(Eot), comresult::BadFld);
    EXPECT_EQ(feed({}), C);
    sendFile("C.PD4", "third");
    endBatch();

    engine->requestStop();
    feed({});
    EXPECT_TRUE(engine->ended());
    EXPECT_EQ(engine->errorNo(), comresult::Cancelled);
    EXPECT_EQ(stored("A.PD4"), "first");
    EXPECT_EQ(stored("C.PD4"), "third");
    EXPECT_EQ(engine->failedFiles(), (QList<YmFailedFile>{{"B.PD4", comresult::Stopped}, {"D.FLD", comresult::BadFld}}));
}

TEST_F(RxEngineTest, HostileBlockZeroNamesAreRefusedAndNothingLeavesTheFolder) {
    struct Case { QByteArray name; bool accepted; QString storedAs; };
    const Case cases[] = {
        {"..\\..\\X.BAT", false, {}},
        {"../X.BAT", false, {}},
        {"\\BOOT.INI", false, {}},
        {"C:X.PD4", false, {}},
        {"A:B.TXT", false, {}},
        {"CON.TXT", false, {}},
        {"nul", false, {}},
        {"COM1.PD4", false, {}},
        {"LPT9", false, {}},
        {"..", false, {}},
        {".PD4", false, {}},
        {"A.PD4.", false, {}},
        {"A.PD4 ", false, {}},
        {"A*.PD4", false, {}},
        {"A?.PD4", false, {}},
        {"A\".PD4", false, {}},
        {"A<>.PD4", false, {}},
        {"A|B.PD4", false, {}},
        {"A\x01.PD4", false, {}},
        {"A\x83.PD4", false, {}},            // a lead byte without its trail byte
        {"\xFF.PD4", false, {}},             // not CP932
        {"ABCDEFGHI.PD4", false, {}},        // 13 bytes
        {"COM10.PD4", true, "COM10.PD4"},
        {"\x83\x5C.PD4", true, "ソ.PD4"},    // 0x5C as a trail byte is no separator
        {"\x83\x61x.pd4", true, "ヂX.PD4"},  // upper case for ASCII only, never a trail byte
    };
    const QStringList outside = folderEntries(dir.path());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        fresh();
        start();
        const QByteArray header = rawHeader(c.name, "5");
        if (c.accepted) {
            ASSERT_EQ(feed(header), AckC);
            ASSERT_EQ(feed(makeFrame(1, "hello", LONG_BLOCK)), Ack);
            ASSERT_EQ(feed(Eot), Ack);
            EXPECT_EQ(stored(c.storedAs), "hello");
            continue;
        }
        for (int i = 0; i < 9; ++i)
            ASSERT_EQ(feed(header), Nak);
        expectAborted(feed(header), comresult::RetryError);
    }
    EXPECT_EQ(folderEntries(dir.path()), outside);
    EXPECT_EQ(folderEntries(rxFolder).size(), 3);
}

TEST_F(RxEngineTest, BadSizesAndFieldDefinitions) {
    struct Case { const char *what; QByteArray header; QByteArray definition; QByteArray data; QByteArray answer; int result; };
    const QByteArray good = records(3);   // 108 bytes
    const Case cases[] = {
        {"no size", rawHeader("A.PD4", ""), {}, {}, Nak, 0},
        {"size 0", rawHeader("A.PD4", "0"), {}, {}, Nak, 0},
        {"size above 2^31-1", rawHeader("A.PD4", "2147483648"), {}, {}, Nak, 0},
        {"size that overflows", rawHeader("A.PD4", "99999999999999999999999"), {}, {}, Nak, 0},
        {"definition above 64 KiB", rawHeader("D.FLD", "65537"), {}, {}, Nak, 0},
        {"data without a definition", makeHeaderBlock("D.TXT", 108), {}, {}, Nak, 0},
        {"data of another name", makeHeaderBlock("E.TXT", 108), fldText("D.TXT", 108, 3, "8 20 6"), {}, Nak, 0},
        {"data shorter than announced", makeHeaderBlock("D.TXT", 72), fldText("D.TXT", 108, 3, "8 20 6"), {}, Nak, 0},
        {"unsafe file value", {}, fldText("CON.TXT", 108, 3, "8 20 6"), {}, {}, comresult::BadFld},
        {"width 0", {}, fldText("D.TXT", 108, 3, "8 0 6"), {}, {}, comresult::BadFld},
        {"width 8193", {}, fldText("D.TXT", 8195, 1, "8193"), {}, {}, comresult::BadFld},
        {"257 fields", {}, fldText("D.TXT", 259, 1, QByteArray("1 ").repeated(256) + "1"), {}, {}, comresult::BadFld},
        {"sum above 65535", {}, fldText("D.TXT", 65538, 1, "8192 8192 8192 8192 8192 8192 8192 8192"), {}, {}, comresult::BadFld},
        {"records 0", {}, fldText("D.TXT", 108, 0, "8 20 6"), {}, {}, comresult::BadFld},
        {"EOT before the announced size", makeHeaderBlock("D.TXT", 2000), fldText("D.TXT", 2000, 50, "4 34"), good, QByteArray(), comresult::DataError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        start();
        if (!c.definition.isEmpty()) {
            ASSERT_EQ(feed(makeHeaderBlock("D.FLD", c.definition.size())), AckC);
            ASSERT_EQ(feed(dataFrames(c.definition)[0]), Ack);
            const QByteArray end = feed(Eot);
            if (c.header.isEmpty()) {
                expectAborted(end, c.result);
                continue;
            }
            ASSERT_EQ(end, Ack);
            ASSERT_EQ(feed({}), C);
        }
        if (c.data.isEmpty()) {
            EXPECT_EQ(feed(c.header), c.answer);
            EXPECT_TRUE(sink.logs.empty());
            continue;
        }
        ASSERT_EQ(feed(c.header), AckC);
        ASSERT_EQ(feed(makeFrame(1, c.data, LONG_BLOCK)), Ack);
        EXPECT_EQ(feed(Eot), c.answer);   // no answer, as the terminal expects
        ASSERT_EQ(sink.logs.size(), 1u);
        EXPECT_EQ(sink.logs[0].result, c.result);
        // The batch goes on, but a single receive reports the file that did not arrive.
        EXPECT_EQ(feed({}), C);
        endBatch();
        EXPECT_EQ(engine->errorNo(), c.result);
        EXPECT_EQ(engine->RcvFile(), "");
    }
    EXPECT_TRUE(folderEntries(rxFolder).isEmpty());
}

TEST_F(RxEngineTest, AnOldFileIsReplacedOnlyByACompleteNewOne) {
    put("A.PD4", "old program");
    put("D240315.TXT", "old line\r\n");
    start();
    // An aborted file leaves the old one byte for byte.
    ASSERT_EQ(feed(makeHeaderBlock("A.PD4", 3000)), AckC);
    ASSERT_EQ(feed(dataFrames(QByteArray(3000, 'n'))[0]), Ack);
    EXPECT_EQ(feed(Can), QByteArray());
    EXPECT_EQ(stored("A.PD4"), "old program");

    // Replace and append, with the date in the name.
    for (bool append : {false, true}) {
        fresh();
        job.append = append;
        start();
        sendRecordFile("DYYMMDD.TXT", "AB12\r\nCD34\r\n", 2, "2 2");
        endBatch();
        EXPECT_EQ(engine->RcvFile(), "D240315.TXT");
    }
    EXPECT_EQ(stored("D240315.TXT"), "AB12\r\nCD34\r\nAB12\r\nCD34\r\n");
}

TEST_F(RxEngineTest, AFileThatCannotBePlacedEndsWith12EvenInContinuousReceive) {
    job.continuous = true;
    QDir(rxFolder).mkdir("A.PD4");   // a folder where the file should go
    start();
    ASSERT_EQ(feed(makeHeaderBlock("A.PD4", 5)), AckC);
    ASSERT_EQ(feed(makeFrame(1, "hello", LONG_BLOCK)), Ack);
    const size_t before = sink.writes.size();
    engine->step(Eot);
    EXPECT_FALSE(engine->fileError().isEmpty());
    EXPECT_EQ(sink.writes.size() - before, 2u);   // CAN, CAN
    EXPECT_TRUE(engine->ended());
    EXPECT_EQ(engine->errorNo(), comresult::FileAccess);
    EXPECT_EQ(sink.logs.back().result, comresult::FileAccess);
}

TEST_F(RxEngineTest, ATemporaryFileThatCannotBeCreatedEndsWith12) {
    job.tmp2File = dir.filePath("missing/ostrx2.tmp");
    start();
    engine->step(makeHeaderBlock("A.PD4", 5));
    EXPECT_FALSE(engine->fileError().isEmpty());
    ASSERT_EQ(sink.writes.size(), 3u);   // "C", then CAN, CAN instead of an answer
    expectAborted(sink.writes[1] + sink.writes[2], comresult::FileAccess);
    EXPECT_TRUE(engine->ended());
}

// The temporary folder fills in the middle of a file: the cause is named, the terminal is told
// with the abort pair, and no partial temporary file keeps the disk full.
TEST_F(RxEngineTest, AFullTemporaryFolderEndsWith12AndLeavesNothingBehind) {
    SmallDisk disk(8);
    REQUIRE_SMALL_DISK(disk);
    struct Case { QByteArray name; QByteArray content; };
    for (const Case &c : {Case{"A.PD4", QByteArray(12000, 'p')}, Case{"D.TXT", records(340)}}) {
        SCOPED_TRACE(c.name.toStdString());
        fresh();
        job.tmp1File = disk.filePath("ostrx1.tmp");
        job.tmp2File = disk.filePath("ostrx2.tmp");
        start();
        if (c.name == "D.TXT")
            sendFile("D.FLD", fldText("D.TXT", c.content.size(), 340, "8 20 6"));
        ASSERT_EQ(feed(makeHeaderBlock(c.name, c.content.size())), AckC);
        for (const QByteArray &f : dataFrames(c.content)) {
            if (feed(f) != Ack)
                break;
        }
        EXPECT_TRUE(engine->fileError().contains(QStringLiteral("ディスクの空き容量が不足しています")))
            << engine->fileError().toStdString();
        EXPECT_TRUE(sink.writes.back() == Can);
        EXPECT_EQ(engine->errorNo(), comresult::FileAccess);
        EXPECT_TRUE(engine->ended());
        engine->releaseFiles();
        EXPECT_EQ(folderEntries(disk.path()), QStringList());
        EXPECT_EQ(folderEntries(rxFolder), QStringList());
    }
}

// The receiver against a store in memory: files arrive as on disk, and a temporary copy that
// cannot take the next block ends the receive with 12 before that block is acknowledged.
TEST_F(RxEngineTest, TheStoreInMemoryTakesFilesAndRefusesWhenFull) {
    auto memory = std::make_unique<MemoryReceivedFileStore>();
    MemoryReceivedFileStore &store = *memory;
    engine->start(job, std::move(memory));
    ASSERT_EQ(feed({}), C);
    sendRecordFile("DYYMMDD.TXT", records(3), 3, "8 20 6");
    sendFile("P.PD4", QByteArray(1500, 'p'));
    EXPECT_EQ(store.files.keys(), (QList<QString>{"D240315.TXT", "P.PD4"}));
    EXPECT_EQ(store.files["D240315.TXT"], records(3));
    EXPECT_EQ(store.files["P.PD4"], QByteArray(1500, 'p'));

    store.spaceLeft = 1500;
    ASSERT_EQ(feed(makeHeaderBlock("Q.PD4", 3000)), AckC);
    ASSERT_EQ(feed(dataFrames(QByteArray(3000, 'q'))[0]), Ack);
    EXPECT_EQ(feed(dataFrames(QByteArray(3000, 'q'))[1]), Can + Can);
    EXPECT_EQ(engine->errorNo(), comresult::FileAccess);
    EXPECT_TRUE(engine->fileError().contains(QStringLiteral("ディスクの空き容量が不足しています")));
    EXPECT_FALSE(store.files.contains("Q.PD4"));
    EXPECT_TRUE(folderEntries(rxFolder).isEmpty());
}

// A name another receive is placing is waited for, and the wait shown once; the port closing
// during the wait ends the file unacknowledged with result 1, and the old file stays.
TEST_F(RxEngineTest, AHeldNameIsWaitedForUntilThePortCloses) {
    put("A.PD4", "old");
    QLockFile other(QDir(rxFolder).filePath(".A.PD4.lock"));
    ASSERT_TRUE(other.tryLock(0));
    // The library raises its flag while the worker waits: here at the fifth pause of the wait.
    class ClosingClock final : public Clock {
    public:
        ClosingClock(FakeClock &inner, std::atomic<bool> &flag) : inner_(inner), flag_(flag) {}
        qint64 ticks() const override { return inner_.ticks(); }
        void sleep(int ms) override {
            inner_.sleep(ms);
            if (ms == NAME_LOCK_POLL_MS && ++waits_ == 5)
                flag_ = true;
        }
        void yield() override { inner_.yield(); }

    private:
        FakeClock &inner_;
        std::atomic<bool> &flag_;
        int waits_ = 0;
    };
    std::atomic<bool> closing{false};
    ClosingClock closingClock(clock, closing);
    engine = std::make_unique<YmReceiver>(closingClock, sink);
    engine->watchEndFlag(&closing);
    start();
    ASSERT_EQ(feed(makeHeaderBlock("A.PD4", 5)), AckC);
    ASSERT_EQ(feed(makeFrame(1, "hello", LONG_BLOCK)), Ack);
    EXPECT_EQ(feed(Eot), QByteArray());
    const auto captions = sink.captions();
    EXPECT_EQ(std::count(captions.begin(), captions.end(), QStringLiteral("A.PD4 保存待ち（他の受信が書き込み中）")), 1);
    engine->requestEnd();   // as the worker passes the flag on
    expectAborted(feed({}), comresult::Cancelled);
    EXPECT_TRUE(engine->ended());
    EXPECT_EQ(stored("A.PD4"), "old");
    EXPECT_EQ(folderEntries(rxFolder), (QStringList{".A.PD4.lock", "A.PD4"}));   // the other's lock only
}

TEST_F(RxEngineTest, ClosingThePortDuringAFileAbortsItWith1) {
    start();
    ASSERT_EQ(feed(makeHeaderBlock("A.PD4", 5000)), AckC);
    engine->requestEnd();
    expectAborted(feed({}), comresult::Cancelled);
    EXPECT_TRUE(engine->ended());
}

TEST_F(RxEngineTest, AnyByteStreamFromTheTerminalEndsWithAKnownResultInsideTheFolder) {
    // Pieces of real frames (good, cut, damaged, hostile names, huge sizes), control bytes and
    // noise, in random order and cut at random places: a single receive ends with one of its
    // results, and whatever it stored lies in the receive folder.
    const QByteArray def = fldText("D.TXT", 108, 3, "8 20 6");
    const std::vector<QByteArray> pieces = {
        makeHeaderBlock("D.FLD", def.size()), makeFrame(1, def, SHORT_BLOCK), makeHeaderBlock("D.TXT", 108),
        makeFrame(1, records(3), LONG_BLOCK), makeHeaderBlock("P.PD4", 3000), makeFrame(2, "x", LONG_BLOCK),
        rawHeader("..\\X.PD4", "5"), rawHeader("A.PD4", "99999999999"), nullHeaderBlock(), Eot, Can, Ack, Nak,
        QByteArray(1, SOH), QByteArray(1, STX), QByteArray(1, char(0xB0)), "noise",
    };
    const QStringList outside = folderEntries(dir.path());
    std::mt19937 random(1300);
    for (int run = 0; run < 200; ++run) {
        fresh();
        start();
        for (int steps = 0; !engine->ended() && steps < 20000; ++steps) {
            QByteArray read;
            for (int n = int(random() % 3); n > 0; --n) {
                QByteArray piece = pieces[random() % pieces.size()];
                if (random() % 4 == 0)
                    piece = piece.left(qsizetype(random() % (piece.size() + 1)));
                if (random() % 8 == 0 && !piece.isEmpty())
                    piece[qsizetype(random() % piece.size())] = char(random());
                read += piece;
            }
            engine->step(read);
            EXPECT_TRUE(engine->fileError().isEmpty()) << "file error in run " << run;
            clock.advance(random() % 4000);
        }
        ASSERT_TRUE(engine->ended()) << "run " << run;
        const int r = engine->errorNo();
        EXPECT_TRUE(r == 0 || r == 2 || r == 13 || r == 14 || r == 15 || r == 16) << "run " << run << ": " << r;
    }
    EXPECT_EQ(folderEntries(dir.path()), outside);
    for (const QString &name : folderEntries(rxFolder))
        EXPECT_TRUE(name == "D.TXT" || name == "P.PD4" || name == "A.PD4") << name.toStdString();
}

// What the frame reader makes of reads: 'n' and the byte for noise, 'F' and the block number
// for a whole frame, '.' for a read that ended inside a frame (or before one began); '|' between
// reads, "R" for a reset between them.
TEST(YmFrameReaderTest, TellsFramesFromNoiseAcrossReads) {
    const QByteArray frame1 = makeFrame(1, "abc", SHORT_BLOCK);
    const QByteArray frame2 = makeFrame(2, QByteArray(1000, 'x'), LONG_BLOCK);
    const struct {
        const char *name;
        std::vector<QByteArray> reads;   // an empty read stands for a reset
        std::string expected;
    } cases[] = {
        {"noise before a frame", {"xy" + frame1}, "nxnyF1|"},
        {"a frame over three reads", {frame2.first(1), frame2.sliced(1, 600), frame2.sliced(601)}, ".|.|F2|"},
        {"noise after a frame is left for the next take", {frame1 + "z" + frame2}, "F1nzF2|"},
        {"a reset drops the partial frame", {frame2.first(300), {}, "q" + frame1}, ".|RnqF1|"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        YmFrameReader reader;
        std::string got;
        for (const QByteArray &read : c.reads) {
            if (read.isEmpty()) {
                reader.reset();
                got += 'R';
                continue;
            }
            qsizetype i = 0;
            while (i < read.size()) {
                switch (reader.take(read, i)) {
                case YmFrameReader::Outcome::Noise: got += 'n'; got += reader.noiseByte(); break;
                case YmFrameReader::Outcome::Frame: got += 'F' + std::to_string(reader.number()); break;
                case YmFrameReader::Outcome::Incomplete: got += '.'; break;
                }
            }
            got += '|';
        }
        EXPECT_EQ(got, c.expected);
    }
    // The payload of the last frame is whole and its CRC is the one sent.
    YmFrameReader reader;
    qsizetype i = 0;
    ASSERT_EQ(reader.take(frame2, i), YmFrameReader::Outcome::Frame);
    EXPECT_EQ(reader.payload(), QByteArray(1000, 'x') + QByteArray(24, '\0'));
    EXPECT_EQ(reader.crc(), crc16(reader.payload()));
}
