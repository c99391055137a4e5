// The round trip through two processes: this test writes the key as the manager does, and
// PickCheck1300's window in a second process loads it and saves it as the user's "確定" does.
#include "golden.h"
#include "tests/addins/common/handshakefixture.h"
#include "tests/addins/common/secondprocess.h"

namespace {

class PickCheckRoundTrip : public HandshakeFixture {};

TEST_F(PickCheckRoundTrip, TheHandDrawnJobComesBackByteForByte) {
    managerWrites(u"ピッキング"_qs, 1,
                  {sjis::decodeLenient(pickcheckgolden::para0()), sjis::decodeLenient(pickcheckgolden::para1())});
    const SecondRun run = runSecondProcess(QStringLiteral(ZEL_TEST_SAVE), {u"PickCheck1300"_qs});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    EXPECT_EQ(integer(u"Result"_qs).value, 1);
    EXPECT_EQ(integer(u"SetCount"_qs).value, 1);
    EXPECT_EQ(storedPara(u"Para0"_qs), pickcheckgolden::para0());
    EXPECT_EQ(storedPara(u"Para1"_qs), pickcheckgolden::para1());
}

} // namespace
