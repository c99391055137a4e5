// The handshake between two processes: this test plays the manager and runs the minimal add-in.
#include "handshakefixture.h"
#include "secondprocess.h"

#include <functional>

namespace {

// Starts the built minimal add-in as a separate process with the program name and the action as
// arguments, and returns its exit code and captured output.
SecondRun runAddin(const QString &program, const QString &action) {
    return runSecondProcess(QStringLiteral(ZEL_TEST_ADDIN), {program, action});
}

class HandshakeProcess : public HandshakeFixture {};

// A count of 0 with no strings is a new job, so saving must raise Result to 1 and SetCount to 1
// and leave a full-length Para0 ending in bp0, plus a Para1.
TEST_F(HandshakeProcess, ANewJobIsSavedWithAFullSet) {
    managerWrites(u"入荷"_qs, 0, {});
    const SecondRun run = runAddin(u"DataMatch1300"_qs, u"save"_qs);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, u"caption: 入荷 照合プログラム設定 (VAZ-1300)\n"_qs);
    EXPECT_EQ(integer(u"Result"_qs).value, 1);
    EXPECT_EQ(integer(u"SetCount"_qs).value, 1);
    const QString para0 = string(u"Para0"_qs).value;
    EXPECT_EQ(para0.size(), handshake::kPara0Length);
    EXPECT_TRUE(para0.endsWith(u"bp0"_qs));
    EXPECT_EQ(string(u"Para1"_qs).presence, SettingsStore::Presence::Present);
}

TEST_F(HandshakeProcess, AwkwardStringsSurviveTheStoreBothWays) {
    // Each of these could be mistaken by an INI reader: a leading "@", commas, edge spaces, quotes,
    // a backslash, and a full-width last character.
    const QList<QString> strings = {para0("bp1", u"@Variant(1), a"_qs), u" @x, y ,z 業"_qs,
                                    u"\"q\" \\ ; # = "_qs, u",,"_qs};
    // Count 3 goes with four strings, Para0 to Para3; Para0 is an older bp1 string whose fields
    // start with an at sign and hold a comma.
    managerWrites(u"J"_qs, 3, strings);
    const SecondRun run = runAddin(u"DataMatch1300"_qs, u"save"_qs);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(integer(u"Result"_qs).value, 1);
    EXPECT_EQ(integer(u"SetCount"_qs).value, 3);
    // Saved marked with the identifier the program writes, everything else unchanged.
    EXPECT_EQ(string(u"Para0"_qs).value, para0("bp0", u"@Variant(1), a"_qs));
    for (int i = 1; i < strings.size(); ++i)
        EXPECT_EQ(string(handshake::paraName(i)).value, strings[i]) << i;
}

TEST_F(HandshakeProcess, AnUnusableKeyEndsTheProgramWithoutWriting) {
    struct Case { const char *what; std::function<void()> setup; QString err; };
    const Case cases[] = {
        {"foreign identifier", [] { managerWrites(u"J"_qs, 1, {para0("mb0"), u""_qs}); },
         u"設定エラー: データ識別子が違います\n設定エラー: 設定データが異常です\n"_qs},
        {"count of another type",
         [] { managerWrites(u"J"_qs, 1, {para0("bp0"), u""_qs});
              // The trailing blank makes the count a string, which the add-in cannot read as an
              // integer.
              SettingsStore(HandshakeKey::path()).writeString(u"SetCount"_qs, u"1 "_qs); },
         u"設定エラー: 設定データ数を取得できません\n"_qs},
    };
    for (const Case &c : cases) {
        // Each case gets an empty settings folder, so values left by the previous case cannot
        // satisfy it.
        freshKey();
        c.setup();
        const SecondRun run = runAddin(u"DataMatch1300"_qs, u"save"_qs);
        // A refused key ends the process with exit code 1 and the notices on stderr, and Result
        // stays 0.
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
        EXPECT_EQ(integer(u"Result"_qs).value, 0) << c.what;
    }
}

TEST_F(HandshakeProcess, CancellingWritesNothing) {
    managerWrites(u"J"_qs, 1, {para0("PA0"), u"B"_qs});
    const SecondRun run = runAddin(u"PickCheck1300"_qs, u"cancel"_qs);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Cancelling exits with code 0 yet leaves Result at the manager's 0.
    EXPECT_EQ(integer(u"Result"_qs).value, 0);
}

} // namespace
