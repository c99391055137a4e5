/*
 * Drives the real TScanMatchForm under a HandshakeFixture. SetUp writes the golden strings into
 * the key as the manager does (job name, SetCount 4, Para0 to Para4), and start() loads them, so
 * each test begins from the golden set with nothing changed. ScopedRecordingMessages records
 * message boxes instead of showing them, so tests can check caption and text. Tests act through
 * named child widgets, combo activation and tree node clicks, and observe form.read(), ChangeFlag,
 * currentPage and the Result integer in the key.
 */
#include "goldenpara.h"
#include "tests/addins/common/handshakefixture.h"

#include "addins/ScanMatch1300/mainform.h"
#include "addins/ScanMatch1300/savepage.h"
#include "addins/ScanMatch1300/setbar.h"
#include "addins/ScanMatch1300/setbarcode.h"
#include "common/nedit.h"
#include "common/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace scanmatch;

namespace {

class ScanMatchForm : public HandshakeFixture {
protected:
    void SetUp() override {
        HandshakeFixture::SetUp();
        // Only SetCount plus one strings are written, so Para5 is left absent, as the manager
        // leaves it.
        managerWrites(u"入荷"_qs, golden::kSetCount, golden::decoded(golden::strings()).mid(0, golden::kSetCount + 1));
        ASSERT_TRUE(form.start());
    }
    // A missing widget is reported by its object name, but the null pointer is still returned to
    // the caller.
    template <typename W> W *child(const QString &name) {
        W *w = form.findChild<W *>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    // setCurrentIndex alone does not emit activated, which Qt sends only on a user choice, so the
    // signal is emitted by hand to run the form's handlers.
    void choose(QComboBox *list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // The node handler is called directly with the first item whose text matches exactly, as a
    // mouse click would select it.
    void clickNode(const QString &text) {
        form.TreeView1Click(form.tree()->findItems(text, Qt::MatchExactly).first());
    }

    // Declared before the form, so recording is in place while the form is built and still in
    // place while it is destroyed.
    ScopedRecordingMessages messages;
    TScanMatchForm form;
};

TEST_F(ScanMatchForm, OpensWithTheLoadedSetAndNoChange) {
    EXPECT_EQ(form.windowTitle(), u"入荷 設定(VAZ-1300)"_qs);
    EXPECT_EQ(form.read(), SetPara(golden::strings()));
    EXPECT_FALSE(form.ChangeFlag);
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
}

TEST_F(ScanMatchForm, TheSaveRowsScrollWithinTheFields) {
    SavePage *page = form.savePage();
    QTest::keyClicks(page->SaveFieldsNE, u"2"_qs);   // "52" is beyond 36; the edit refuses the digit
    EXPECT_EQ(page->SaveFieldsNE->text(), u"5"_qs);
    page->SaveFieldsNE->selectAll();
    QTest::keyClicks(page->SaveFieldsNE, u"12"_qs);
    EXPECT_TRUE(form.ChangeFlag);
    // The golden set starts with five fields; after the count becomes 12, one Up click leaves the
    // first row at field 1.
    page->UpBtnClick();
    EXPECT_EQ(page->DspTop, 1);
    // Down stops once the last field is in view, so five clicks end at 3 rather than 6.
    for (int i = 0; i < 5; ++i)
        page->DownBtnClick();
    EXPECT_EQ(page->DspTop, 3);   // fields 3-12 shown
    page->SaveFieldsNE->selectAll();
    QTest::keyClicks(page->SaveFieldsNE, u"4"_qs);
    // Lowering the count to 4 pulls the scroll position back to the first field.
    EXPECT_EQ(page->DspTop, 1);
}

// Choosing OK/NG for field 3 stores its code with position 1 and length 2 and locks both edits;
// choosing the search-key data type unlocks them again.
TEST_F(ScanMatchForm, ChoosingACodeAppliesItsPositionAndLength) {
    clickNode(u"データ保存"_qs);
    auto *type = child<QComboBox>(u"SField3CB"_qs);
    const int okNg = type->findText(u"OK/NG"_qs);
    ASSERT_GE(okNg, 0);
    choose(type, okNg);
    const SaveSettings save = form.read().save;
    EXPECT_EQ(save.fields[2], (TSaveDat{"? ", 1, 2}));
    EXPECT_FALSE(child<TNEdit>(u"F3TopNE"_qs)->isEnabled());
    EXPECT_FALSE(child<TNEdit>(u"F3LenNE"_qs)->isEnabled());
    choose(type, type->findText(u"検索ｷｰ入力分ﾃﾞｰ"_qs));
    EXPECT_TRUE(child<TNEdit>(u"F3TopNE"_qs)->isEnabled());

    auto *length = child<TNEdit>(u"F1LenNE"_qs);   // HtNo
    length->selectAll();
    // Field 1 stores length 8; typing 20 is pulled back to 8 once editing finishes, and the stored
    // record keeps 8.
    QTest::keyClicks(length, u"20"_qs);
    emit length->editingFinished();
    EXPECT_EQ(length->text(), u"8"_qs);
    EXPECT_EQ(form.read().save.fields[0], (TSaveDat{"# ", 1, 8}));
}

// Field 4 of the golden set stores a matching datum that lies beyond a count of 2, so after the
// count is lowered its combo falls back to HtNo. Saving is then refused with the field information
// message, the save page is shown, and Result stays 0.
TEST_F(ScanMatchForm, AMatchingDatumBeyondALoweredCountShowsAsHtNoAndIsRefused) {
    auto *count = child<TNEdit>(u"MaxCmpCntNE"_qs);
    count->selectAll();
    QTest::keyClicks(count, u"2"_qs);
    clickNode(u"データ保存"_qs);
    EXPECT_EQ(child<QComboBox>(u"SField4CB"_qs)->currentText(), u"HtNo"_qs);
    clickNode(u"更新"_qs);
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, u"入力エラー"_qs);
    EXPECT_EQ(messages.recorder.shown[0].text, u"フィールド情報を入力してください。"_qs);
    EXPECT_EQ(form.currentPage(), 2);
    EXPECT_EQ(integer(u"Result"_qs).value, 0);
}

TEST_F(ScanMatchForm, AFailingCheckShowsItsPageAndControl) {
    // The form is shown so that focus can move; focusWidget is only set on a visible window.
    form.show();
    clickNode(u"データ保存"_qs);
    auto *name = child<QLineEdit>(u"KKNameSE"_qs);
    name->clear();
    clickNode(u"更新"_qs);
    // Clearing the data class name fails the name check, and the form switches to page 1 and
    // focuses that very edit.
    EXPECT_EQ(form.currentPage(), 1);
    EXPECT_EQ(form.focusWidget(), name);
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].text, u"項目名を入力してください。"_qs);
}

// The date type fixes the most digits at 8 and locks the edit. The barcode tick and the master
// button are hidden, which isVisible can only report on a shown form. Back on type 0, a typed 30
// is cut to 20 when the wide font is chosen.
TEST_F(ScanMatchForm, ADateTypeFixesTheDigitsAndHidesBarcodeAndMaster) {
    form.show();
    choose(child<QComboBox>(u"DKTypeCB1"_qs), 4);   // 日付(YY/MM/DD)
    EXPECT_EQ(child<TNEdit>(u"DKMaxNE1"_qs)->text(), u"8"_qs);
    EXPECT_FALSE(child<TNEdit>(u"DKMaxNE1"_qs)->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(u"DKBarChk1"_qs)->isVisible());
    EXPECT_FALSE(child<QPushButton>(u"DKMstBtn1"_qs)->isVisible());
    choose(child<QComboBox>(u"DKTypeCB1"_qs), 0);
    auto *most = child<TNEdit>(u"DKMaxNE1"_qs);
    most->selectAll();
    QTest::keyClicks(most, u"30"_qs);
    choose(child<QComboBox>(u"DKFontCB1"_qs), 1);   // 横倍
    EXPECT_EQ(most->text(), u"20"_qs);
    EXPECT_TRUE(form.ChangeFlag);
}

// Down moves one node at a time through the pages. The third press skips the separator and lands
// on the cancel node. Return on it closes the window, and no question is asked because ChangeFlag
// is still false.
TEST_F(ScanMatchForm, TheKeyboardMovesBetweenThePagesAndChoosesANode) {
    form.show();
    form.tree()->setFocus();
    QTest::keyClick(form.tree(), Qt::Key_Down);
    EXPECT_EQ(form.currentPage(), 1);
    QTest::keyClick(form.tree(), Qt::Key_Down);
    EXPECT_EQ(form.currentPage(), 2);
    QTest::keyClick(form.tree(), Qt::Key_Down);   // over the separator
    EXPECT_EQ(form.tree()->currentItem()->text(0), u"キャンセル"_qs);
    QTest::keyClick(form.tree(), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());   // no change: closed without a question
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
}

TEST_F(ScanMatchForm, TheBarcodeDialogsEditACopyUntilConfirmed) {
    BarSet bars;
    bars.alt[1].BarType = u'Q';
    // The dialog works on its own copy of bars: End stays disabled until the count combo is
    // activated, and the count then shows as mode 2.
    TSetBarForm condition(bars, u"品番"_qs);
    auto *end = condition.findChild<QPushButton *>(u"EndBtn"_qs);
    EXPECT_FALSE(end->isEnabled());
    auto *count = condition.findChild<QComboBox *>(u"BarCnCB"_qs);
    count->setCurrentIndex(1);
    emit count->activated(1);
    EXPECT_TRUE(end->isEnabled());
    EXPECT_EQ(condition.bars().mode, 2);
    EXPECT_EQ(condition.windowTitle(), u"品番 バーコード読取設定 (VAZ-1300)"_qs);

    scanmatch::TBarDat record;
    // Index 1 opens the dialog for the second alternative, titled B.
    TSetBarCodeForm reading(1, record);
    EXPECT_EQ(reading.windowTitle(), u"バーコード読取設定B (VAZ-1300)"_qs);
    auto *top = reading.findChild<TNEdit *>(u"DTopNE"_qs);
    top->selectAll();
    QTest::keyClicks(top, u"3501"_qs);   // the last digit passes 3500 and is refused
    EXPECT_EQ(top->text(), u"350"_qs);
    auto *del = reading.findChild<QCheckBox *>(u"DelCharChk"_qs);
    del->setChecked(true);
    // Confirming with deletion ticked and no character gives the message and leaves record
    // untouched; only a confirm that passes writes DTop into it and sets ChangeFlag.
    reading.EndBtnClick();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].text, u"データから削除する文字を入力してください。"_qs);
    EXPECT_EQ(record, scanmatch::TBarDat{});
    del->setChecked(false);
    reading.EndBtnClick();
    EXPECT_TRUE(reading.ChangeFlag);
    EXPECT_EQ(record.DTop, 350);
}

// Damaged strings open the window and end in a save or in a message, never in a crash: every
// slot filled with one character (the data identifier kept), or the strings after Para1 cut short.
class ScanMatchDamaged : public HandshakeFixture {
protected:
    ScopedRecordingMessages messages;
};

TEST_F(ScanMatchDamaged, AnyStoredStringIsSavedOrRefused) {
    const QList<QString> golden = golden::decoded(golden::strings()).mid(0, golden::kSetCount + 1);
    // Builds each string at its golden length with one character, then puts the last three
    // characters of Para0 back at position 465, where the golden Para0 ends with them.
    const auto filled = [&](QChar c) {
        QList<QString> out;
        for (const QByteArray &s : golden::strings().mid(0, golden::kSetCount + 1))
            out << QString(s.size(), c);
        out[0].replace(465, 3, u"mb0"_qs);
        return out;
    };
    struct Case {
        const char *what;
        QList<QString> para;
    };
    const Case cases[] = {
        {"digits", filled(u'9')},
        {"signs", filled(u'-')},
        {"letters", filled(u'x')},
        {"half-width kana", filled(u'ｱ')},
        {"cut short", {golden[0], golden[1], golden[2].left(30), golden[3].left(50), golden[4].left(15)}},
    };
    for (const Case &c : cases) {
        // Each case gets an empty key and a fresh form, so one case's Result and messages cannot
        // carry into the next.
        freshKey();
        managerWrites(u"入荷"_qs, golden::kSetCount, c.para);
        messages.recorder.shown.clear();
        TScanMatchForm form;
        ASSERT_TRUE(form.start()) << c.what;
        form.TreeView1Click(form.tree()->findItems(u"更新"_qs, Qt::MatchExactly).first());
        // EXPECT_NE on two booleans demands that exactly one holds: either the save wrote Result
        // 1, or a message was shown without a save.
        EXPECT_NE(integer(u"Result"_qs).value == 1, !messages.recorder.shown.isEmpty()) << c.what;
    }
}

} // namespace
