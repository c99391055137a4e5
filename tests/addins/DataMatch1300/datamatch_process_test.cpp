// The handshake in two processes: this test writes the strings as the manager would, the
// program's window loads them and saves them, and what comes back is compared byte for byte.
#include "golden.h"

#include "tests/addins/common/handshakefixture.h"
#include "tests/addins/common/secondprocess.h"

namespace {

SecondRun runWindow() {
    return runSecondProcess(QStringLiteral(ZEL_TEST_DATAMATCH), {});
}

class DataMatchProcess : public HandshakeFixture {};

TEST_F(DataMatchProcess, LoadedSettingsAreSavedBackByteForByte) {
    struct Case {
        const char *what;
        int setCount;
        QStringList given;
        QStringList expected;
    };
    // "bp1" is accepted on loading; the program always writes "bp0".
    QStringList full = golden::full(u"bp1"_qs);
    QStringList fullSaved = golden::full(u"bp0"_qs);
    const Case cases[] = {
        {"four records, a foreign identifier", 3, full, fullSaved},
        {"no items, saving off", 1, golden::bare(), golden::bare()},
    };
    for (const Case &c : cases) {
        freshKey();
        managerWrites(u"入荷"_qs, c.setCount, c.given);
        const SecondRun run = runWindow();
        ASSERT_EQ(run.exitCode, 0) << c.what << run.err.toStdString();
        EXPECT_EQ(integer(u"Result"_qs).value, 1) << c.what;
        EXPECT_EQ(integer(u"SetCount"_qs).value, c.setCount) << c.what;
        for (int i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(*sjis::encode(string(handshake::paraName(i)).value), *sjis::encode(c.expected[i]))
                << c.what << " Para" << i;
    }
}

TEST_F(DataMatchProcess, SettingsThatFailTheChecksAreNotSaved) {
    QStringList given = golden::full(u"bp0"_qs);
    given[0].replace(21, 5, golden::sp(10));   // no source name
    managerWrites(u"入荷"_qs, 3, given);
    const SecondRun run = runWindow();
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(u"入力エラー: 項目名を入力してください。\n"_qs)) << run.err.toStdString();
    EXPECT_EQ(integer(u"Result"_qs).value, 0);
}

} // namespace
