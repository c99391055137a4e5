/*
 * Tests GetFldData, which fits one value into a fixed-width field, and importTable, which appends
 * every row of a TableSource to a MasterStore through a RecordMaker. MemorySource serves rows from
 * a vector and can throw SourceError at a chosen row. The fixture opens a store whose records have
 * fields of 5, 6 and 4 bytes and which holds one record. Results are read back through streamTo.
 */
#include "manager/master/import/masterimport.h"

#include "common/sjis.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray sj(const QString &s) {
    return *sjis::encode(s);
}

// Numbers are zero-padded after their sign and text is space-padded on the right. A value that is
// too long is cut to the width on a character boundary: "漢字表" is 6 bytes, so a 5-byte field keeps
// 4 bytes and one space.
TEST(GetFldData, FitsValuesToTheWidth) {
    struct Case {
        QString value;
        int width;
        bool numeric;
        QByteArray field;
    };
    const std::vector<Case> cases{
        {"42", 5, true, "00042"},
        {"-7", 5, true, "-0007"},
        {"+7", 3, true, "+07"},
        {"", 5, true, "00000"},
        {"AB", 5, false, "AB   "},
        {"", 3, false, "   "},
        {"ABCDEFG", 5, false, "ABCDE"},
        {"1234567", 4, true, "1234"},
        {"漢字表", 5, false, sj("漢字") + " "},
        {"漢字表", 5, true, sj("漢字") + " "},
        {"ｱ漢字", 4, false, sj("ｱ漢") + " "},
        {"12.5", 6, true, "0012.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetFldData(sj(c.value), c.width, c.numeric), c.field) << c.value.toStdString() << " " << c.width;
}

// A table in memory that can fail at a given row.
class MemorySource : public TableSource {
public:
    std::vector<QStringList> data;
    int failAt = -1;

    QStringList tables() override { return {"T"}; }
    QList<SourceColumn> columns(const QString &) override { return {}; }
    std::unique_ptr<TableRows> rows(const QString &) override {
        struct Rows : TableRows {
            const MemorySource &s;
            size_t i = 0;
            explicit Rows(const MemorySource &src) : s(src) {}
            bool next(QStringList &values) override {
                // The failure check comes before the end check, so a failAt equal to the row count
                // still throws.
                if (int(i) == s.failAt)
                    throw SourceError("row broken");
                if (i == s.data.size())
                    return false;
                values = s.data[i++];
                return true;
            }
        };
        return std::make_unique<Rows>(*this);
    }
};

class MasterImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        layout_.FldCnt = 3;
        // 5 + 6 + 4 = 15 bytes per record, plus CR LF, which matches the 17-byte record inserted
        // below.
        layout_.MstFld = {5, 6, 4, 0, 0, 0};
        platform::FileError error;
        store_ = master::MasterStore::open({}, layout_.recordLength(), dir_.path(), &error);
        ASSERT_TRUE(store_);
        ASSERT_TRUE(store_->insert(0, "00001old   AAAA\r\n"));
    }
    QByteArray content() const {
        QByteArray all;
        store_->streamTo([&](QByteArrayView b) { all += b; return platform::FileError{}; });
        return all;
    }
    RecordMaker maker() const {
        // Entries follow the field order, and each names its source column: field 0 takes column 0
        // as a number, field 1 takes column 2 as text and field 2 takes column 1 as a number.
        return RecordMaker(layout_, {{0, ColumnKind::Numeric, "a"}, {2, ColumnKind::Text, "c"}, {1, ColumnKind::Numeric, "b"}});
    }

    QTemporaryDir dir_;
    master::TMasterLayout layout_;
    std::unique_ptr<master::MasterStore> store_;
};

TEST_F(MasterImportTest, AppendsEveryRowAsARecord) {
    MemorySource source;
    source.data = {{"42", "3", "品名"}, {"-7", "", "tab\there"}, {"", "1234", "全角ＡＢＣ"}, {"1", "2", "☃髙"}};
    RecordMaker m = maker();
    const ImportResult r = importTable(source, "T", m, *store_);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.imported, 4);
    EXPECT_EQ(r.unmappable, 1);  // the snowman; 髙 is in CP932
    // The tab becomes a space. "全角ＡＢＣ" is cut to 6 bytes, and the snowman is written as '?'.
    EXPECT_EQ(content(), "00001old   AAAA\r\n"
                         "00042" + sj("品名") + "  0003\r\n"
                         "-0007tab he0000\r\n"
                         "00000" + sj("全角Ａ") + "1234\r\n"
                         "00001?" + sj("髙") + "   0002\r\n");
}

// A source error at row 700 and a cancel at row 512 both report no imported rows and leave the
// store byte for byte as before.
TEST_F(MasterImportTest, FailureAndCancelLeaveTheMasterAsItWas) {
    MemorySource source;
    for (int i = 0; i < 1000; ++i)
        source.data.push_back({QString::number(i), "1", "x"});
    const QByteArray before = content();

    source.failAt = 700;
    RecordMaker m1 = maker();
    const ImportResult failed = importTable(source, "T", m1, *store_);
    EXPECT_EQ(failed.error, "row broken");
    EXPECT_EQ(failed.imported, 0);
    EXPECT_EQ(content(), before);

    source.failAt = -1;
    RecordMaker m2 = maker();
    qint64 seen = 0;
    // The callback returns false once it sees 512 rows, which cancels the import.
    const ImportResult cancelled = importTable(source, "T", m2, *store_, [&](qint64 n) { seen = n; return n < 512; });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(seen, 512);
    EXPECT_EQ(cancelled.imported, 0);
    EXPECT_EQ(content(), before);
}

} // namespace
