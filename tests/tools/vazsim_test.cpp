// The simulator's own checks: its framing against known values, and the field definition check
// that tells a test whether the manager sent a record file as it announced it.
#include "tools/vazsim/filestore.h"
#include "tools/vazsim/frames.h"
#include "tools/vazsim/sender.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vaz::FileStore;

namespace {

// Builds a definition: the marker line, then tab-separated file, size and records lines, then the
// given fields line, each ending in CR LF. For example, definition("D.TXT", 16, 2, "fields\t4 2")
// is 18 + 12 + 9 + 11 + 12 = 62 bytes, the size the FLD lines report.
QByteArray definition(const QByteArray &file, int size, int records, const QByteArray &fields) {
    return "* created by VAZ\r\nfile\t" + file + "\r\nsize\t" + QByteArray::number(size) + "\r\nrecords\t"
           + QByteArray::number(records) + "\r\n" + fields + "\r\n";
}

} // namespace

TEST(VazsimFrames, CrcAndHeaderParsing) {
    // Checks the checksum over the usual nine-digit check string against a fixed known result.
    EXPECT_EQ(vaz::crc16("123456789"), 0x31C3);
    QByteArray name;
    qint64 size = 0;
    bool isNull = false;
    // The length is given as 10 so the literal keeps its embedded NUL: the name ends at the NUL
    // and the size follows as decimal text. Padding with 118 zeros makes a 128-byte block.
    QByteArray data = QByteArray("A.PD4\0" "5120", 10);
    data.append(118, '\0');
    ASSERT_TRUE(vaz::parseHeader(data, &name, &size, &isNull));
    EXPECT_FALSE(isNull);
    EXPECT_EQ(name, "A.PD4");
    EXPECT_EQ(size, 5120);
    EXPECT_TRUE(vaz::parseHeader(QByteArray(128, '\0'), &name, &size, &isNull));
    EXPECT_TRUE(isNull);
    // parseHeader reports both malformed blocks through its return value alone.
    EXPECT_FALSE(vaz::parseHeader(QByteArray("ABCDEFGHIJKLM\0" "1", 15), &name, &size, &isNull));
    EXPECT_FALSE(vaz::parseHeader(QByteArray("A.PD4\0", 6), &name, &size, &isNull));
}

TEST(VazsimFileStore, DataIsCheckedAgainstItsDefinition) {
    QTemporaryDir dir;
    const QByteArray good = "ABCD12\r\nEFGH34\r\n";
    struct Case { QByteArray fld; QByteArray data; QString line; };
    const Case cases[] = {
        {definition("D.TXT", 16, 2, "fields\t4 2"), good, "DATA D.TXT 16 records=2 fields=4,2 OK"},
        {definition("D.TXT", 16, 2, "fields\t4 2"), "ABCD12xxEFGH34\r\n",
         "DATA D.TXT 16 records=2 fields=4,2 BAD record 1 does not end in CR LF"},
        {definition("D.TXT", 16, 2, "fields\t4 5"), good,
         "DATA D.TXT 16 records=2 fields=4,5 BAD record length 8 does not fit fields of 9 bytes"},
        {definition("D.TXT", 16, 3, "fields\t4 2"), good,
         "DATA D.TXT 16 records=3 fields=4,2 BAD size 16 is not a multiple of 3 records"},
    };
    // Each case uses a fresh store on the same directory. The definition is finished first, then
    // the data header is accepted, and finishing the data returns the check line.
    for (const Case &c : cases) {
        FileStore store(dir.path());
        ASSERT_EQ(store.finish("D.FLD", c.fld), QStringLiteral("FLD D.FLD %1").arg(c.fld.size()));
        QString why;
        ASSERT_TRUE(store.acceptHeader("D.TXT", c.data.size(), &why)) << why.toStdString();
        // In the third case, 16 bytes over 2 records gives 8 bytes each, while fields of 4 and 5
        // need 9.
        EXPECT_EQ(store.finish("D.TXT", c.data), c.line);
    }
    QFile stored(QDir(dir.path()).filePath("D.TXT"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The file on disk holds the last case's data, which is the good data.
    EXPECT_EQ(stored.readAll(), good);
}

TEST(VazsimFileStore, HeadersThatAreRefused) {
    QTemporaryDir dir;
    FileStore store(dir.path());
    QString why;
    EXPECT_FALSE(store.acceptHeader("D.TXT", 16, &why));   // no definition announced it
    // The definition names D.TXT at 16 bytes, so only that name and size are accepted next.
    EXPECT_EQ(store.finish("D.FLD", definition("D.TXT", 16, 2, "fields\t4 2")), "FLD D.FLD 62");
    EXPECT_FALSE(store.acceptHeader("E.TXT", 16, &why));   // another file
    EXPECT_FALSE(store.acceptHeader("D.TXT", 18, &why));   // another size
    EXPECT_TRUE(store.acceptHeader("D.TXT", 16, &why));
    // Refused names: ones with a parent step or a slash, an empty stem, a control character, or a
    // lone high byte.
    for (const QByteArray &name : {QByteArray("../X.PD4"), QByteArray("A/B.PD4"), QByteArray(".PD4"),
                                   QByteArray("A\x01.PD4"), QByteArray("\x83")})
        EXPECT_FALSE(store.acceptHeader(name, 1, &why)) << name.toStdString();
    // A program file needs no definition; a plain name is enough.
    EXPECT_TRUE(store.acceptHeader("A.PD4", 1, &why));
}

TEST(VazsimFileStore, BadDefinitionsAreReported) {
    QTemporaryDir dir;
    FileStore store(dir.path());
    // 12 is the size of the text given, which lacks the marker first line.
    EXPECT_EQ(store.finish("D.FLD", "file\tD.TXT\r\n"), "FLD D.FLD 12 BAD first line is not \"* created by VAZ\"");
    EXPECT_TRUE(store.finish("D.FLD", definition("D.TXT", 16, 2, "fields\t4 0")).contains("BAD bad width"));
    EXPECT_TRUE(store.finish("D.FLD", definition("D.TXT", 16, 2, "field\t4 2")).contains("BAD"));
    QString why;
    // A bad definition announces nothing, so no data header is accepted afterwards.
    EXPECT_FALSE(store.acceptHeader("D.TXT", 16, &why));
}

TEST(VazsimFrames, BuiltBlocksParseBack) {
    const QByteArray frame = vaz::makeHeader("A.PD4", 5120);
    // The 128-byte block plus five framing bytes. parseBlock is given the frame without its first
    // byte.
    ASSERT_EQ(frame.size(), 133);
    vaz::Block block;
    ASSERT_TRUE(vaz::parseBlock(QByteArrayView(frame).sliced(1), 128, &block));
    QByteArray name;
    qint64 size = 0;
    bool isNull = true;
    ASSERT_TRUE(vaz::parseHeader(block.data, &name, &size, &isNull));
    EXPECT_EQ(name, "A.PD4");
    EXPECT_EQ(size, 5120);
    const QByteArray data = vaz::makeBlock(7, "abc", 1024);
    // A data block starts with 0x02, then the block number 7 and its ones' complement 0xF8.
    EXPECT_EQ(data.left(3), QByteArray("\x02\x07\xf8", 3));
    ASSERT_TRUE(vaz::parseBlock(QByteArrayView(data).sliced(1), 1024, &block));
    // Short data is padded with zeros to the block size: 3 bytes plus 1021 makes 1024.
    EXPECT_EQ(block.data, QByteArray("abc") + QByteArray(1021, '\0'));
}

TEST(VazsimSender, BatchIsDataBehindItsDefinitionAndWholeFilesAlone) {
    QTemporaryDir dir;
    auto put = [&](const QString &name, const QByteArray &content) {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    const QByteArray def = definition("NYUKA.DAT", 16, 2, "fields\t4 2");
    put("NYUKA.DAT", "ABCD12\r\nEFGH34\r\n");
    put("NYUKA.FLD", def);
    put("orphan.txt", "no definition");
    put("LONELY.FLD", def);
    put("p.pd4", "program");
    put("EMPTY.PD4", "");
    const auto items = vaz::BatchSender::batchOf(dir.path());
    // Only a data file with its definition and the non-empty program file are sent. The orphan
    // text, the lone definition and the empty file stay out.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].name, "NYUKA.FLD");
    EXPECT_EQ(items[0].content, def);
    EXPECT_EQ(items[1].name, "NYUKA.DAT");
    // Only the data item lists its source files, its own and its definition's. The definition goes
    // first, and names come out in capitals, as P.PD4 shows.
    EXPECT_EQ(items[1].sources, QStringList({QDir(dir.path()).filePath("NYUKA.DAT"), QDir(dir.path()).filePath("NYUKA.FLD")}));
    EXPECT_TRUE(items[0].sources.isEmpty());
    EXPECT_EQ(items[2].name, "P.PD4");
    EXPECT_EQ(items[2].content, "program");
    const auto spoiled = vaz::BatchSender::batchOf(dir.path(), vaz::Misbehave::FldSize);
    // With the FldSize misbehaviour, the announced size is one more than the data's 16 bytes.
    EXPECT_TRUE(spoiled[0].content.contains("size\t17\r\n"));
    EXPECT_EQ(vaz::misbehaveFromName("short"), vaz::Misbehave::Short);
    // An unknown name gives an empty result instead of a misbehaviour.
    EXPECT_FALSE(vaz::misbehaveFromName("loud"));
}

TEST(VazsimSender, AfterABatchRequestsGoUnansweredUntilThePcWasQuiet) {
    // With a quiet time of 2000, the requests at 5100 and 6100 come too soon, while the one at
    // 9000, 2900 after the last, is answered again.
    vaz::RequestGate gate(2000);
    struct Step { qint64 at; bool batchEnds; bool answered; };
    const Step steps[] = {
        {0, false, true},         // the first request of a receive
        {5000, true, false},      // the batch ended: the receive's next requests...
        {5100, false, false},
        {6100, false, false},     // ...one a second, go unanswered
        {9000, false, true},      // after a quiet while, a new receive
        {9000, true, false},
        {9500, false, false},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.at);
        if (s.batchEnds)
            gate.batchEnded(s.at);
        else
            EXPECT_EQ(gate.answers(s.at), s.answered);
    }
}
