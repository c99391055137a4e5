/*
 * Checks RxConverter, which turns received fixed-width records into DATA or CSV lines by a field
 * layout and three options. It accepts the data in pieces of any size and stops once the announced
 * number of records is written.
 */
#include "manager/comm/rxconvert.h"

#include <gtest/gtest.h>

namespace {

// Lays fields end to end. iRecSize is the sum of the widths, and iRecSize0 adds two bytes for the
// CR LF after each record. For example, widths 4,1,2 give fields at 0, 4 and 5, with sizes 7 and
// 9.
fld::FldDefinition layout(const QList<int> &widths, qint64 records) {
    fld::FldDefinition d;
    int start = 0;
    for (int w : widths) {
        d.Field.append({start, w});
        start += w;
    }
    d.iRecSize = start;
    d.iRecSize0 = start + 2;
    d.iRecords = records;
    return d;
}

QByteArray convert(TFileType type, const QList<int> &widths, RxOptions options, QByteArrayView records) {
    fld::FldDefinition d = layout(widths, 0);
    // The record count is derived from the input length; one 7-byte record plus CR LF is 9 bytes,
    // giving one record.
    d.iRecords = records.size() / d.iRecSize0;
    RxConverter converter(type, d, options);
    QByteArray out;
    converter.feed(records, out);
    return out;
}

const QByteArray A = "\x82\xa0";   // あ
const QByteArray I = "\x82\xa2";   // い
const QByteArray SO = "\x83\x5c";  // ソ: its trail byte is a backslash

} // namespace

TEST(RxConverter, RecordsBecomeLines) {
    struct Case { TFileType type; QList<int> widths; RxOptions options; QByteArray record; QByteArray line; };
    // The cases show the three options: the first keeps trailing blanks, the second quotes every
    // CSV value, and the third appends a 0 field. In DATA the 0 is appended directly and nothing
    // is quoted.
    const Case cases[] = {
        {TFileType::DATA, {4, 1, 2}, {}, "AB  C12", "AB  C12"},
        {TFileType::DATA, {4, 1, 2}, {false, true, true}, "AB  C12", "AB  C120"},
        {TFileType::CSV, {4, 1, 2}, {}, "AB  C12", "AB,C,12"},
        {TFileType::CSV, {4, 1, 2}, {true, false, false}, "AB  C12", "AB  ,C,12"},
        {TFileType::CSV, {4, 1, 2}, {false, true, false}, "AB  C12", "\"AB\",\"C\",\"12\""},
        {TFileType::CSV, {4, 1, 2}, {false, false, true}, "AB  C12", "AB,C,12,0"},
        {TFileType::CSV, {4, 1, 2}, {false, true, true}, "AB  C12", "\"AB\",\"C\",\"12\",\"0\""},
        // Control characters count as trailing blanks; blanks inside stay.
        {TFileType::CSV, {4, 2}, {}, QByteArray("A B\t", 4) + QByteArray("\0\0", 2), "A B,"},
        {TFileType::CSV, {3, 1}, {}, A + " " + "x", A + ",x"},
        {TFileType::CSV, {2, 2}, {}, SO + I, SO + "," + I},
        // Values that would break the line apart are quoted, quotes doubled.
        {TFileType::CSV, {3, 1}, {}, "a,bc", "\"a,b\",c"},
        {TFileType::CSV, {3, 1}, {}, "a\"bc", "\"a\"\"b\",c"},
        {TFileType::CSV, {3, 1}, {true, false, false}, "a\r\nc", "\"a\r\n\",c"},
        {TFileType::CSV, {3, 1}, {false, true, false}, "\"\"\"c", "\"\"\"\"\"\"\"\",\"c\""},
        {TFileType::CSV, {2, 2}, {}, "    ", ","},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record.toStdString());
        EXPECT_EQ(convert(c.type, c.widths, c.options, c.record + "\r\n"), c.line + "\r\n");
    }
}

TEST(RxConverter, RecordsCutByBlocksComeOutWhole) {
    QByteArray data;
    QByteArray expected;
    for (int i = 0; i < 7; ++i) {
        data += QByteArray::number(1000 + i) + A + "xy  \r\n";
        expected += QByteArray::number(1000 + i) + "," + A + "," + "xy\r\n";
    }
    data += QByteArray(100, '\0');   // the filler of the last block is not a record
    // Each piece size from 1 to 23 bytes cuts records and two-byte characters at different places,
    // yet the output must stay the same. The 100 zero bytes after the seventh 12-byte record are
    // ignored because the count is already reached.
    for (qsizetype piece = 1; piece <= 23; ++piece) {
        RxConverter converter(TFileType::CSV, layout({4, 2, 4}, 7), {});
        QByteArray out;
        for (qsizetype at = 0; at < data.size(); at += piece)
            converter.feed(QByteArrayView(data).sliced(at, std::min(piece, data.size() - at)), out);
        EXPECT_EQ(out, expected) << "piece " << piece;
        EXPECT_EQ(converter.recordsWritten(), 7);
        EXPECT_TRUE(converter.complete());
    }
}

TEST(RxConverter, StopsAtTheAnnouncedRecordCount) {
    RxConverter converter(TFileType::DATA, layout({3}, 2), {});
    QByteArray out;
    // Only two records are announced, so the third is dropped and the converter reports itself
    // complete.
    converter.feed("abc\r\ndef\r\nghi\r\n", out);
    EXPECT_EQ(out, "abc\r\ndef\r\n");
    EXPECT_TRUE(converter.complete());
}

TEST(RxConverter, RecordsWithoutLineEndsInTheData) {
    fld::FldDefinition d = layout({2, 1}, 3);
    // Equal sizes mean the data carries no line ends between records, yet each output line still
    // ends in CR LF.
    d.iRecSize0 = d.iRecSize;
    RxConverter converter(TFileType::CSV, d, {});
    QByteArray out;
    converter.feed("ab1cd2ef3", out);
    EXPECT_EQ(out, "ab,1\r\ncd,2\r\nef,3\r\n");
}
