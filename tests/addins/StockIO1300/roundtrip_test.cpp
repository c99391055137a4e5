// The round trip through two processes: this test writes the key as the manager does, and
// StockIO1300's window in a second process loads it and saves it as the user's "確定" does.
#include "golden.h"
#include "tests/addins/common/handshakefixture.h"
#include "tests/addins/common/secondprocess.h"

namespace {

SecondRun saveInSecondProcess() {
    return runSecondProcess(QStringLiteral(ZEL_TEST_SAVE), {u"StockIO1300"_qs});
}

class StockIORoundTrip : public HandshakeFixture {};

// The manager may have lowered the count to 1 when no Para2 was in its key; both come back as 2.
TEST_F(StockIORoundTrip, TheHandDrawnJobComesBackByteForByteWithACountOfTwo) {
    for (const int count : {2, 1}) {
        freshKey();
        managerWrites(u"出庫"_qs, count,
                      {sjis::decodeLenient(stockiogolden::para0()), sjis::decodeLenient(stockiogolden::para1())});
        const SecondRun run = saveInSecondProcess();
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString()) << count;
        EXPECT_EQ(integer(u"Result"_qs).value, 1) << count;
        EXPECT_EQ(integer(u"SetCount"_qs).value, 2) << count;
        EXPECT_EQ(storedPara(u"Para0"_qs), stockiogolden::para0()) << count;
        EXPECT_EQ(storedPara(u"Para1"_qs), stockiogolden::para1()) << count;
        EXPECT_EQ(storedPara(u"Para2"_qs), QByteArray()) << count;
    }
}

TEST_F(StockIORoundTrip, ANewJobIsNotSavedBeforeItsInformationFileIsNamed) {
    managerWrites(u"入庫"_qs, 0, {});
    const SecondRun run = saveInSecondProcess();
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, u"入力エラー: 情報ファイル名を入力してください。\n"_qs);
    EXPECT_EQ(integer(u"Result"_qs).value, 0);
}

} // namespace
