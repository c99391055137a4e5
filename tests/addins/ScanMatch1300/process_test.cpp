// The manager's side of a run of the real window in a second process: a hand-built set goes in,
// the user saves without an edit, and exactly the same bytes come back.
#include "goldenpara.h"
#include "tests/addins/common/handshakefixture.h"

#include <QProcess>

namespace {

struct DriverRun {
    int exitCode = -1;
    QString err;
};

DriverRun runDriver() {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"ZEL_AUTO_ANSWER"_qs, u"1"_qs);
    env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZEL_SCANMATCH_DRIVER), {});
    EXPECT_TRUE(p.waitForFinished(60000));
    // Only the messages the user was shown; the platform's own notes are left out.
    QStringList shown;
    for (const QString &line : QString::fromUtf8(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(u"QStandardPaths"_qs))
            shown << line + u'\n';
    return {p.exitCode(), shown.join(QString())};
}

class ScanMatchProcess : public HandshakeFixture {};

TEST_F(ScanMatchProcess, AHandBuiltSetIsSavedBackByteForByte) {
    managerWrites(u"入荷照合"_qs, golden::kSetCount, golden::decoded(golden::strings()).mid(0, golden::kSetCount + 1));
    const DriverRun run = runDriver();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(integer(u"Result"_qs).value, 1);
    EXPECT_EQ(integer(u"SetCount"_qs).value, golden::kSetCount);
    for (int i = 0; i < 6; ++i) {
        const auto stored = string(handshake::paraName(i));
        ASSERT_EQ(stored.presence, SettingsStore::Presence::Present) << i;
        EXPECT_EQ(*sjis::encode(stored.value), golden::strings()[i]) << "Para" << i;
    }
}

TEST_F(ScanMatchProcess, AnotherProgramsIdentifierEndsItWithoutWriting) {
    QList<QString> strings = golden::decoded(golden::strings()).mid(0, 2);
    strings[0].chop(3);
    strings[0] += u"bp0"_qs;
    managerWrites(u"J"_qs, 1, strings);
    const DriverRun run = runDriver();
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.err, u"設定エラー: データ識別子が違います\n設定エラー: 設定データが異常です\n"_qs);
    EXPECT_EQ(integer(u"Result"_qs).value, 0);
}

TEST_F(ScanMatchProcess, ACountOfSixIsRefused) {
    managerWrites(u"J"_qs, 6, golden::decoded(golden::strings()));
    const DriverRun run = runDriver();
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.err, u"設定エラー: 設定データが異常です\n"_qs);
}

TEST_F(ScanMatchProcess, AFailingCheckKeepsTheWindowAndWritesNothing) {
    managerWrites(u"J"_qs, 0, {});
    const DriverRun run = runDriver();
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, u"入力エラー: 項目名を入力してください。\n"_qs);
    EXPECT_EQ(integer(u"Result"_qs).value, 0);
    EXPECT_EQ(integer(u"SetCount"_qs).value, 0);
}

} // namespace
