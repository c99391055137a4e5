/*
 * Checks the rule functions behind the editor dialogs without building any widgets. It covers
 * which names a transfer or save file field accepts, when an add-in program name is usable, how a
 * job's send-data columns and record length come out, and which keys a Bluetooth address field
 * takes. Each test compares fixed inputs against literal expected values, and SCOPED_TRACE names
 * the failing case.
 */
#include "manager/editor/dialogrules.h"

#include <gtest/gtest.h>

namespace {

using namespace dialogrules;

TEST(AddJobFileNames, TransferAndSaveNamesHaveTheirOwnRefusals) {
    struct Case {
        const char *name;
        bool transfer, save;
    };
    // Transfer and save rules differ: PRG.PD4 and A.FN3 pass as transfer names but not as save
    // names. ZELPK130.PD4 is refused by both in either case, and an eight-letter base name passes
    // where a nine-letter one does not.
    const Case cases[] = {
        {"ZELPK130.PD4", false, false}, {"zelpk130.pd4", false, false}, {"DATA.WAV", true, true},
        {"DATA.BMP", true, true},       {"PRG.PD4", true, false},       {"A.FN3", true, false},
        {"A.FLD", false, false},        {"A.tmp", false, false},        {"ABCDEFGH.TXT", true, true},
        {"ABCDEFGHI.TXT", false, false}, {"ﾃﾞｰﾀ.DAT", false, false},   {"A B", false, false},
        {"", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(transferFileName(QString::fromUtf8(c.name)).has_value(), c.transfer);
        EXPECT_EQ(saveFileName(QString::fromUtf8(c.name)).has_value(), c.save);
    }
    // An accepted save name comes back upper-cased, with '#' kept as it is.
    EXPECT_EQ(saveFileName(QStringLiteral("data#.dat")), QStringLiteral("DATA#.DAT"));
}

TEST(AddJobProgramName, NeedsFiveBytesAndPd4) {
    EXPECT_TRUE(programNameUsable(QStringLiteral("A.PD4")));
    EXPECT_FALSE(programNameUsable(QStringLiteral(".PD4")));
    EXPECT_FALSE(programNameUsable(QStringLiteral("ABC.PD3")));
}

// TStamp 3 adds date and time columns, TSLoc 1 puts them after the data items, and AddIDChk puts
// the four-wide HtNo first, so the widths are 4 + 13 + 8 + 10 + 8 = 43.
TEST(SendDataLayout, StampAtTheEndWithTerminalNumberAndTwoDataItems) {
    TGyData job;
    TAddGyDat t;
    t.TStamp = 3;
    t.TSLoc = 1;
    t.AddIDChk = true;
    InitGyData(job, t);
    job.DaCount = 2;
    InitKoData(job.DaKoDa[0], QStringLiteral("商品"), 'A');
    job.DaKoDa[0].KDLen = 13;
    InitKoData(job.DaKoDa[1], QStringLiteral("数量"), 'a');
    GetTermFld(job);
    const QList<SendDataColumn> columns = sendDataColumns(job);
    const QList<SendDataColumn> expected = {
        {QStringLiteral("HtNo"), 4, 40},
        {QStringLiteral("商品"), 13, 120},
        {QStringLiteral("数量"), 8, 120},
        {QStringLiteral("日付(YYYY/MM/DD)"), 10, 120},
        {QStringLiteral("時刻(HH:MM:SS)"), 8, 120},
    };
    EXPECT_EQ(columns, expected);
    EXPECT_EQ(job.TermFileFld.Count, 5);
    EXPECT_EQ(recordLength(columns), 43);
}

// TStamp 2 gives only the time column, and TSLoc 0 puts it before the data items. Two columns in
// all shows that no HtNo column is added here.
TEST(SendDataLayout, LeadingTimeStamp) {
    TGyData job;
    TAddGyDat t;
    t.TStamp = 2;
    t.TSLoc = 0;
    InitGyData(job, t);
    GetTermFld(job);
    const QList<SendDataColumn> columns = sendDataColumns(job);
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[0].name, QStringLiteral("時刻(HH:MM:SS)"));
    EXPECT_EQ(columns[1].name, QStringLiteral("新しいデータ項目"));
}

// Hex digits come back upper-cased, and any other character maps to a null QChar, which the field
// treats as a refusal.
TEST(BluetoothAddress, TakesHexadecimalDigitsUpperCased) {
    EXPECT_EQ(btAdrKey(u'a'), QChar(u'A'));
    EXPECT_EQ(btAdrKey(u'9'), QChar(u'9'));
    EXPECT_EQ(btAdrKey(u'F'), QChar(u'F'));
    EXPECT_TRUE(btAdrKey(u'g').isNull());
    EXPECT_TRUE(btAdrKey(u'-').isNull());
}

} // namespace
