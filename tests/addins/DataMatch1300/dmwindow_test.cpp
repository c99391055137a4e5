/*
 * Drives the DataMatch1300 settings window through its widgets and tree nodes, then checks the
 * settings, flags, messages and key values that result. The DataMatchWindow fixture writes the
 * golden strings for job 入荷 through the handshake fixture, starts the form on that key and shows
 * it. Each test then edits widgets found by object name and reads form.settings(). Dialogs opened
 * from the window are modal, so onNextDialog arms a timer before the call that opens them.
 * DataMatchDamaged loads one damaged copy of the strings per case, each on a fresh key.
 */
#include "golden.h"

#include "tests/addins/common/handshakefixture.h"
#include "addins/DataMatch1300/dmmain.h"
#include "addins/DataMatch1300/setcmp.h"
#include "addins/common/setbarcode.h"
#include "common/sjis.h"
#include "common/ui/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

using namespace datamatch;

// Runs act on the modal dialog that the next call opens, once it is up.
template <class Dialog>
void onNextDialog(std::function<void(Dialog &)> act) {
    // A zero-delay single shot fires only once an event loop runs. The modal dialog opened by the
    // next call runs such a loop, so the dialog is already the active modal widget when this
    // fires. If no dialog of that type is up, act is skipped and the test fails on its later
    // checks instead.
    QTimer::singleShot(0, [act] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget()))
            act(*dialog);
    });
}

void choose(QWidget *parent, const QString &name, int index) {
    auto *list = parent->findChild<QComboBox *>(name);
    // In a void helper ASSERT_TRUE returns from choose only, not from the calling test.
    ASSERT_TRUE(list) << name.toStdString();
    list->setCurrentIndex(index);
    // setCurrentIndex never emits activated, which Qt sends only on user interaction. The window's
    // handlers bound to activated would not run without this emit.
    emit list->activated(index);
}

class DataMatchWindow : public HandshakeFixture {
protected:
    void SetUp() override {
        HandshakeFixture::SetUp();
        // The strings must be in the key before form.start() reads it. The ASSERT ends the test if
        // the load is refused.
        managerWrites(u"入荷"_qs, 3, golden::full(u"bp0"_qs));
        ASSERT_TRUE(form.start());
        form.show();
    }
    // first() needs a node whose text matches exactly; an empty findItems list must not reach it.
    void click(const QString &node) { form.TreeView1Click(form.tree()->findItems(node, Qt::MatchExactly).first()); }

    // Declared before form, so the recorder is destroyed after it and can still take any message
    // the form shows while closing.
    ScopedRecordingMessages messages;
    // The form is built with the fixture, before SetUp writes the strings, so it can see them only
    // from start() on.
    TDataMatchForm form{storeHandshakeKey()};
};

TEST_F(DataMatchWindow, OpensOnTheLoadedSettingsWithoutAChange) {
    EXPECT_EQ(form.windowTitle(), u"入荷 照合プログラム設定 (VAZ-1300)"_qs);
    EXPECT_EQ(form.findChild<QLineEdit *>(u"DKNameSE2"_qs)->text(), u"入荷日"_qs);
    EXPECT_EQ(form.findChild<QLineEdit *>(u"DKMaxNE2"_qs)->text(), u"10"_qs);
    EXPECT_FALSE(form.findChild<QLineEdit *>(u"DKMaxNE2"_qs)->isEnabled());
    EXPECT_FALSE(form.ChangeFlag);
}

// Typing 30 and then picking display index 1 leaves 20 in DK[0].most, and that edit counts as a
// change.
TEST_F(DataMatchWindow, AWideDisplayLowersTheMostDigits) {
    form.findChild<QLineEdit *>(u"DKMaxNE1"_qs)->setText(u"30"_qs);
    choose(&form, u"DKFontCB1"_qs, 1);
    EXPECT_EQ(form.settings().DK[0].most, u"20"_qs);
    EXPECT_TRUE(form.ChangeFlag);
}

TEST_F(DataMatchWindow, AFailedCheckShowsItsPageAndControl) {
    form.findChild<QLineEdit *>(u"SKNameSE2"_qs)->clear();
    // Clicking 更新 runs the input check. The cleared item name stops the save with one message,
    // turns to page 1 and focuses the empty control. Result stays 0.
    click(u"更新"_qs);
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, u"入力エラー"_qs);
    EXPECT_EQ(messages.recorder.shown[0].text, u"項目名を入力してください。"_qs);
    EXPECT_EQ(form.currentPage(), 1);
    EXPECT_EQ(form.focusWidget()->objectName(), u"SKNameSE2"_qs);
    EXPECT_EQ(integer(u"Result"_qs).value, 0);
}

TEST_F(DataMatchWindow, ANewSaveConditionTurnsTheResultFields) {
    click(u"データ保存"_qs);
    choose(&form, u"SaveTypeCB"_qs, 1);
    EXPECT_EQ(form.settings().save.SaveDat[3].type, 'N');
    choose(&form, u"SaveFieldsCB"_qs, 1);
    EXPECT_EQ(form.findChild<QComboBox *>(u"DSaveNGCB"_qs)->count(), 3);
    EXPECT_EQ(form.settings().save.DSaveNG, 2);
}

// A type chosen for a row keeps its field within 3000 bytes; a position beyond them is refused.
TEST_F(DataMatchWindow, AChosenTypeKeepsItsFieldWithinTheRecord) {
    click(u"データ保存"_qs);
    auto *top = form.findChild<QLineEdit *>(u"F2TopNE"_qs);
    top->selectAll();
    // The fifth key is not taken, so the field keeps 2990.
    QTest::keyClicks(top, u"29901"_qs);
    EXPECT_EQ(top->text(), u"2990"_qs);
    choose(&form, u"SField2CB"_qs, 4);   // 照合先バーコード, 13 bytes
    // Thirteen bytes from 2990 would end at 3002. The length is cut to 11 so the field ends at
    // byte 3000 (2990 + 11 - 1).
    EXPECT_EQ(form.settings().save.SaveDat[1], (TSaveDat{'C', 2990, 11}));
    EXPECT_EQ(form.findChild<QComboBox *>(u"SField2CB"_qs)->currentText(), u"照合先バーコード"_qs);
}

// The source's barcode now has one matching datum: its master can no longer search by datum C.
TEST_F(DataMatchWindow, FewerMatchingDataLowerTheMasterKey) {
    // Precondition from the golden strings: the master key starts at datum C.
    ASSERT_EQ(form.settings().MK.mst.KeyDat, 2);
    onNextDialog<addin::TSetBarCodeForm>([](addin::TSetBarCodeForm &dialog) {
        choose(&dialog, u"SdCnCB"_qs, 0);
        dialog.EndBtnClick();
    });
    // The dialog armed above runs inside this call. It picks one matching datum and confirms.
    form.editBarcode(u'M');
    EXPECT_EQ(form.settings().MK.bar.DCN, 1);
    EXPECT_EQ(form.settings().MK.mst.KeyDat, 0);
    EXPECT_TRUE(form.ChangeFlag);
}

// A confirmed condition is a change: cancelling the window then asks first.
TEST_F(DataMatchWindow, TwoConditionsAreStoredAndTheRestCleared) {
    onNextDialog<TSetCmpForm>([](TSetCmpForm &dialog) {
        choose(&dialog, u"CmpModeCB"_qs, 1);
        choose(&dialog, u"CmpRightBCB"_qs, 4);   // 照合元ﾏｽﾀｰB
        dialog.EndBtnClick();
    });
    form.editConditions();
    // GetCmpDat writes every condition slot back as one string, so this checks the cleared slots
    // too.
    EXPECT_EQ(GetCmpDat(form.settings().CmpDat), QByteArray("A00=0001=0600=0000=0000=00"));
    EXPECT_TRUE(form.ChangeFlag);
}

TEST(DataMatchConditions, RowsSelectByCodeAndStoreOnlyTheShownOnes) {
    TSide source, destination;
    source.bar.DCN = 2;
    destination.bar.DCN = 2;
    destination.mst = {u"D.DAT"_qs, 1, 0, '0', 2, 2, {1, 1, 1, 1, 1}};
    // Condition A names destination datum E (there are two) and the destination master's B;
    // conditions C-E hold values of an earlier mode.
    TCmpDat cmp = SetCmpDat("B04=1601=0101=0101=0101=01");
    TSetCmpForm dialog(source, destination, cmp, u"照合先 照合条件設定"_qs);
    EXPECT_EQ(dialog.windowTitle(), u"照合先 照合条件設定"_qs);
    // The stored selections are checked on the dialog before any edit.
    EXPECT_EQ(dialog.findChild<QComboBox *>(u"CmpLeftACB"_qs)->currentIndex(), 1);
    EXPECT_EQ(dialog.findChild<QComboBox *>(u"CmpRightACB"_qs)->currentText(), u"照合先ﾏｽﾀｰB"_qs);
    // The dialog is never shown, so plain isVisible would be false for every widget; isVisibleTo
    // tests visibility relative to the dialog.
    EXPECT_FALSE(dialog.findChild<QComboBox *>(u"CmpLeftDCB"_qs)->isVisibleTo(&dialog));
    choose(&dialog, u"CmpModeCB"_qs, 1);
    dialog.EndBtnClick();
    // Only the rows shown for mode 1 keep their values; the rest are written back as zeros.
    EXPECT_EQ(GetCmpDat(cmp), QByteArray("A01=1601=0100=0000=0000=00"));
}

// Damaged strings open the window and end in a save or in a message, never in a crash: every
// slot filled with one character (the data identifier kept), or the item strings cut short.
class DataMatchDamaged : public HandshakeFixture {
protected:
    ScopedRecordingMessages messages;
};

TEST_F(DataMatchDamaged, AnyStoredStringIsSavedOrRefused) {
    const QStringList golden = golden::full(u"bp0"_qs);
    const auto filled = [&](QChar c) {
        QStringList out;
        for (const QString &s : golden)
            out << QString(sjis::encode(s)->size(), c);
        // Writes bp0 back over the three characters at 465 of Para0 after the fill.
        out[0].replace(465, 3, u"bp0"_qs);
        return out;
    };
    struct Case {
        const char *what;
        QStringList para;
    };
    // The last case cuts Para1 and Para2 to 30 characters and Para3 to 3.
    const Case cases[] = {
        {"digits", filled(u'9')},
        {"signs", filled(u'-')},
        {"letters", filled(u'x')},
        {"half-width kana", filled(u'ｱ')},
        {"items cut short", {golden[0], golden[1].left(30), golden[2].left(30), golden[3].left(3)}},
    };
    for (const Case &c : cases) {
        // A fresh key per case keeps the strings and Result of one case from reaching the next.
        freshKey();
        managerWrites(u"入荷"_qs, 3, c.para);
        messages.recorder.shown.clear();
        TDataMatchForm form{storeHandshakeKey()};
        ASSERT_TRUE(form.start()) << c.what;
        form.TreeView1Click(form.tree()->findItems(u"更新"_qs, Qt::MatchExactly).first());
        // Comparing the two booleans with NE requires exactly one outcome: Result 1 with no
        // message, or a message without a save.
        EXPECT_NE(integer(u"Result"_qs).value == 1, !messages.recorder.shown.isEmpty()) << c.what;
    }
}

} // namespace
