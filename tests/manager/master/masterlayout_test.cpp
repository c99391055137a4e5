/*
 * Tests the pure master helpers: parsing a width list into a layout, checking the field dialog's
 * input, deriving a terminal name from a file name, the refused extensions, cutting typed text to
 * a field's bytes, and how a page writes typed rows into an empty store. Layouts count the key as
 * a field and hold up to six widths. The NewMaster fixture opens a store with no file, records 8 +
 * 20 + CR LF = 30 bytes long, and shows its empty page before each test.
 */
#include "manager/master/masterlayout.h"
#include "manager/master/masterpage.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace master;

namespace {

TMasterLayout layoutOf(const QString &list) {
    // Only used for lists the tests know are accepted, since a refused list holds no layout to
    // take.
    return layoutFromList(list).value();
}

TEST(MasterLayout, CompanionListsAcceptedAndRefused) {
    const TMasterLayout l = layoutOf(QStringLiteral("8,20,6"));
    EXPECT_EQ(l.FldCnt, 3);
    EXPECT_EQ(l.FldLen(), 34);
    EXPECT_EQ(l.MstFld[3], 0);
    EXPECT_EQ(l.widthList(), QStringLiteral("8,20,6"));
    // Refused: a zero or empty width, a non-number, an empty list, seven fields, a negative width,
    // a width above 8192, and a total too long.
    for (const char *bad : {"10,0", "8,,6", "8,x", "", "1,1,1,1,1,1,1", "-3,4", "8193,1", "10000,10000,1100"})
        EXPECT_FALSE(layoutFromList(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(layoutFromList(QStringLiteral("8192,8192,4715")));   // 21099 + CR LF fills the buffer
}

TEST(MasterLayout, FieldDialogInput) {
    struct Case {
        FieldInput input;
        const char16_t *error;   // null: accepted
    };
    // Each input is the key width, the number of reference fields and their widths; a count of 1
    // gives a layout of two fields.
    const Case cases[] = {
        {{QStringLiteral("13"), 1, {QStringLiteral("20")}}, nullptr},
        {{QStringLiteral("0"), 1, {QStringLiteral("20")}}, u"参照キー桁数の入力エラーです。"},
        {{QStringLiteral("8"), 3, {QStringLiteral("1"), QStringLiteral("2"), QString()}}, u"参照データ３桁数の入力エラーです。"},
        {{QStringLiteral("8"), 1, {QStringLiteral("101")}}, u"参照データ１桁数の入力エラーです。"},
        {{QStringLiteral("100"), 1, {QStringLiteral("1")}}, u"参照キー桁数の入力エラーです。"},
    };
    for (const Case &c : cases) {
        const auto result = checkFieldInput(c.input);
        if (c.error)
            EXPECT_EQ(std::get<QString>(result), QString::fromUtf16(c.error));
        else
            EXPECT_TRUE(std::holds_alternative<TMasterLayout>(result));
    }
    const auto accepted = std::get<TMasterLayout>(checkFieldInput(cases[0].input));
    EXPECT_EQ(accepted.FldCnt, 2);
    EXPECT_EQ(accepted.FldLen(), 33);
    // A lowered count leaves the hidden widths out and zero.
    const auto lowered = std::get<TMasterLayout>(checkFieldInput(
        {QStringLiteral("5"), 1, {QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("9")}}));
    EXPECT_EQ(lowered.MstFld, (std::array<int, 6>{5, 7, 0, 0, 0, 0}));
}

TEST(MasterLayout, TermNameDerivation) {
    // Each file name is paired with the derived name, which is empty where none can be derived.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"shohin.dat", u"SHOHIN.DAT"},   {u"商品.dat", u""},         {u"abcdefghi.dat", u""},
        {u"CNF1300.BNF", u""},            {u"A.PD4", u""},            {u"1abc.dat", u""},
        {u"item_1.txt", u"ITEM_1.TXT"},   {u"a[1].dat", u""},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(deriveTermName(QString::fromUtf16(name)), QString::fromUtf16(expected)) << QString::fromUtf16(name).toStdString();
}

TEST(MasterLayout, RefusedExtensions) {
    EXPECT_TRUE(isRefusedExtension(QStringLiteral("a/B.FLD")));
    EXPECT_TRUE(isRefusedExtension(QStringLiteral("x.Pd4")));
    EXPECT_FALSE(isRefusedExtension(QStringLiteral("x.dat")));
    EXPECT_TRUE(isImportSource(QStringLiteral("x.XLSX")));
    EXPECT_TRUE(isImportSource(QStringLiteral("x.accdb")));
    EXPECT_FALSE(isImportSource(QStringLiteral("x.txt")));
}

TEST(MasterLayout, TypedTextIsCutOnACharacterAndUnmappableRefused) {
    EXPECT_EQ(cellText(QStringLiteral("あいうえお"), 8), QStringLiteral("あいうえ"));
    // 1 + 2 bytes fit in 4, but the next two-byte character would make 5, so it is cut before it.
    EXPECT_EQ(cellText(QStringLiteral("aあい"), 4), QStringLiteral("aあ"));
    EXPECT_FALSE(cellText(QStringLiteral("a\U0001F600"), 8));
}

// New records on an empty master: the byte layout of a record and the pending-row rules.
class NewMaster : public ::testing::Test {
protected:
    TMasterLayout layout = layoutOf(QStringLiteral("8,20"));
    // An empty path opens a store with no master file, so every record is a new one.
    std::unique_ptr<MasterStore> store = MasterStore::open(QString(), layout.recordLength(), QDir::tempPath(), nullptr);
    MasterPage page{layout};
    void SetUp() override { ASSERT_TRUE(store && page.show(*store)); }
    QByteArray all() const {
        QByteArray out;
        store->streamTo([&](QByteArrayView b) { out += b; return platform::FileError{}; });
        return out;
    }
};

TEST_F(NewMaster, RecordBytes) {
    page.type(0, 0, QStringLiteral("A1"));
    page.type(0, 1, QStringLiteral("ﾃｽﾄ"));
    ASSERT_TRUE(page.writeBack(*store));
    // The key is padded to 8 bytes and the field to 20: the three characters take 3 bytes,
    // followed by 17 spaces.
    EXPECT_EQ(all(), QByteArray("A1      \xC3\xBD\xC4" + QByteArray(17, ' ') + "\r\n"));
    EXPECT_EQ(page.DLineCnt, 1);
}

TEST_F(NewMaster, IncompletePendingRowIsNamedAndNothingWritten) {
    page.type(0, 1, QStringLiteral("x"));
    // The row's missing key is named before its reference data, and nothing reaches the store
    // while either is missing.
    EXPECT_EQ(page.pendingError(), QStringLiteral("No1の参照キーを入力してください。"));
    page.type(0, 0, QStringLiteral("k"));
    page.type(0, 1, QString());
    EXPECT_EQ(page.pendingError(), QStringLiteral("No1の参照データ１を入力してください。"));
    EXPECT_EQ(store->count(), 0);
}

TEST_F(NewMaster, EnterTakesARowWithOnlyItsKey) {
    page.type(0, 0, QStringLiteral("K"));
    page.takeAsRecord(0);
    ASSERT_TRUE(page.writeBack(*store));
    // A taken row holding only a key is padded over both fields: 1 + 27 bytes = 8 + 20.
    EXPECT_EQ(all(), QByteArray("K") + QByteArray(27, ' ') + "\r\n");
}

} // namespace
