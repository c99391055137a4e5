// The manager's side against the real KanbanCheck1300 window in a second process: what the
// manager hands over comes back byte for byte, and the manager takes the save.
#include "kanbangolden.h"

#include "manager/editor/addinhandshake.h"
#include "tests/addins/common/handshakefixture.h"
#include "tests/addins/common/secondprocess.h"

namespace {

SecondRun runDriver(const QString &action) {
    return runSecondProcess(QStringLiteral(ZEL_KANBAN_DRIVER), {action});
}

class KanbanProcess : public HandshakeFixture {
protected:
    AddInHandshake manager{storeHandshakeKey(), AddInCaller::Editor, addinprograms::kanbanCheck().dataId};
};

TEST_F(KanbanProcess, TheGoldenJobComesBackByteForByte) {
    AddInParams job;
    job.count = 1;
    job.data[0] = goldenPara0();
    ASSERT_TRUE(manager.writeBeforeStart(u"部品納入"_qs, job));
    const SecondRun run = runDriver(u"save"_qs);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(integer(u"Result"_qs).value, 1);
    EXPECT_EQ(sjis::encode(string(u"Para0"_qs).value), goldenPara0());
    const auto taken = manager.readAfterEnd().params;
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->count, 1);
    EXPECT_EQ(taken->data[0], goldenPara0());
    EXPECT_EQ(taken->data[1], QByteArray());
}

// A new job has no Para1 in the key: the empty Para1 written with the count of 1 is what lets
// the manager take the save at all.
TEST_F(KanbanProcess, TheManagerTakesTheSaveOfANewJob) {
    ASSERT_TRUE(manager.writeBeforeStart(u"新規"_qs, AddInParams{}));
    ASSERT_EQ(string(u"Para1"_qs).presence, SettingsStore::Presence::Absent);
    const SecondRun run = runDriver(u"new"_qs);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(string(u"Para1"_qs).value, QString());
    const auto taken = manager.readAfterEnd().params;
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->count, 1);
    EXPECT_EQ(taken->data[0].size(), 468);
    EXPECT_EQ(taken->data[0].mid(210, 20), "K" + spaces(19));
}

TEST_F(KanbanProcess, ANewJobIsNotSavedWithoutItsPartNumberBarcode) {
    ASSERT_TRUE(manager.writeBeforeStart(u"新規"_qs, AddInParams{}));
    const SecondRun run = runDriver(u"save"_qs);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.endsWith(u"入力エラー: 読取バーコードを設定してください。\n"_qs)) << run.err.toStdString();
    EXPECT_FALSE(manager.readAfterEnd().params.has_value());
}

} // namespace
