/*
 * Tests TxPrepare, which checks a send request and builds the job before anything reaches the
 * line, and csvLineToRecord, which turns one CSV line into a fixed-width record. PrepareTest
 * writes inputs into a temporary folder and passes that folder as the work folder. The CSV case
 * also runs the prepared job through YmSender against ScriptedReceiver, so the converted bytes are
 * shown to be what is sent.
 */
#include "manager/comm/ymodemcsv.h"
#include "manager/comm/ymodemprepare.h"
#include "tests/manager/comm/ymodem_peer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PrepareTest : public testing::Test {
protected:
    QString file(const QString &name, const QByteArray &content) { return writeFile(dir, name, content); }
    TxPrepared prepare(const QString &path, const QString &termName, const QString &widths, bool dblQuot = false) {
        return TxPrepare({path, termName, widths, dblQuot, dir.path()}, sink);
    }

    QTemporaryDir dir;
    FakeClock clock;
    RecordingSink sink{clock};
};

QString repeatedWidths(int n) {
    QStringList w;
    for (int i = 0; i < n; ++i)
        w << "1";
    return w.join(',');
}

} // namespace

TEST_F(PrepareTest, RefusalsComeBeforeAnythingIsSent) {
    const QString data = file("d.txt", "ABCD\r\n");
    struct Case { QString path; QString term; QString widths; int result; };
    // A missing path and a folder both give FileMissing. Empty, gapped, oversized or 257 widths
    // give BadWidths. A name that is too long, one whose FLD name is too long, one with a
    // character the name check refuses, and an empty name give BadTermName. Empty files of either
    // kind give EmptyFile.
    const Case cases[] = {
        {dir.filePath("missing.txt"), "D.TXT", "4", comresult::FileMissing},
        {dir.path(), "D.TXT", "4", comresult::FileMissing},
        {data, "D.TXT", "", comresult::BadWidths},
        {data, "D.TXT", "4,,2", comresult::BadWidths},
        {data, "D.TXT", "8193", comresult::BadWidths},
        {data, "D.TXT", repeatedWidths(257), comresult::BadWidths},
        {data, "ABCDEFGHIJKLM", "4", comresult::BadTermName},
        {data, "ABCDEFGHIJ.X", "4", comresult::BadTermName},     // ABCDEFGHIJ.FLD has 14 bytes
        {data, QString::fromUtf16(u"한.TXT"), "4", comresult::BadTermName},
        {data, "", "4", comresult::BadTermName},
        {file("e.txt", ""), "E.TXT", "4", comresult::EmptyFile},
        {file("e.pd4", ""), "E.PD4", "", comresult::EmptyFile},
    };
    for (const Case &c : cases)
        EXPECT_EQ(prepare(c.path, c.term, c.widths).result, c.result) << c.term.toStdString() << " " << c.widths.toStdString();
    // The limits hold at the edge: 256 widths pass, and the terminal name need not match the local
    // file name.
    EXPECT_EQ(prepare(data, "D.TXT", repeatedWidths(256)).result, 0);
    EXPECT_EQ(prepare(file("abcdefghij.pd4", "x"), "ABCDEFGH.PD4", "").result, 0);
}

TEST_F(PrepareTest, FileBeyondWhatBlockZeroCanAnnounceIsRefused) {
    const QString path = file("huge.pd4", "");
    // 2^31 bytes cannot be announced and is refused with FileAccess; 2^31 - 1 passes.
    ASSERT_TRUE(QFile::resize(path, qint64(1) << 31));   // sparse: nothing is written
    EXPECT_EQ(prepare(path, "HUGE.PD4", "").result, comresult::FileAccess);
    ASSERT_TRUE(QFile::resize(path, (qint64(1) << 31) - 1));
    EXPECT_EQ(prepare(path, "HUGE.PD4", "").result, 0);
}

TEST_F(PrepareTest, DataRecordCountsAndBlockCounts) {
    struct Case { int bytes; qint64 records; qint64 blocks; };
    // With 36-byte records the counts are not plain ceilings: a 2-byte tail (74) adds no record, a
    // 3-byte tail (75) adds one. Blocks are 1024-byte ceilings, so 1025 bytes need 2.
    const Case cases[] = {{36, 1, 1}, {72, 2, 1}, {74, 2, 1}, {75, 3, 1}, {1024, 29, 1}, {1025, 29, 2}};
    for (const Case &c : cases) {
        TxPrepared p = prepare(file("d.txt", QByteArray(c.bytes, 'x')), "D.TXT", "34");
        ASSERT_EQ(p.result, 0);
        EXPECT_EQ(p.job.records, c.records) << c.bytes;
        EXPECT_EQ(p.job.endBlock, c.blocks) << c.bytes;
        EXPECT_EQ(p.job.dataSize, c.bytes);
    }
}

TEST_F(PrepareTest, CsvIsConvertedOnceAndTheConvertedBytesAreWhatIsSent) {
    // The lines are "A,B,C", an empty line, "longer,XY" and "last" without CR LF: four records of
    // 2+1+3 bytes plus CR LF, 32 bytes.
    const QByteArray csv = "A,B,C\r\n\r\nlonger,XY\r\nlast";
    TxPrepared p = prepare(file("in.csv", csv), "IN.CSV", "2,1,3");
    ASSERT_EQ(p.result, 0);
    EXPECT_EQ(p.job.records, 4);
    EXPECT_EQ(p.job.dataSize, 4 * 8);
    EXPECT_TRUE(p.job.fldText.contains("size\t32\r\nrecords\t4\r\n"));

    YmSender engine(clock, sink);
    engine.start(std::move(p.job));
    ScriptedReceiver peer;
    runAgainst(engine, sink, peer, clock);
    ASSERT_EQ(engine.errorNo(), 0);
    // "longer" is cut to "lo" and "XY" to "X"; missing fields and the empty line become spaces.
    EXPECT_EQ(peer.files["IN.CSV"], "A BC  \r\n      \r\nloX   \r\nla    \r\n");
}

TEST_F(PrepareTest, WholeFileNeedsNoWidths) {
    TxPrepared p = prepare(file("a.ex3", "program"), "A.EX3", "");
    ASSERT_EQ(p.result, 0);
    // Without widths there is no FLD text, a gauge of one, and the type follows the .EX3 name.
    EXPECT_TRUE(p.job.fldText.isEmpty());
    EXPECT_EQ(p.GaugeMaxValue, 1);
    EXPECT_EQ(p.job.fileType, TFileType::FN3EX3);
}

TEST(CsvLineToRecord, FieldsArePaddedCutAndUnquoted) {
    const QByteArray sjisA = "\x82\xa0";   // a double-byte character
    struct Case { QByteArray line; QList<int> widths; bool dblQuoted; QByteArray record; };
    // Quotes are removed, and doubled quotes joined, only when dblQuoted is true. Short lines are
    // padded with spaces, and extra fields are dropped. A double-byte character that would be
    // split at the field edge, or a lead byte with no trail byte, becomes a space. An unclosed
    // quote runs to the end of the line.
    const Case cases[] = {
        {"A,B,C", {2, 1, 3}, false, "A BC  "},
        {"\"xy\",z,1234", {2, 1, 3}, true, "xyz123"},
        {"\"xy\",z,1234", {4, 1, 3}, false, "\"xy\"z123"},
        {"\"a,b\",c", {3, 1}, true, "a,bc"},
        {"\"a\"\"b\",c", {3, 1}, true, "a\"bc"},
        {"\"a,b\",c", {3, 1}, false, "\"a b"},
        {"A", {1, 2, 1}, false, "A   "},
        {"", {2}, false, "  "},
        {"a,b,c,d", {1, 1}, false, "ab"},
        {"x" + sjisA + ",y", {2, 1}, false, "x y"},
        {sjisA + sjisA + ",y", {3, 1}, false, sjisA + " y"},
        {"x\x82,y", {3, 1}, false, "x  y"},                // a lead byte without its trail byte
        {"\"x\x82\",y", {3, 1}, true, "x  y"},
        {"\"ab", {3}, true, "ab "},                        // no closing quote
        {"\"a\"b\"c\",d", {4, 1}, true, "ab\"cd"},          // text after the closing quote stays
        {"\"\",,\"\"\"\"", {1, 1, 2}, true, "  \" "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(csvLineToRecord(c.line, c.widths, c.dblQuoted), c.record) << c.line.toStdString();
}
