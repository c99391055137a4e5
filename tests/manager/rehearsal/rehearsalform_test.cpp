/*
 * Tests drive a rehearsal form through its keyboard input and check its screen, message label, log
 * list and the data file it writes. The fixture builds a job set with one job, fixes the clock and
 * points the master and data folders at a temporary folder, then shows a form built over the
 * document. Tests type into the input line, press Return or F2, and check the screen lines,
 * message text, which buttons are enabled and what reached the disk. Each widget is found by its
 * object name, so these names must match the ones the form sets.
 */
#include "manager/rehearsal/rehearsalform.h"

#include "common/ui/filedialogs.h"
#include "common/ui/gamenpanel.h"
#include "manager/rehearsal/screentext.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Job 1 reads a JAN code or takes it from the keys, then a quantity, into D.DAT.
TJobSet janJob() {
    // The job set comes from newJobSet and its first job is edited in place, so the menu offers
    // exactly one job, numbered 1.
    TJobSet set = newJobSet();
    TGyData &job = set.GyData[0];
    job.GyName = QStringLiteral("入荷");
    job.FName = QStringLiteral("D.DAT");
    job.DaCount = 2;
    InitKoData(job.DaKoDa[0], QStringLiteral("JAN"), 'A');
    job.DaKoDa[0].KDInpMode = 3;
    job.DaKoDa[0].KBar = QStringLiteral("AK");
    job.DaKoDa[0].KDLen = 13;
    job.DaKoDa[0].KDMax = QStringLiteral("13");
    job.DaKoDa[0].KBMax = 20;
    InitKoData(job.DaKoDa[1], QStringLiteral("数量"), 'a');
    job.DaKoDa[1].KDLen = 3;
    job.DaKoDa[1].KDMax = QStringLiteral("999");
    return set;
}

class RehearsalForm : public ::testing::Test {
protected:
    RehearsalForm() {
        rehearsal::TEnvironment env;
        // A fixed clock keeps anything the form stamps with the time the same on every run.
        env.now = [] { return QDateTime(QDate(2026, 12, 13), QTime(8, 0)); };
        env.masterFolder = dir.path();
        env.dataFolder = dir.path();
        // The document holds the job before the form is built, so the form opens on the job menu.
        document.replace(janJob(), QString());
        form.emplace(document, env);
        form->show();
    }
    QLineEdit *input() { return form->findChild<QLineEdit *>(QStringLiteral("InputSE")); }
    QString message() { return form->findChild<QLabel *>(QStringLiteral("MsgLabel"))->text(); }
    // screenLines turns the panel's screen into one string per line, so a test can index lines
    // such as 0 for the title.
    QStringList screen() { return rehearsal::screenLines(form->findChild<GamenPanel *>(QStringLiteral("Gamen"))->screen()); }
    void typeAndEnter(const QString &text) {
        QTest::keyClicks(input(), text);
        QTest::keyClick(input(), Qt::Key_Return);
    }

    QTemporaryDir dir;
    JobSetDocument document;
    // Held in an optional so it can be built in the constructor body once the environment is
    // ready. Declared last, it is destroyed before the document and the folder it uses.
    std::optional<TRehearsalForm> form;
};

} // namespace

TEST_F(RehearsalForm, FromTheMenuThroughAnEntryByKeyboard) {
    EXPECT_EQ(screen()[0].trimmed(), QStringLiteral("業務メニュー"));
    typeAndEnter(QStringLiteral("1"));
    EXPECT_TRUE(screen()[0].startsWith(QStringLiteral("入荷>入力")));
    EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("BarCB"))->count(), 2);

    // A read with a wrong check digit, by F2: refused, named, and the text stays to be corrected.
    QTest::keyClicks(input(), QStringLiteral("4901234567890"));
    QTest::keyClick(input(), Qt::Key_F2);
    EXPECT_TRUE(message().startsWith(QStringLiteral("NG ﾁｪｯｸﾃﾞｼﾞｯﾄ: "))) << message().toStdString();
    EXPECT_EQ(input()->text(), QStringLiteral("4901234567890"));

    // The refused text stays in the input line, so it must be cleared before the right code is
    // typed.
    input()->clear();
    QTest::keyClicks(input(), QStringLiteral("4901234567894"));
    QTest::keyClick(input(), Qt::Key_F2);
    EXPECT_EQ(message(), QStringLiteral("OK"));
    EXPECT_FALSE(form->findChild<QPushButton *>(QStringLiteral("ScanBtn"))->isEnabled());
    // What is typed shows on the item's line as it is typed.
    QTest::keyClicks(input(), QStringLiteral("12"));
    EXPECT_EQ(screen()[4].trimmed(), QStringLiteral("１２"));
    QTest::keyClick(input(), Qt::Key_Return);
    EXPECT_TRUE(message().contains(QStringLiteral("を保存しました"))) << message().toStdString();
    QFile data(QDir(dir.path()).filePath(QStringLiteral("D.DAT")));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    // The record is the 13-character code followed by the quantity "12" padded to its length of 3,
    // giving 16 characters, then CR LF.
    EXPECT_EQ(data.readAll(), "490123456789412 \r\n");
}

TEST_F(RehearsalForm, TheScreenShowsTheRefusalAndTheLogTheRecordsFields) {
    typeAndEnter(QStringLiteral("1"));
    QTest::keyClicks(input(), QStringLiteral("4901234567890"));
    QTest::keyClick(input(), Qt::Key_F2);
    // The text after the first ": " is the reason for the refusal, without the "NG" label.
    const QString refusal = message().section(QStringLiteral(": "), 1);
    const QString shown = screen()[kTermTextLines].trimmed();
    ASSERT_FALSE(shown.isEmpty());
    // startsWith allows the screen line to hold less of the reason than the message label does.
    EXPECT_TRUE(refusal.startsWith(shown)) << shown.toStdString() << " / " << message().toStdString();

    // The next input answers for itself: the refusal goes.
    input()->clear();
    typeAndEnter(QStringLiteral("4901234567894"));
    EXPECT_NE(screen()[kTermTextLines].trimmed(), shown);
    typeAndEnter(QStringLiteral("12"));
    const QListWidget *log = form->findChild<QListWidget *>(QStringLiteral("LogList"));
    // Fields in the log line are separated by "|", and the quantity keeps its padding, so "12 "
    // has a trailing space.
    EXPECT_TRUE(log->item(log->count() - 1)->text().contains(QStringLiteral("|4901234567894|12 |")))
        << log->item(log->count() - 1)->text().toStdString();
}

TEST_F(RehearsalForm, TheDataFolderIsChosenOnTheMenuOnly) {
    ScopedRecordingFileDialogs dialogs;
    QTemporaryDir other;
    // The recorder answers the next folder dialog with the other folder's path, so no real dialog
    // opens.
    dialogs.recorder.answers = {other.path()};
    auto *folderBtn = form->findChild<QPushButton *>(QStringLiteral("FolderBtn"));
    folderBtn->click();
    EXPECT_EQ(form->dataFolder(), other.path());
    typeAndEnter(QStringLiteral("1"));
    // The data folder cannot change while a job is running.
    EXPECT_FALSE(folderBtn->isEnabled());
    typeAndEnter(QStringLiteral("4901234567894"));
    typeAndEnter(QStringLiteral("3"));
    EXPECT_TRUE(QFile::exists(QDir(other.path()).filePath(QStringLiteral("D.DAT"))));
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("D.DAT"))));
    form->findChild<QPushButton *>(QStringLiteral("MenuBtn"))->click();
    EXPECT_TRUE(folderBtn->isEnabled());
    typeAndEnter(QStringLiteral("7"));
    // With one job, 7 is out of range, and the message gives the valid range 1～1.
    EXPECT_EQ(message(), QStringLiteral("業務番号は 1～1 です。"));
}

// The test views the editor's document: a change of the job running starts it again as it is
// now; jobs added, removed or moved send it back to the menu, whose numbers changed.
TEST_F(RehearsalForm, RunsTheJobAsTheDocumentHasItNow) {
    typeAndEnter(QStringLiteral("1"));
    TGyData renamed = document.set().GyData[0];
    renamed.GyName = QStringLiteral("出荷");
    document.replaceJob(0, renamed);
    EXPECT_TRUE(screen()[0].startsWith(QStringLiteral("出荷>入力"))) << screen()[0].toStdString();
    EXPECT_TRUE(form->findChild<QPushButton *>(QStringLiteral("MenuBtn"))->isEnabled());

    document.addJob(TAddGyDat());
    EXPECT_EQ(screen()[0].trimmed(), QStringLiteral("業務メニュー"));
    typeAndEnter(QStringLiteral("3"));
    // With a second job added, the range is 1～2, so 3 is refused.
    EXPECT_EQ(message(), QStringLiteral("業務番号は 1～2 です。"));
}
