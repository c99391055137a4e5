// The manager's side against the real DateCheck1300 window in a second process.
#include "datecheckgolden.h"

#include "manager/editor/addinhandshake.h"
#include "tests/addins/common/handshakefixture.h"
#include "tests/addins/common/secondprocess.h"

namespace {

SecondRun runDriver() {
    return runSecondProcess(QStringLiteral(ZEL_DATECHECK_DRIVER), {QStringLiteral(ZEL_PROGRAM_RESOURCES)});
}

class DateCheckProcess : public HandshakeFixture {
protected:
    AddInHandshake manager{storeHandshakeKey(), AddInCaller::Editor, addinprograms::dateCheck().dataId};
};

// The shipped AI table gives "17" 6 bytes and "01" 14, as the golden job has them.
TEST_F(DateCheckProcess, TheGoldenJobComesBackByteForByte) {
    AddInParams job;
    job.count = 1;
    job.data[0] = goldenPara0();
    ASSERT_TRUE(manager.writeBeforeStart(u"賞味期限"_qs, job));
    const SecondRun run = runDriver();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(integer(u"Result"_qs).value, 1);
    EXPECT_EQ(sjis::encode(string(u"Para0"_qs).value), goldenPara0());
    EXPECT_EQ(string(u"Para1"_qs).value, QString());
    const auto taken = manager.readAfterEnd().params;
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->count, 1);
    EXPECT_EQ(taken->data[0], goldenPara0());
}

} // namespace
