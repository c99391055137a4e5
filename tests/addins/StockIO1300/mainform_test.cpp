/*
 * Drives the StockIO1300 settings window through its public slots and through child widgets found
 * by object name. Each test checks which message the save node shows, which page and node that
 * selects, and where focus lands. SetUp has the manager write a new "出庫" job with no strings
 * before start(), so every test begins from the defaults. Tests that need a job which passes the
 * first checks fill the form with passing() beforehand. save() clears the recorded messages,
 * clicks the tenth top-level node and returns the last text shown, or an empty string when nothing
 * was shown.
 */
#include "addins/StockIO1300/mainform.h"
#include "tests/addins/common/handshakefixture.h"

#include "common/ui/gamenpanel.h"
#include "common/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using stockio::TMainForm;

class StockIOForm : public HandshakeFixture {
protected:
    void SetUp() override {
        HandshakeFixture::SetUp();
        // A count of 0 with no strings makes the job a new one, so the form starts from its
        // defaults.
        managerWrites(u"出庫"_qs, 0, {});
        // A fatal failure here makes gtest skip the test body, so no test runs against a form
        // whose load was refused.
        ASSERT_TRUE(form.start());
    }

    template <class T> T *ui(const char16_t *name) {
        T *w = form.findChild<T *>(QString::fromUtf16(name));
        // EXPECT rather than ASSERT, so the test goes on and reports the missing object name while
        // the caller gets null.
        EXPECT_NE(w, nullptr) << QString::fromUtf16(name).toStdString();
        return w;
    }
    // The save node "確定", as the user clicks it; the last message shown, if any.
    QString save() {
        messages.recorder.shown.clear();
        // Top-level item 9 is the save node of this tree; clicking it runs the checks and, when
        // they pass, the save.
        form.TreeView1Click(form.tree()->topLevelItem(9));
        // An empty result means no message was shown, which is what a save that went through
        // gives, as the field-row test shows.
        return messages.recorder.shown.isEmpty() ? QString() : messages.recorder.shown.last().text;
    }
    QString currentNode() const { return form.tree()->currentItem()->text(0); }

    // A job that passes every check: an information file and a product code barcode.
    static stockio::TStockIOSetting passing() {
        // Starts from the defaults and sets the two values a new job fails on first, in the order
        // the first test finds them.
        stockio::TStockIOSetting s = stockio::defaults();
        s.infoFile = u"INFO.DAT"_qs;
        s.SCBarDat.BarType = u"A"_qs;
        return s;
    }

    // Declared before form, so recording is in place while the form is built and is still in place
    // while it is destroyed.
    ScopedRecordingMessages messages;
    TMainForm form;
};

TEST_F(StockIOForm, ANewJobAsksForTheInformationFileThenTheProductBarcode) {
    EXPECT_EQ(save(), u"情報ファイル名を入力してください。"_qs);
    EXPECT_EQ(form.currentPage(), TMainForm::MasterPage);
    EXPECT_EQ(messages.recorder.shown.last().caption, u"入力エラー"_qs);
    // Once the information file is named, the failure moves on to the barcode check, which selects
    // the screen page instead.
    ui<QLineEdit>(u"PKMstFileNameSE")->setText(u"INFO.DAT"_qs);
    EXPECT_EQ(save(), u"読取バーコードを設定してください。"_qs);
    EXPECT_EQ(form.currentPage(), TMainForm::ScreenPage);
    // Neither refused save wrote the key, so Result is still 0.
    EXPECT_EQ(integer(u"Result"_qs).value, 0);
}

TEST_F(StockIOForm, AFailingDataClassSelectsItsOwnNode) {
    stockio::TStockIOSetting s = passing();
    // A used data class without a name is now the first failing check, and it takes both the node
    // and the focus.
    s.dataClass.used = true;
    form.fill(s);
    EXPECT_EQ(save(), u"データ区分項目名を入力してください。"_qs);
    EXPECT_EQ(currentNode(), u"データ区分"_qs);
    EXPECT_EQ(form.focusWidget(), form.findChild<QWidget *>(u"DKNameSE"_qs));
}

TEST_F(StockIOForm, ARowOfAFieldNoLongerShownStopsTheFirstSaveOnly) {
    stockio::TStockIOSetting s = passing();
    s.productInfo = true;
    s.saving = true;
    s.resultFile = u"OUT.DAT"_qs;
    s.rows[0] = "i";
    form.fill(s);
    // Clicking DspMsgChk after fill leaves row 0 holding a field the form no longer offers. The
    // first save stops on the result page with the first field list showing HtNo, and the second
    // save passes.
    ui<QCheckBox>(u"DspMsgChk")->click();
    EXPECT_EQ(save(), u"フィールド設定を確認してください。"_qs);
    EXPECT_EQ(form.currentPage(), TMainForm::ResultPage);
    EXPECT_EQ(ui<QComboBox>(u"SField1CB")->currentText(), u"HtNo"_qs);
    EXPECT_EQ(save(), QString());
    // An accepted dialog together with Result 1 shows that the second save reached the key.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(integer(u"Result"_qs).value, 1);
}

// Every change a user makes counts, so that closing asks before dropping it: also those of the
// master box, the missing-master box, the voucher class box, the location compare box and the
// display times.
TEST_F(StockIOForm, EveryUserChangeAsksBeforeItIsDropped) {
    for (const char16_t *name : {u"DKMstChk", u"DKMstChkErr", u"DpKubunChk", u"LocCmp"}) {
        // Cleared before each widget, so each click is checked on its own and not carried over
        // from an earlier one.
        form.ChangeFlag = false;
        ui<QCheckBox>(name)->click();
        EXPECT_TRUE(form.ChangeFlag) << QString::fromUtf16(name).toStdString();
    }
    for (const char16_t *name : {u"OkDspTimeNE", u"NgDspTimeNE"}) {
        form.ChangeFlag = false;
        // A Backspace key press on the display time edit makes the change through the keyboard, as
        // a user's would.
        QTest::keyClick(ui<QLineEdit>(name), Qt::Key_Backspace);
        EXPECT_TRUE(form.ChangeFlag) << QString::fromUtf16(name).toStdString();
    }
}

TEST_F(StockIOForm, ALocationTakenIsCheckedForItsLengthAndBarcode) {
    form.fill(passing());
    // Taking the location makes its input length a required value.
    ui<QCheckBox>(u"LocChk")->click();
    auto *input = ui<QLineEdit>(u"LocInpNE");
    // Select-all followed by Backspace leaves the length edit empty.
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    EXPECT_EQ(save(), u"ロケーションの入力桁数を入力してください。"_qs);
    EXPECT_EQ(form.focusWidget(), input);
    QTest::keyClicks(input, u"8"_qs);
    // Digits typed into LocInpNE are mirrored in LocLenNE.
    EXPECT_EQ(ui<QLineEdit>(u"LocLenNE")->text(), input->text());
    EXPECT_EQ(save(), u"読取バーコードを設定してください。"_qs);
    // With the length set, the next failure is the location's barcode, and focus goes to its
    // button.
    EXPECT_EQ(form.focusWidget(), form.findChild<QWidget *>(u"LocBarBtn"_qs));
}

TEST_F(StockIOForm, TheModeRenamesTheNodesAndTheLocationBox) {
    // A new job keeps the designed texts until the first change.
    auto *location = ui<QCheckBox>(u"LocChk");
    EXPECT_EQ(location->text(), u"ロケーション表示"_qs);
    EXPECT_EQ(form.tree()->topLevelItem(3)->text(0), u"検品マスター"_qs);
    EXPECT_EQ(form.tree()->topLevelItem(4)->text(0), u"画面設定"_qs);
    EXPECT_EQ(ui<QGroupBox>(u"MstFileGB")->title(), u"検品情報ファイル"_qs);
    EXPECT_TRUE(ui<QCheckBox>(u"LocCmp")->isHidden());
    // The radio buttons are picked by their position among the form's children.
    form.findChildren<QRadioButton *>().at(1)->click();
    EXPECT_EQ(form.tree()->topLevelItem(3)->text(0), u"出庫情報"_qs);
    EXPECT_EQ(form.tree()->topLevelItem(4)->text(0), u"出庫検品画面"_qs);
    // In this mode the location box keeps its text; only the other mode renames it, as the last
    // lines show.
    EXPECT_EQ(location->text(), u"ロケーション表示"_qs);
    EXPECT_TRUE(form.ChangeFlag);
    // Selecting the screen page fills the preview, whose label texts are Shift JIS bytes and are
    // decoded here.
    form.TreeView1Click(form.tree()->topLevelItem(TMainForm::ScreenPage));
    const TTermScreen &screen = form.preview()->screen();
    EXPECT_EQ(sjis::decodeLenient(screen.TitleLabel.text).trimmed(), u"出庫"_qs);
    EXPECT_EQ(sjis::decodeLenient(screen.GLabel[1].text).trimmed(), u"欠品"_qs);
    // Switching back to the first radio button renames the location box and retitles the master
    // file group.
    form.findChildren<QRadioButton *>().at(0)->click();
    EXPECT_EQ(location->text(), u"ロケーション入力"_qs);
    EXPECT_EQ(ui<QGroupBox>(u"MstFileGB")->title(), u"入庫情報ファイル"_qs);
}

TEST_F(StockIOForm, EnterMovesOnThroughTheDataClassPage) {
    // The window is shown so that focus and key events reach its widgets.
    form.show();
    form.TreeView1Click(form.tree()->topLevelItem(TMainForm::DataClassPage));
    // Ticking the data class box first, so that the fields of the chain can take focus.
    ui<QCheckBox>(u"DKKubunChk")->click();
    auto *name = ui<QLineEdit>(u"DKNameSE");
    name->setFocus();
    const char16_t *chain[] = {u"DKTypeCB", u"DKFontCB", u"DKMaxNE", u"DKMinNE"};
    for (const char16_t *next : chain) {
        // Each Return goes to whichever widget has focus at that moment, so every step depends on
        // the one before it landing.
        QTest::keyClick(form.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(form.focusWidget(), form.findChild<QWidget *>(QString::fromUtf16(next)))
            << QString::fromUtf16(next).toStdString();
    }
}

} // namespace
