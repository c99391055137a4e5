/*
 * Opens the real DateCheck1300 window on in-memory handshake keys and checks what it shows, saves
 * and tells. Each test builds a key holding job J and opens the form through an opener function
 * and a temporary program folder. SetUp first writes a two-line AI table into that folder. Tests
 * then click tree nodes by their text, while ScopedRecordingMessages records each message instead
 * of showing it. ReadOnlyKey shares the same values but refuses every write, which leads the save
 * into its failure path.
 */
#include "datecheckgolden.h"

#include "addins/DateCheck1300/datecheckform.h"
#include "common/addin/memoryhandshakekey.h"
#include "common/ui/messages.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace datecheck;

namespace {

// The key as the memory holds it, but every write fails.
class ReadOnlyKey final : public HandshakeKey {
public:
    // Wraps a MemoryHandshakeKey over the shared values, so reads see exactly what the job holds.
    explicit ReadOnlyKey(std::shared_ptr<MemoryHandshakeKey::Values> values) : key_(std::move(values)) {}
    bool isOpen() const override { return true; }
    SettingsStore::Stored<QString> stringValue(const QString &n) const override { return key_.stringValue(n); }
    SettingsStore::Stored<qint32> integerValue(const QString &n) const override { return key_.integerValue(n); }
    // Writes report failure and change nothing.
    bool writeString(const QString &, const QString &) override { return false; }
    bool writeInteger(const QString &, qint32) override { return false; }

private:
    MemoryHandshakeKey key_;
};

class DateCheckForm : public testing::Test {
protected:
    void SetUp() override {
        QFile table(QDir(folder.path()).filePath(u"AiCode.Tbl"_qs));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        // Lines end in CRLF; the table holds the codes 01 and 17.
        table.write("01  F14\r\n17  F06\r\n");
    }
    std::unique_ptr<TDateCheckMainForm> open(HandshakeKeyOpener opener, const QString &programFolder) {
        auto form = std::make_unique<TDateCheckMainForm>(std::move(opener), programFolder);
        // The result of start is ignored, so a test of a refused or defaulted load still gets the
        // form.
        form->start();
        return form;
    }
    static void click(TDateCheckMainForm &form, const QString &node) {
        // value(0) gives a null item instead of failing when no node has that text.
        form.TreeView1Click(form.tree()->findItems(node, Qt::MatchExactly).value(0));
    }

    ScopedRecordingMessages messages;
    QTemporaryDir folder;
};

TEST_F(DateCheckForm, ASaveThatFailsIsToldAndTheWindowStays) {
    const auto values = MemoryHandshakeKey::job(u"J"_qs, 1, {goldenPara0()});
    // The opener captures the shared values, so each key it returns reads the same job.
    const auto form = open([values] { return std::unique_ptr<HandshakeKey>(new ReadOnlyKey(values)); }, folder.path());
    click(*form, u"確定"_qs);
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, u"設定エラー"_qs);
    EXPECT_EQ(messages.recorder.shown[0].text, u"設定データの一時保存ができません"_qs);
    // The failed write is told, and the dialog is not accepted, so the window stays.
    EXPECT_NE(form->result(), QDialog::Accepted);
}

TEST_F(DateCheckForm, ASavedJobWritesAnEmptyPara1) {
    const auto values = MemoryHandshakeKey::job(u"J"_qs, 1, {goldenPara0()});
    const auto form = open(MemoryHandshakeKey::opener(values), folder.path());
    EXPECT_EQ(form->windowTitle(), u"J 設定 (VAZ-1300)"_qs);
    click(*form, u"確定"_qs);
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // A successful save sets Result to 1 and writes Para0 back with exactly the golden bytes.
    EXPECT_EQ(values->value(u"Result"_qs).toInt(), 1);
    EXPECT_EQ(sjis::encode(values->value(u"Para0"_qs).toString()), goldenPara0());
    EXPECT_EQ(values->value(u"Para1"_qs).toString(), QString());
}

// A date type leaves the digits, the barcode and the master file as they were.
TEST_F(DateCheckForm, ADateTypeChangesNothingOnTheDataClassPage) {
    QByteArray para0 = goldenPara0();
    // Byte 42 is the type, at index 41; the golden holds A there.
    para0[42 - 1] = 'W';
    const auto values = MemoryHandshakeKey::job(u"J"_qs, 1, {para0});
    const auto form = open(MemoryHandshakeKey::opener(values), folder.path());
    EXPECT_FALSE(form->findChild<QWidget *>(u"DKBarChk"_qs)->isHidden());
    EXPECT_TRUE(form->findChild<QWidget *>(u"DKMaxNE"_qs)->isEnabled());
    click(*form, u"確定"_qs);
    EXPECT_EQ(sjis::encode(values->value(u"Para0"_qs).toString()), para0);
}

// A new job opens with the defaults although an earlier run left a string of this program.
TEST_F(DateCheckForm, ANewJobReadsNoLeftoverString) {
    const auto values = MemoryHandshakeKey::job(u"J"_qs, 0, {goldenPara0()});
    const auto form = open(MemoryHandshakeKey::opener(values), folder.path());
    EXPECT_EQ(form->settings(), defaults());
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
}

TEST_F(DateCheckForm, AValueOfTheWrongTypeIsToldAndTheDefaultsOpen) {
    const auto values = MemoryHandshakeKey::job(u"J"_qs, 1, {goldenPara0()});
    // SetCount stored as a string instead of an integer makes the count unreadable. The window
    // title is the caption, and the defaults open.
    values->insert(u"SetCount"_qs, u"1"_qs);
    const auto form = open(MemoryHandshakeKey::opener(values), folder.path());
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, u"J 設定 (VAZ-1300)"_qs);
    EXPECT_EQ(messages.recorder.shown[0].text, u"設定データ数を取得できません"_qs);
    EXPECT_EQ(form->settings(), defaults());
}

// Without the table every "A" field reads 0, and the user is told once.
TEST_F(DateCheckForm, AMissingAiTableIsToldOnTheSavePage) {
    const auto values = MemoryHandshakeKey::job(u"J"_qs, 1, {goldenPara0()});
    QTemporaryDir empty;
    // This folder has no AiCode.Tbl.
    const auto form = open(MemoryHandshakeKey::opener(values), empty.path());
    click(*form, u"データ保存"_qs);
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, u"AIファイルエラー"_qs);
    EXPECT_EQ(messages.recorder.shown[0].text, u"AIコードファイルがありません"_qs);
    EXPECT_EQ(messages.recorder.shown[0].icon, MsgIcon::Stop);
    // Row 2 is A17 with 06 in the golden, but without a table its length reads 0. Row 3 is K,
    // which keeps the data class's 10 digits.
    EXPECT_EQ(form->findChild<QLabel *>(u"F2LenLB"_qs)->text(), u"0"_qs);
    EXPECT_EQ(form->findChild<QLabel *>(u"F3LenLB"_qs)->text(), u"10"_qs);
}

} // namespace
