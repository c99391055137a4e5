/*
 * Drives TSetBarCodeForm, the barcode reading dialog, through its named controls, on a collecting
 * job whose group and data items all read barcodes. Each fixture test opens the dialog on a data
 * item, changes controls as a user would, and then checks one of two outcomes. Either EndBtn
 * writes the settings back into the job's item, or the recorder catches the first problem shown
 * while the item stays as stored. Messages are recorded with scripted answers, beeps are counted,
 * and an AiCode.Tbl written into the folder given to the dialog serves AI code lookups. The last
 * test runs the dialog from the editor and reads the saved file back through an external dump
 * program.
 */
#include "common/nedit.h"
#include "common/ui/messages.h"
#include "manager/editor/editwidgets.h"
#include "tests/manager/editor/beeps.h"
#include "manager/editor/setbarcode.h"
#include "manager/editor/setgyoumu.h"
#include "manager/jobfile/bnffile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

template <typename T>
T *control(const QObject &form, const QString &name) {
    // A missing control fails the expectation, but the caller still gets nullptr.
    T *found = form.findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// A collecting job with two group items and five data items, each reading barcodes ("A").
TGyData collectingJob() {
    TGyData job;
    InitGyData(job, TAddGyDat{});
    job.GrCount = 2;
    job.DaCount = 5;
    // All kMaxKo items are filled, not just the counted ones, so items past GrCount and DaCount
    // also carry names and barcode input.
    for (int k = 0; k < kMaxKo; ++k) {
        InitKoData(job.GrKoDa[k], QStringLiteral("G%1").arg(k), 'A');
        InitKoData(job.DaKoDa[k], QStringLiteral("D%1").arg(k), 'A');
        job.GrKoDa[k].KDInpMode = job.DaKoDa[k].KDInpMode = 2;
        job.GrKoDa[k].KBar = job.DaKoDa[k].KBar = QStringLiteral("A");
    }
    return job;
}

class BarCodeDialog : public testing::Test {
protected:
    // Opens the dialog on data item index of the job.
    TSetBarCodeForm &open(int index = 0) {
        // Any earlier dialog is destroyed first. The dialog writes into the fixture's job on
        // confirm, which is where item() reads the result back, and it reads AiCode.Tbl from dir.
        form = std::make_unique<TSetBarCodeForm>(barrules::BarPlace(job, false, index), dir.path());
        return *form;
    }
    template <typename T>
    T *ui(const char *name) const { return control<T>(*form, QString::fromLatin1(name)); }
    // The focus checks need an active window, because a widget in an inactive window never reports
    // focus.
    void showActive() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The bytes are written as given. The file closes when f goes out of scope, before the dialog
    // reads it.
    void table(const QByteArray &bytes) {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("AiCode.Tbl")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString lastMessage() const { return messages.recorder.shown.isEmpty() ? QString() : messages.recorder.shown.last().text; }
    const TKoData &item(int index = 0) const { return job.DaKoDa[index]; }

    QTemporaryDir dir;
    ScopedRecordingMessages messages;
    TGyData job = collectingJob();
    // Declared last so it is destroyed first, before the job it writes into and the recorders it
    // reports to.
    std::unique_ptr<TSetBarCodeForm> form;
};

} // namespace

TEST_F(BarCodeDialog, OpensOnTheItemsSettingsUnchanged) {
    TKoData &k = job.DaKoDa[0];
    k.KBar = QStringLiteral("AiMQ");
    k.KBItfDelCD = true;
    TSetBarCodeForm &f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("バーゴード読取設定"));
    EXPECT_TRUE(ui<QCheckBox>("JanChk")->isChecked());
    EXPECT_TRUE(ui<QCheckBox>("QrChk")->isChecked());
    EXPECT_FALSE(ui<QCheckBox>("BookChk")->isChecked());
    EXPECT_TRUE(ui<QGroupBox>("ItfCD")->isEnabled());
    EXPECT_TRUE(ui<QGroupBox>("Code39CD")->isEnabled());
    EXPECT_FALSE(ui<QGroupBox>("StfCD")->isEnabled());
    EXPECT_TRUE(ui<QCheckBox>("DelCDChk")->isEnabled());
    EXPECT_TRUE(ui<QCheckBox>("DelCDChk")->isChecked());
    EXPECT_FALSE(ui<QCheckBox>("UserBarChk")->isChecked());
    EXPECT_FALSE(ui<QLineEdit>("UserBarSE")->isEnabled());
    EXPECT_EQ(ui<TNEdit>("BarMaxNE")->text(), QStringLiteral("16"));
    EXPECT_FALSE(ui<QComboBox>("FK01CB")->isEnabled());
    // With item 0 being edited there are no earlier data items, so the list holds only the four
    // fixed entries and the two group items.
    EXPECT_EQ(ui<QComboBox>("CmpCB")->count(), 6);   // the fixed four and both group items
    EXPECT_FALSE(ui<QPushButton>("EndBtn")->isEnabled());
    EXPECT_FALSE(f.ChangeFlag());

    // Code39 to "あり" keeps the option; ITF off leaves only Code39 on "あり".
    ui<QGroupBox>("Code39CD")->findChildren<QRadioButton *>().at(1)->click();
    ui<QCheckBox>("ItfChk")->click();
    EXPECT_FALSE(ui<QGroupBox>("ItfCD")->isEnabled());
    EXPECT_TRUE(ui<QCheckBox>("DelCDChk")->isEnabled());
    EXPECT_TRUE(f.ChangeFlag());
    ui<QPushButton>("EndBtn")->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // KBar and the check digit flags are compared as whole written values.
    EXPECT_EQ(item().KBar, QStringLiteral("AmQ"));
    EXPECT_FALSE(item().KBItfDelCD);
    EXPECT_TRUE(item().KBC39DelCD);
}

TEST_F(BarCodeDialog, UserDefinedStandsAloneAndFiltersItsKeys) {
    Beeps beeps;
    open();
    ui<QCheckBox>("UserBarChk")->click();
    EXPECT_FALSE(ui<QCheckBox>("JanChk")->isEnabled());
    auto *userDef = ui<QLineEdit>("UserBarSE");
    EXPECT_TRUE(userDef->isEnabled());
    // Typed letters are uppercased. The leading ",", the doubled "," and "#" are each refused with
    // one beep, so ",a,,b#" ends as "A,B" with three beeps.
    QTest::keyClicks(userDef, QStringLiteral(",a,,b#"));
    EXPECT_EQ(userDef->text(), QStringLiteral("A,B"));
    EXPECT_EQ(beeps.count, 3);   // the first ",", the second ",", "#"
    userDef->insert(QStringLiteral("x y"));   // a paste with a blank is refused whole
    EXPECT_EQ(userDef->text(), QStringLiteral("A,B"));
    ui<QPushButton>("EndBtn")->click();
    // User-defined reading writes KBar as "u" and keeps the typed list in KBarUser.
    EXPECT_EQ(item().KBar, QStringLiteral("u"));
    EXPECT_EQ(item().KBarUser, QStringLiteral("A,B"));
}

TEST_F(BarCodeDialog, ConfirmShowsTheFirstProblemAndKeepsTheItem) {
    open();
    showActive();
    // Unchecking JAN leaves the dialog refusing on confirm. It names the missing barcode, returns
    // focus to JanChk and stays open, and the item keeps "A".
    ui<QCheckBox>("JanChk")->click();
    ui<QPushButton>("EndBtn")->click();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("入力エラー"));
    EXPECT_EQ(messages.recorder.shown[0].icon, MsgIcon::Warning);
    EXPECT_EQ(lastMessage(), QStringLiteral("読取バーコードを入力してください。"));
    EXPECT_TRUE(ui<QCheckBox>("JanChk")->hasFocus());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(item().KBar, QStringLiteral("A"));

    ui<QCheckBox>("JanChk")->click();
    auto *maxNE = ui<TNEdit>("BarMaxNE");
    maxNE->selectAll();
    QTest::keyClicks(maxNE, QStringLiteral("10"));
    auto *minNE = ui<TNEdit>("BarMinNE");
    minNE->selectAll();
    QTest::keyClicks(minNE, QStringLiteral("12"));
    ui<QPushButton>("EndBtn")->click();
    // A maximum of 10 below a minimum of 12 is refused, and the focus goes to the maximum.
    EXPECT_EQ(lastMessage(), QStringLiteral("読取最大/最小桁数を再入力してください。"));
    EXPECT_TRUE(maxNE->hasFocus());
    minNE->clear();
    // Typing 0 into the emptied minimum leaves it empty, so the next confirm reports the minimum
    // as missing instead of out of range.
    QTest::keyClick(minNE, Qt::Key_0);   // "0" left by typing empties the edit
    EXPECT_EQ(minNE->text(), QString());
    ui<QPushButton>("EndBtn")->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("読取最小桁数を入力してください。"));
    QTest::keyClicks(minNE, QStringLiteral("10"));
    ui<QPushButton>("EndBtn")->click();
    EXPECT_FALSE(form->isVisible());
    // Equal bounds of 10 and 10 are accepted and written.
    EXPECT_EQ(std::pair(item().KBMax, item().KBMin), std::pair(10, 10));
}

TEST_F(BarCodeDialog, PositionsStayWithinTheMaximumDigits) {
    Beeps beeps;
    open();
    ui<QCheckBox>("BarDatChk")->click();
    ui<QCheckBox>("FWDatChk")->click();
    // With a 16-digit maximum, typing "20" keeps "2" and beeps at the "0". "99" is kept, so there
    // is one beep per field and two in all.
    for (const char *name : {"ChkTopNE", "FWTopNE1"}) {
        SCOPED_TRACE(name);
        auto *edit = ui<TNEdit>(name);
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("20"));   // 20 > 16
        EXPECT_EQ(edit->text(), QStringLiteral("2"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("99"));
        EXPECT_EQ(edit->text(), QStringLiteral("99"));
    }
    EXPECT_EQ(beeps.count, 2);
}

TEST_F(BarCodeDialog, AiCodesAreLookedUpInTheProgramFolderTable) {
    struct Case {
        const char *table;   // nullptr: no table file
        bool accepted;
    };
    // The first table lists 01 alone and the code is accepted. The second table lists 01 only
    // after a blank line, and the dialog reports 01 as unregistered. With no table file the code
    // is accepted.
    const Case cases[] = {{"01  F14\r\n", true}, {"00  F18\r\n10  V20\r\n\r\n01  F14\r\n", false}, {nullptr, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table ? c.table : "no table");
        // Each case starts from a fresh dialog and job, and the previous case's table file is
        // removed.
        form.reset();
        job = collectingJob();
        QFile::remove(QDir(dir.path()).filePath(QStringLiteral("AiCode.Tbl")));
        if (c.table)
            table(c.table);
        open();
        ui<QComboBox>("DFormatCB")->setCurrentIndex(barrules::Ai);
        ui<QCheckBox>("BarDatChk")->click();
        EXPECT_TRUE(ui<QLineEdit>("ChkAiSE")->isVisibleTo(form.get()));
        EXPECT_FALSE(ui<QLineEdit>("ChkDNoNE")->isVisibleTo(form.get()));
        // The letter is refused in the AI field, so "0a1" is stored as "01".
        QTest::keyClicks(ui<QLineEdit>("ChkAiSE"), QStringLiteral("0a1"));
        QTest::keyClicks(ui<QLineEdit>("ChkStrSE"), QStringLiteral("49"));
        ui<QPushButton>("EndBtn")->click();
        EXPECT_EQ(form->result() == QDialog::Accepted, c.accepted);
        if (!c.accepted)
            EXPECT_EQ(lastMessage(), QStringLiteral("バーコードデータチェックのＡＩコード(01)は登録されていません。"));
        else
            EXPECT_EQ(item().KBChkAi, QStringLiteral("01"));
    }
}

TEST_F(BarCodeDialog, TheComparisonValueFollowsItsKind) {
    Beeps beeps;
    job.DaKoDa[0].KBDatChk = true;
    job.DaKoDa[0].KBChkStr = QStringLiteral("12.50");
    open();
    auto *value = ui<CheckedEdit>("ChkStrSE");
    // 31 full-width characters count 62 bytes, and the insert is refused whole with one beep.
    value->insert(QString(31, u'あ'));   // 62 bytes: refused
    EXPECT_EQ(value->text(), QStringLiteral("12.50"));
    // Switching to a given number rewrites "12.50" as "12.5". The "x" and the leading "0" typed
    // next are each refused, which makes three beeps with the insert.
    ui<QComboBox>("CmpCB")->setCurrentIndex(barrules::GivenNumber);
    EXPECT_EQ(value->text(), QStringLiteral("12.5"));
    value->setCursorPosition(0);
    QTest::keyClicks(value, QStringLiteral("x0"));   // no letters; no zero in front of "12.5"
    EXPECT_EQ(value->text(), QStringLiteral("12.5"));
    EXPECT_EQ(beeps.count, 3);
    ui<QComboBox>("CmpCB")->setCurrentIndex(barrules::SystemDate);
    EXPECT_FALSE(value->isVisibleTo(form.get()));
    // Comparing with the system date hides the value. Confirming writes KBCmpID '3' and clears
    // KBChkStr.
    ui<QPushButton>("EndBtn")->click();
    EXPECT_EQ(item().KBCmpID, '3');
    EXPECT_TRUE(item().KBChkStr.isEmpty());
}

TEST_F(BarCodeDialog, SplitOverTheFollowingItems) {
    // Item 2 of five can split over itself and items 3 and 4, so the count and the targets offer
    // three entries each, FK02CB starting at D2. CmpCB adds data items 0 and 1, which come before
    // the item.
    open(2);
    auto *count = ui<QComboBox>("FWKNumCB");
    EXPECT_EQ(count->count(), 3);
    EXPECT_EQ(ui<QComboBox>("FK02CB")->count(), 3);
    EXPECT_EQ(ui<QComboBox>("FK02CB")->itemText(0), QStringLiteral("D2"));
    EXPECT_EQ(ui<QComboBox>("CmpCB")->count(), 8);   // four fixed, two groups, data items 0 and 1
    ui<QCheckBox>("FWDatChk")->click();
    EXPECT_TRUE(ui<QComboBox>("FK01CB")->isVisibleTo(form.get()));
    EXPECT_FALSE(ui<QComboBox>("FK02CB")->isVisibleTo(form.get()));
    count->setCurrentIndex(2);
    EXPECT_TRUE(ui<QComboBox>("FK03CB")->isVisibleTo(form.get()));
    ui<QComboBox>("FK02CB")->setCurrentIndex(2);
    ui<QComboBox>("FK03CB")->setCurrentIndex(1);
    // The comma format shows the data number edits and hides the start positions.
    ui<QComboBox>("DFormatCB")->setCurrentIndex(barrules::Comma);
    EXPECT_TRUE(ui<TNEdit>("FWDatNoNE3")->isVisibleTo(form.get()));
    EXPECT_FALSE(ui<TNEdit>("FWTopNE3")->isVisibleTo(form.get()));
    ui<QPushButton>("EndBtn")->click();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(item(2).FWCount, 3);
    // Part 1 is always the item itself (2). FK02CB entry 2 is item 4 and FK03CB entry 1 is item 3,
    // which gives {2, 4, 3}.
    EXPECT_EQ(item(2).FWDstKo, (std::array<int, kMaxKo>{2, 4, 3, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(BarCodeDialog, AStaleSplitTargetIsAskedForOnConfirm) {
    // A stored target that the target list cannot show leaves that combo at -1 and enabled.
    // Confirm then names the part and keeps the stored targets and every other change unwritten,
    // including the GTIN click.
    const struct {
        const char *what;
        int index;
        std::array<int, kMaxKo> stored;
        int part;      // the stale part, 1-based
        int chosen;    // the entry the user then chooses
        std::array<int, kMaxKo> written;
    } cases[] = {
        {"part 2 moved before the item", 2, {2, 1}, 2, 1, {2, 3}},
        {"part 2 past the last item", 3, {3, 8}, 2, 1, {3, 4}},
        {"part 1 on another item", 0, {3, 1}, 1, 0, {0, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        form.reset();
        messages.recorder.shown.clear();
        job = collectingJob();
        TKoData &k = job.DaKoDa[c.index];
        k.FWDatChk = true;
        k.FWCount = 2;
        k.FWDstKo = c.stored;
        open(c.index);
        showActive();
        // The combo name pads the part number to two digits, as in FK01CB.
        const QString name = QStringLiteral("FK%1CB").arg(c.part, 2, 10, QLatin1Char('0'));
        auto *target = control<QComboBox>(*form, name);
        EXPECT_EQ(target->currentIndex(), -1);
        EXPECT_TRUE(target->isEnabled());
        ui<QCheckBox>("GTINChk")->click();
        ui<QPushButton>("EndBtn")->click();
        ASSERT_EQ(messages.recorder.shown.size(), 1);
        EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("入力エラー"));
        EXPECT_EQ(messages.recorder.shown[0].icon, MsgIcon::Warning);
        EXPECT_EQ(lastMessage(), QStringLiteral("振り分け%1の振り分け先項目を選択してください。").arg(c.part));
        EXPECT_TRUE(target->hasFocus());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(item(c.index).FWDstKo, c.stored);
        EXPECT_FALSE(item(c.index).KBGTIN);

        target->setCurrentIndex(c.chosen);
        ui<QPushButton>("EndBtn")->click();
        ASSERT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(item(c.index).FWDstKo, c.written);
    }
}

TEST_F(BarCodeDialog, ClosingAfterAChangeAsksFirst) {
    open();
    // Without a change, reject closes without asking.
    form->reject();
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
    EXPECT_EQ(form->result(), QDialog::Rejected);

    open();
    showActive();
    ui<QCheckBox>("QrChk")->click();
    // After a change, closing asks with Yes and No. No keeps the dialog open, and Yes on CancelBtn
    // closes it with the item untouched.
    messages.recorder.answers = {MsgAnswer::No};
    form->close();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("バーコード読取設定"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("変更したデータを破棄してもいいですか？"));
    EXPECT_EQ(messages.recorder.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(form->isVisible());
    messages.recorder.answers = {MsgAnswer::Yes};
    ui<QPushButton>("CancelBtn")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(item().KBar, QStringLiteral("A"));
}

TEST(BarCodeFromTheEditor, ConfirmMarksTheJobSetChangedAndTheFileCarriesIt) {
    ScopedRecordingMessages messages;
    TSetGyForm editor;
    editor.show();
    control<QToolButton>(editor, QStringLiteral("NewTBtn"))->click();
    control<QListWidget>(editor, QStringLiteral("DspList"))->setCurrentRow(1);
    // Input method 2 is barcode input and marks the set changed. Clearing the flag on the set
    // directly means that only the dialog's confirm can set it again.
    control<QComboBox>(editor, QStringLiteral("KDInpCB"))->setCurrentIndex(2);
    EXPECT_TRUE(editor.editor().ChangeFlag());
    TJobSet &set = editor.editor().set();
    set.ChangeFlag = false;
    ASSERT_FALSE(editor.editor().ChangeFlag());

    // The click below blocks in the modal dialog, so this zero-time timer acts on the dialog once
    // its event loop runs, and confirming ends the click.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TSetBarCodeForm *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        control<QCheckBox>(*dialog, QStringLiteral("Code128Chk"))->click();
        control<QCheckBox>(*dialog, QStringLiteral("BarDatChk"))->click();
        control<QComboBox>(*dialog, QStringLiteral("CmpCB"))->setCurrentIndex(barrules::CompareDate);
        control<QPushButton>(*dialog, QStringLiteral("EndBtn"))->click();
    });
    control<QPushButton>(editor, QStringLiteral("BarCodeBtn"))->click();
    EXPECT_TRUE(editor.editor().ChangeFlag());
    EXPECT_EQ(editor.currentItem().KBar, QStringLiteral("K"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BAR.BNF"));
    ASSERT_FALSE(bnffile::SaveBnf(path, set, QDateTime::currentDateTime(), std::nullopt).has_value());
    QProcess dump;
    // The saved file is dumped by an external program, and the barcode and check settings are
    // compared with its text lines. The program is given 30 seconds to finish.
    dump.start(QStringLiteral(ZEL1300_EXE), {QStringLiteral("job"), QStringLiteral("dump"), path});
    ASSERT_TRUE(dump.waitForFinished(30000));
    const QString out = QString::fromUtf8(dump.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("barcode KBar K  KBarUser \"\"  KBMax 16  KBMin 1  KBFmt N"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("check KBChkDNo 1 KBChkAi \"\" KBChkTop 1 KBChkLen 1 KBCmpID 2"))) << out.toStdString();
}
