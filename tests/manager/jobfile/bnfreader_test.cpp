/*
 * Tests BnfReader::read against the golden fixtures and against files patched byte by byte. readOk
 * and writeOk unwrap the reader's and writer's variant results; on an error they record a
 * non-fatal failure and return an empty value, so the test keeps going. patched splits a file into
 * lines, overwrites bytes at a column and joins the lines again with CRLF, so each case changes
 * one field of the fixed-width records. The cases cover byte-exact round trips, the messages of
 * refused files, how unreadable text is located, short and overlong lines, truncation of names on
 * character boundaries, clamping, and normalisation of limits and symbology strings.
 */
#include "jobsets.h"
#include "manager/jobfile/bnfreader.h"
#include "manager/jobfile/bnfwriter.h"

#include "common/sjis.h"
#include "tests/common/symbologycases.h"

#include <gtest/gtest.h>

namespace {

// On an error this returns a fresh set, so the checks that follow fail on values instead of
// crashing.
TJobSet readOk(const QByteArray &bytes) {
    auto result = BnfReader::read(bytes);
    if (auto *e = std::get_if<JobFileError>(&result)) {
        ADD_FAILURE() << e->message.toStdString();
        return newJobSet();
    }
    return std::get<TJobSet>(std::move(result));
}

// prepare must run before write; here it always gets the jobsets add-in list.
QByteArray writeOk(TJobSet &set, const QDateTime &time) {
    BnfWriter::prepare(set, jobsets::addIns());
    auto result = BnfWriter::write(set, time);
    if (auto *e = std::get_if<JobFileError>(&result)) {
        ADD_FAILURE() << e->message.toStdString();
        return {};
    }
    return std::get<QByteArray>(result);
}

// Every line gets CRLF, the last one included, matching the 502-byte lines of the fixtures.
QByteArray joined(const QList<QByteArray> &lines) {
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + "\r\n";
    return out;
}

// Replaces bytes of one line (0-based) at a 1-based column.
QByteArray patched(const QByteArray &file, int line, int column, const QByteArray &bytes) {
    QList<QByteArray> lines = jobsets::lines(file);
    // Column 1 is index 0, so patched(good, 0, 490, s) writes s from index 489 of the header.
    lines[line].replace(column - 1, bytes.size(), bytes);
    return joined(lines);
}

TEST(BnfReader, GoldenFilesRoundTripByteForByte) {
    struct Case { const char *file; QDateTime time; };
    const Case cases[] = {{"small.bnf", jobsets::smallTime()}, {"all_modes.bnf", jobsets::allModesTime()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray golden = jobsets::fixture(QString::fromLatin1(c.file));
        ASSERT_FALSE(golden.isEmpty());
        TJobSet set = readOk(golden);
        // Reading a fixture and writing it with the fixture's own time must give the fixture back
        // line for line.
        jobsets::expectSameLines(writeOk(set, c.time), golden);
    }
}

TEST(BnfReader, ReadsEveryModeBack) {
    const TJobSet set = readOk(jobsets::fixture(QStringLiteral("all_modes.bnf")));
    EXPECT_EQ(set.GyCount, 10);
    EXPECT_FALSE(set.ChangeFlag);
    const TBaseSetDat &b = set.BaseSet;
    EXPECT_EQ(b.BarSMode, 1);
    EXPECT_EQ(set.ComPrg1, QStringLiteral("COMX.PD4"));
    EXPECT_EQ(b.DataFtp, kBluetoothProtocol);
    EXPECT_EQ(b.SendDel, 1);
    EXPECT_FALSE(b.ShoriMenu);
    EXPECT_EQ(b.BzDat[0].BzHz, 62);
    EXPECT_EQ(b.WavFile[9], QStringLiteral("NG.WAV"));
    EXPECT_EQ(b.BtDat.DevName, QStringLiteral("HT-01"));
    EXPECT_EQ(b.BtDat.Adr, QStringLiteral("0123456789AB"));
    EXPECT_EQ(b.BtDat.Security, 2);
    // 13 definitions: the last three from the second master line.
    EXPECT_EQ(b.MstCount, 13);
    EXPECT_EQ(b.MstDat[12].MFName, QStringLiteral("M13.DAT"));
    EXPECT_EQ(b.MstDat[12].QDNum, 4);
    EXPECT_EQ(b.MstDat[12].QDSize[0], 22);
    // UseCount counts the items that refer to a definition: M2 and M13 are each used once, and M1
    // not at all.
    EXPECT_EQ(b.MstDat[1].UseCount, 1);
    EXPECT_EQ(b.MstDat[12].UseCount, 1);
    EXPECT_EQ(b.MstDat[0].UseCount, 0);

    const TGyData &j0 = set.GyData[0];
    EXPECT_EQ(j0.GyName, QStringLiteral("入荷検品"));
    EXPECT_EQ(j0.FName, QStringLiteral("NK##*.DAT"));
    EXPECT_TRUE(j0.AddIDChk);
    EXPECT_EQ(j0.TStamp, 3);
    EXPECT_EQ(j0.TSLoc, 1);
    EXPECT_TRUE(j0.DaAddNum);
    const TKoData &g0 = j0.GrKoDa[0];
    EXPECT_EQ(g0.KNfColor, 2);
    EXPECT_EQ(g0.KNbColor, 7);
    EXPECT_EQ(g0.KBar, QStringLiteral("AK"));
    EXPECT_EQ(g0.FWCount, 2);
    EXPECT_EQ(g0.FWLength[1], 9);
    const TKoData &d0 = j0.DaKoDa[0];
    EXPECT_EQ(d0.KDInpMode, 3);
    EXPECT_EQ(d0.KDouble, 2);
    EXPECT_EQ(d0.KBFmt, 7);
    EXPECT_TRUE(d0.KBDatChk);
    EXPECT_EQ(d0.KBChkNgMd, 1);
    EXPECT_EQ(d0.KBCmpID, '2');
    EXPECT_EQ(d0.KBChkAi, QStringLiteral("17"));
    EXPECT_EQ(d0.FWAiCd[1], QStringLiteral("17"));
    EXPECT_TRUE(d0.KMstFlag);
    EXPECT_EQ(d0.KMFKeyTop, 3);
    EXPECT_EQ(d0.QDNo[0], 2);
    // A type b limit of width 8: the sign and the seven rightmost digits.
    EXPECT_EQ(j0.DaKoDa[1].KDMax, QStringLiteral("-1234"));
    EXPECT_EQ(j0.DaKoDa[1].KDefDat, QStringLiteral("1"));
    EXPECT_EQ(set.GyData[1].DaKoDa[1].KDMax, QStringLiteral("+9999999"));
    EXPECT_TRUE(set.GyData[1].DspTotal);
    EXPECT_EQ(set.GyData[1].TSLoc, 0);
    EXPECT_EQ(set.GyData[3].RName, QStringLiteral("RECV.DAT"));
    EXPECT_EQ(set.GyData[3].RcvProto, 4);
    EXPECT_EQ(set.GyData[6].GrCount, 0);
    EXPECT_EQ(set.GyData[6].DaKoDa[0].KMFNo, 13);
    EXPECT_FALSE(set.GyData[6].DaKoDa[1].KMstFlag);
    const TGyData &j8 = set.GyData[8];
    EXPECT_EQ(j8.PName, QStringLiteral("SCANM.PD4"));
    EXPECT_EQ(j8.AddInCount, 2);
    // The add-in block is kept as 468 raw bytes, not decoded into text.
    EXPECT_EQ(j8.AddInData[0].size(), 468);
    EXPECT_TRUE(j8.AddInData[0].startsWith("2ABC\x90\xdd\x92\xe8"));
    // The third block is padded with blanks to 500 bytes (2 + 498).
    EXPECT_EQ(j8.AddInData[2], "P2" + QByteArray(498, ' '));
    EXPECT_EQ(set.GyData[9].AddInCount, 0);
    // A job without add-in data still reads a first block of the same 468 bytes.
    EXPECT_EQ(set.GyData[9].AddInData[0], "0" + QByteArray(467, ' '));
}

TEST(BnfReader, RefusesBadFilesWithTheirMessage) {
    const QByteArray good = jobsets::fixture(QStringLiteral("small.bnf"));
    const QList<QByteArray> lines = jobsets::lines(good);
    struct Case { const char *name; QByteArray bytes; JobFileError expected; };
    // Job counts outside 1 to 20 and master counts outside 0 to 20 are damage. A file that ends
    // before the lines its counts promise is damage too. Only the signature and the header length
    // decide the other-terminal error.
    const Case cases[] = {
        {"empty", QByteArray(), JobFileError::noData()},
        {"another terminal's file", patched(good, 0, 490, "VAZ12000000"), JobFileError::notVaz1300()},
        {"VAZ130X", patched(good, 0, 490, "VAZ130X"), JobFileError::damaged()},
        {"short line 1", "01002006", JobFileError::notVaz1300()},
        {"job count 0", patched(good, 0, 1, "00"), JobFileError::damaged()},
        {"job count 21", patched(good, 0, 1, "21"), JobFileError::damaged()},
        {"job count negative", patched(good, 0, 1, "-1"), JobFileError::damaged()},
        {"master count 21", patched(good, 0, 240, "21"), JobFileError::damaged()},
        {"master count negative", patched(good, 0, 240, "-1"), JobFileError::damaged()},
        {"ends before a job line", patched(good, 0, 1, "02"), JobFileError::damaged()},
        {"ends before a master line", patched(good.left(502), 0, 240, "01"), JobFileError::damaged()},
        {"ends before a parameter line", joined({lines[0], QByteArray("NAME").leftJustified(18, ' ') + "X" +
                                                                QByteArray("P.PD4").leftJustified(12, ' ') + "3"}),
         JobFileError::damaged()},
        {"a job name that is not CP932", patched(good, 1, 1, "\x81\x20"),
         JobFileError::unreadableText(QStringLiteral("2行目 業務1"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto result = BnfReader::read(c.bytes);
        ASSERT_TRUE(std::holds_alternative<JobFileError>(result));
        EXPECT_EQ(std::get<JobFileError>(result), c.expected);
    }
    // These pin the exact texts shown to the user for the errors above.
    EXPECT_EQ(JobFileError::damaged().message, QStringLiteral("業務データに異常があります。。"));
    EXPECT_EQ(JobFileError::damaged().caption, QStringLiteral("業務データエラー"));
    EXPECT_EQ(JobFileError::notVaz1300().message, QStringLiteral("VAZ-1300の業務データではありません。"));
    EXPECT_EQ(JobFileError::noData().message, QStringLiteral("業務データがありません。"));
}

TEST(BnfReader, TextThatIsNotCp932IsNamedByLineJobAndItem) {
    TJobSet set = newJobSet();
    // Job 2 gets a group item and a data item, so every kind of line has a name that can appear in
    // an error location.
    set.GyCount = 2;
    set.GyData[1].GyName = QStringLiteral("入荷");
    InitKoData(set.GyData[1].GrKoDa[0], QStringLiteral("棚"), 'A');
    set.GyData[1].GrCount = 1;
    set.GyData[1].DaKoDa[0].KName = QStringLiteral("品番");
    const QByteArray good = writeOk(set, jobsets::smallTime());
    // Lines: the header, job 1 and its data item, job 2, its group item and its data item.
    struct Case { int line; int column; const char16_t *where; };
    const Case cases[] = {
        {3, 1, u"4行目 業務2"},                                  // the job name itself
        {3, 44, u"4行目 業務2「入荷」"},                          // the save file name
        {4, 2, u"5行目 業務2「入荷」 グループ項目1"},              // the item label itself
        {5, 67, u"6行目 業務2「入荷」 データ項目1「品番」"},       // the initial value
        {0, 305, u"1行目 基本設定"},                              // a WAV file
    };
    for (const Case &c : cases) {
        auto result = BnfReader::read(patched(good, c.line, c.column, "\x81\x20"));
        ASSERT_TRUE(std::holds_alternative<JobFileError>(result)) << c.line;
        EXPECT_EQ(std::get<JobFileError>(result), JobFileError::unreadableText(QString::fromUtf16(c.where)));
    }
    EXPECT_EQ(JobFileError::unreadableText(QStringLiteral("6行目 業務2「入荷」 データ項目1「品番」")).message,
              QStringLiteral("6行目 業務2「入荷」 データ項目1「品番」: シフトJISとして読めない文字があります。"));
}

TEST(BnfReader, MissingItemLinesBecomeNewItems) {
    const QByteArray good = jobsets::fixture(QStringLiteral("small.bnf"));
    // The cut keeps the header, the job line and the group item, so both data lines are missing.
    const TJobSet set = readOk(good.left(3 * 502));   // header, job line, group item
    const TGyData &job = set.GyData[0];
    EXPECT_EQ(set.GyCount, 1);
    EXPECT_EQ(job.GrKoDa[0].KName, QStringLiteral("棚番"));
    // The job keeps its count of two data items, and each missing one is filled as a new item with
    // the default label and string type.
    ASSERT_EQ(job.DaCount, 2);
    EXPECT_EQ(job.DaKoDa[0].KName, QStringLiteral("新しいデータ項目"));
    EXPECT_EQ(job.DaKoDa[1].KDType, KdString);
}

TEST(BnfReader, LinesOfAnyLengthAndLineEnd) {
    const QList<QByteArray> lines = jobsets::lines(jobsets::fixture(QStringLiteral("small.bnf")));
    // The header runs past column 500 and ends in LF alone, while every later line is cut to 200
    // bytes.
    QByteArray bytes = lines[0] + "EXTRA BYTES PAST COLUMN 500\n";   // LF only, overlong
    for (int i = 1; i < lines.size(); ++i)
        bytes += QByteArray(lines[i]).left(200) + "\r\n";            // cut short
    const TJobSet set = readOk(bytes);
    EXPECT_EQ(set.GyData[0].DaKoDa[1].KName, QStringLiteral("ロット"));
    // Fields past the cut read as defaults, such as KDouble 0.
    EXPECT_EQ(set.GyData[0].DaKoDa[1].KDouble, 0);
}

TEST(BnfReader, NamesAreReadCutOnCharacterBoundaries) {
    TJobSet set = newJobSet();
    set.GyData[0].GyName = QStringLiteral("ABCDEFGHIJKLMNOPQR");          // 18 bytes, written whole
    set.GyData[0].DaKoDa[0].KName = QStringLiteral("1234567890123456789012");
    set.GyData[0].DaCount = 2;
    InitKoData(set.GyData[0].DaKoDa[1], QStringLiteral("A") + QString(10, u'品'), 'A');   // 21 bytes
    TJobSet back = readOk(writeOk(set, jobsets::smallTime()));
    // The reader keeps at most 15 bytes of a job name and 20 of a label.
    EXPECT_EQ(back.GyData[0].GyName, QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(back.GyData[0].DaKoDa[0].KName, QStringLiteral("12345678901234567890"));
    // Byte 20 is the lead byte of the tenth 品: the label ends before it.
    EXPECT_EQ(back.GyData[0].DaKoDa[1].KName, QStringLiteral("A") + QString(9, u'品'));
    set.GyData[0].GyName = QStringLiteral("在庫") + QString(6, u'品') + "ABCD";   // 16 + 4 bytes: 18 written
    back = readOk(writeOk(set, jobsets::smallTime()));
    // 在庫 and five 品 fill 14 bytes; the sixth 品 would take bytes 15–16, past the 15 kept, so the
    // name ends before it.
    EXPECT_EQ(back.GyData[0].GyName, QStringLiteral("在庫") + QString(5, u'品'));
}

TEST(BnfReader, NextItemBeyondTheListRoundTrips) {
    TJobSet set = newJobSet();
    TGyData &job = set.GyData[0];
    job.DaCount = 3;
    for (int k = 0; k < 3; ++k)
        InitKoData(job.DaKoDa[k], QStringLiteral("D"), 'A');
    job.DaKoDa[0].KDNext = 1;
    // A next-item number may point one past the last item; it is written and read back unchanged,
    // and the last item's own number stays 0.
    job.DaKoDa[1].KDNext = 1;   // past the last item
    const TJobSet back = readOk(writeOk(set, jobsets::smallTime()));
    EXPECT_EQ(back.GyData[0].DaKoDa[0].KDNext, 1);
    EXPECT_EQ(back.GyData[0].DaKoDa[1].KDNext, 1);
    EXPECT_EQ(back.GyData[0].DaKoDa[2].KDNext, 0);
}

TEST(BnfReader, LimitsAreNormalisedByType) {
    struct Case { int type; int len; QByteArray field; QString expected; int lenAfter; };
    const Case cases[] = {
        {KdSigned, 8, "000099999999", "+9999999", 8},
        {KdSigned, 8, "-00000001234", "-1234", 8},
        {KdSigned, 0, "000000001234", "1234", 4},
        {KdUnsigned, 4, "-00000012345", "2345", 4},
        {KdUnsigned, 0, "+00000012345", "12345", 5},
        {KdAmount, 7, "000009999999", "9999999", 7},
        {KdString, 20, "000000000020", "20", 20},
        {KdDigits, 20, "000000000000", "0", 20},
        {KdSigned, 8, "+0000000.500", "+0.500", 8},
        {KdSigned, 12, "+.1234567890", "+.1234567890", 12},   // no room for a "0" before the point
        {KdAmount, 0, "............", "............", 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        TJobSet set = newJobSet();
        TKoData &item = set.GyData[0].DaKoDa[0];
        item.KDType = c.type;
        // The writer needs a length of at least 1, while the patch below writes the length under
        // test, 0 included.
        item.KDLen = std::max(c.len, 1);
        QByteArray bytes = writeOk(set, jobsets::smallTime());
        // Columns 38 on hold a four-digit length followed by the 12-byte limit field.
        bytes = patched(bytes, 2, 38, QByteArray::number(c.len).rightJustified(4, '0') + c.field);
        const TJobSet back = readOk(bytes);
        EXPECT_EQ(back.GyData[0].DaKoDa[0].KDMax, c.expected);
        EXPECT_EQ(back.GyData[0].DaKoDa[0].KDLen, c.lenAfter);
    }
}

// A limit the editor takes, full width and starting with a point, is saved again as it was read.
TEST(BnfReader, AFullWidthLimitBeforeAPointSavesAgainUnchanged) {
    TJobSet set = newJobSet();
    TKoData &item = set.GyData[0].DaKoDa[0];
    item.KDType = KdSigned;
    item.KDLen = 12;
    item.KDMax = QStringLiteral("+.1234567890");
    item.KDMin = QStringLiteral("-.1234567890");
    const QByteArray first = writeOk(set, jobsets::smallTime());
    TJobSet back = readOk(first);
    // The second save must match the first byte for byte, so the reader adds no leading 0.
    EXPECT_EQ(writeOk(back, jobsets::smallTime()), first);
}

// Whatever bytes a limit field holds, the set read is written again, and that file reads back the same.
TEST(BnfReader, AnyLimitFieldReadsToASetThatSavesAgain) {
    struct Case { int type; QByteArray len; QByteArray field; };
    const Case cases[] = {
        {KdSigned, "0012", "+.1234567890"},
        {KdSigned, "0012", "1.DAT     02"},
        {KdSigned, "0012", *sjis::encode(u"棍棍棍棍棍棍")},
        {KdSigned, "0012", *sjis::encode(u".棍棍棍棍棍x")},
        {KdUnsigned, "0009", "+000000+0000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        TJobSet set = newJobSet();
        set.GyData[0].DaKoDa[0].KDType = c.type;
        QByteArray bytes = writeOk(set, jobsets::smallTime());
        // The same 12 bytes fill both limit fields that follow the length.
        bytes = patched(bytes, 2, 38, c.len + c.field + c.field);
        TJobSet read = readOk(bytes);
        const QByteArray first = writeOk(read, jobsets::smallTime());
        TJobSet again = readOk(first);
        // The reader may change odd bytes once, but a second read and write must not change them
        // again.
        EXPECT_EQ(writeOk(again, jobsets::smallTime()), first);
    }
}

TEST(BnfReader, ValuesOutOfRangeAreClamped) {
    QByteArray bytes = jobsets::fixture(QStringLiteral("all_modes.bnf"));
    // Header and job 0's first data line are patched with values outside their ranges.
    bytes = patched(bytes, 0, 100, "7");               // SendDel
    bytes = patched(bytes, 0, 261, "000");             // Bluetooth TimeOut
    bytes = patched(bytes, 0, 264, "NOT-HEX     ");    // Bluetooth address
    bytes = patched(bytes, 0, 126, "-5");              // BzOnTime of event 0
    bytes = patched(bytes, 5, 199, "9");               // KBChkNgMd + 1 of data item 0 of job 0
    bytes = patched(bytes, 5, 270, "99");              // FWCount
    bytes = patched(bytes, 5, 272, "-3");              // FWDstKo[0]
    bytes = patched(bytes, 5, 66, "Z");                // KDefType
    bytes = patched(bytes, 5, 372, "45");              // KMFNo
    bytes = patched(bytes, 5, 384, "09");              // SaveQDNum
    bytes = patched(bytes, 5, 388, "77");              // SDNo[0]
    bytes = patched(bytes, 5, 133, "\xFF\x83\x41Kx");   // an invalid byte, ア (trail byte "A"), K, x
    const TJobSet set = readOk(bytes);
    // SendDel 7 becomes 2, a timeout of 0 becomes 1, a non-hex address is emptied, and a negative
    // buzzer time becomes 0.
    EXPECT_EQ(set.BaseSet.SendDel, 2);
    EXPECT_EQ(set.BaseSet.BtDat.TimeOut, 1);
    EXPECT_TRUE(set.BaseSet.BtDat.Adr.isEmpty());
    EXPECT_EQ(set.BaseSet.BzDat[0].BzOnTime, 0);
    const TKoData &d0 = set.GyData[0].DaKoDa[0];
    // The field holds the value plus one, so 9 means 8, which is clamped to 5. Likewise FWCount 99
    // becomes 10, FWDstKo −3 becomes 0, KMFNo 45 becomes 20 (and definition 20 counts the use),
    // SaveQDNum 9 becomes 5, and SDNo 77 becomes 9.
    EXPECT_EQ(d0.KBChkNgMd, 5);
    EXPECT_EQ(d0.FWCount, 10);
    EXPECT_EQ(d0.FWDstKo[0], 0);
    EXPECT_EQ(d0.KDefType, '0');
    EXPECT_EQ(d0.KMFNo, 20);
    EXPECT_EQ(set.BaseSet.MstDat[19].UseCount, 1);
    EXPECT_EQ(d0.SaveQDNum, 5);
    EXPECT_EQ(d0.SDNo[0], 9);
    // Of the patched symbology bytes only K survives.
    EXPECT_EQ(d0.KBar, QStringLiteral("K"));
}

TEST(BnfReader, SymbologyStringsAreNormalised) {
    const QByteArray file = jobsets::fixture(QStringLiteral("all_modes.bnf"));
    for (const SymbologyCase &c : kSymbologyCases) {
        const QString stored = QString::fromUtf16(c.stored);
        SCOPED_TRACE(stored.toStdString());
        // The symbology field is 20 bytes, padded with blanks.
        const QByteArray field = sjis::encode(stored).value().leftJustified(20, ' ');
        const TKoData d0 = readOk(patched(file, 5, 133, field)).GyData[0].DaKoDa[0];
        EXPECT_EQ(d0.KBar, QString::fromUtf16(c.normalised));
        // The barcode check follows the symbology: on when any is read, off otherwise.
        EXPECT_EQ(d0.KBMin, d0.KBar.isEmpty() ? 1 : 8);   // an item without symbologies reads no barcode
        EXPECT_EQ(d0.KBDatChk, !d0.KBar.isEmpty());
    }
}

TEST(BnfReader, BluetoothBlockIsReadWhateverTheProtocol) {
    TJobSet set = jobsets::allModes();
    // With protocol 0 the Bluetooth block is still written and read back in full.
    set.BaseSet.DataFtp = 0;
    const TJobSet back = readOk(writeOk(set, jobsets::allModesTime()));
    EXPECT_EQ(back.BaseSet.DataFtp, 0);
    EXPECT_EQ(back.BaseSet.BtDat.DevName, QStringLiteral("HT-01"));
    EXPECT_EQ(back.BaseSet.BtDat.Mode, 1);
    EXPECT_EQ(back.BaseSet.BtDat.TimeOut, 30);
    EXPECT_EQ(back.BaseSet.BtDat.PassKey, QStringLiteral("1234"));
}

TEST(BnfReader, ProtocolLettersFollowTheCommunicationPrograms) {
    struct Case { QString comPrg1, comPrg2; char letter; int expected; };
    const Case cases[] = {
        {"", "", 'X', 3}, {"", "", 'U', 0}, {"", "", '2', 0}, {"A.PD4", "", 'Y', 4},
        {"A.PD4", "B.PD4", 'Y', 5}, {"", "B.PD4", 'Y', 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.letter);
        TJobSet set = newJobSet();
        set.ComPrg1 = c.comPrg1;
        set.ComPrg2 = c.comPrg2;
        const QByteArray bytes = patched(writeOk(set, jobsets::smallTime()), 0, 97, QByteArray(1, c.letter));
        EXPECT_EQ(readOk(bytes).BaseSet.DataFtp, c.expected);
    }
}

} // namespace
