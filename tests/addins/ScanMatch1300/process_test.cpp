// The manager's side of a run of the real window in a second process: a hand-built set goes in,
// the user saves without an edit, and exactly the same bytes come back.
#include "goldenpara.h"
#include "tests/addins/common/handshakefixture.h"
#include "tests/addins/common/secondprocess.h"

namespace {

// Runs the save driver as a second process; its exit code is 0 when it saved, 1 when the load was
// refused and 2 when the window stayed open.
SecondRun runDriver() {
    return runSecondProcess(QStringLiteral(ZEL_SCANMATCH_DRIVER), {});
}

class ScanMatchProcess : public HandshakeFixture {};

TEST_F(ScanMatchProcess, AHandBuiltSetIsSavedBackByteForByte) {
    managerWrites(u"入荷照合"_qs, golden::kSetCount, golden::decoded(golden::strings()).mid(0, golden::kSetCount + 1));
    const SecondRun run = runDriver();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(integer(u"Result"_qs).value, 1);
    EXPECT_EQ(integer(u"SetCount"_qs).value, golden::kSetCount);
    // All six slots are checked. Para5 is absent from the key before the run, yet it must come
    // back present and encode to the empty golden string.
    for (int i = 0; i < 6; ++i) {
        const auto stored = string(handshake::paraName(i));
        ASSERT_EQ(stored.presence, SettingsStore::Presence::Present) << i;
        EXPECT_EQ(*sjis::encode(stored.value), golden::strings()[i]) << "Para" << i;
    }
}

TEST_F(ScanMatchProcess, AnotherProgramsIdentifierEndsItWithoutWriting) {
    QList<QString> strings = golden::decoded(golden::strings()).mid(0, 2);
    // Drops the three-character data identifier at the end of Para0 and puts another program's
    // identifier in its place, so loading fails with two messages and nothing is written.
    strings[0].chop(3);
    strings[0] += u"bp0"_qs;
    managerWrites(u"J"_qs, 1, strings);
    const SecondRun run = runDriver();
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.err, u"設定エラー: データ識別子が違います\n設定エラー: 設定データが異常です\n"_qs);
    EXPECT_EQ(integer(u"Result"_qs).value, 0);
}

TEST_F(ScanMatchProcess, ACountOfSixIsRefused) {
    // A set count of 6 is refused on load, even though six valid strings are supplied.
    managerWrites(u"J"_qs, 6, golden::decoded(golden::strings()));
    const SecondRun run = runDriver();
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.err, u"設定エラー: 設定データが異常です\n"_qs);
}

TEST_F(ScanMatchProcess, AFailingCheckKeepsTheWindowAndWritesNothing) {
    // A key with SetCount 0 and no strings loads, but the first check fails; the window stays open
    // (exit 2), and Result and SetCount stay 0.
    managerWrites(u"J"_qs, 0, {});
    const SecondRun run = runDriver();
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, u"入力エラー: 項目名を入力してください。\n"_qs);
    EXPECT_EQ(integer(u"Result"_qs).value, 0);
    EXPECT_EQ(integer(u"SetCount"_qs).value, 0);
}

} // namespace
