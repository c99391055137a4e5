/*
 * Exercises PickCheck1300's TMainForm against a handshake key: the order of refusals when a new
 * job is saved, the renaming that picking mode brings, a send row whose field is withdrawn, the
 * remote reception box as a change, and Enter in its lists. The fixture writes an empty new job as
 * the manager does and removes GyName from the key before start(). save() clears the recorded
 * messages, clicks the tenth top-level node and returns the last text shown, or an empty string
 * when nothing was shown.
 */
#include "addins/PickCheck1300/mainform.h"
#include "tests/addins/common/handshakefixture.h"

#include "common/ui/gamenpanel.h"
#include "common/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using pickcheck::TMainForm;

class PickCheckForm : public HandshakeFixture {
protected:
    void SetUp() override {
        // The base fixture prepares the key before anything is written into it.
        HandshakeFixture::SetUp();
        managerWrites(QString(), 0, {});
        SettingsStore(HandshakeKey::path()).remove(u"GyName"_qs);
        ASSERT_TRUE(form.start());
    }
    QString save() {
        messages.recorder.shown.clear();
        // The save node is taken by its index, 9, not its text; reordering the top-level nodes
        // changes what this clicks.
        form.TreeView1Click(form.tree()->topLevelItem(9));
        return messages.recorder.shown.isEmpty() ? QString() : messages.recorder.shown.last().text;
    }

    ScopedRecordingMessages messages;
    // Built before SetUp writes the key, so only start() can see the job written there.
    TMainForm form;
};

TEST_F(PickCheckForm, ANewJobAsksForTheFileThenTheProductBarcodeThenTheSendFile) {
    // Each fix uncovers the next refusal: the information file, then the product barcode on the
    // screen page, then the send file on the result page.
    EXPECT_EQ(save(), u"情報ファイル名を入力してください。"_qs);
    form.findChild<QLineEdit *>(u"PKMstFileNameSE"_qs)->setText(u"P.DAT"_qs);
    EXPECT_EQ(save(), u"読取バーコードを設定してください。"_qs);
    EXPECT_EQ(form.currentPage(), TMainForm::ScreenPage);
    pickcheck::TPickCheckSetting s = form.setting();
    s.SCBarDat.BarType = u"A"_qs;
    s.saving = true;
    form.fill(s);
    EXPECT_EQ(save(), u"送信ファイル名を入力してください。"_qs);
    EXPECT_EQ(form.currentPage(), TMainForm::ResultPage);
    // The second send row of a new job offers the product code.
    EXPECT_EQ(form.findChild<QComboBox *>(u"SField2CB"_qs)->currentText(), u"商品コード"_qs);
}

TEST_F(PickCheckForm, PickingRenamesTheNodesAndThePreview) {
    // A new job keeps the designed node texts until the mode is first changed.
    EXPECT_EQ(form.tree()->topLevelItem(3)->text(0), u"検品マスター"_qs);
    EXPECT_EQ(form.tree()->topLevelItem(4)->text(0), u"画面設定"_qs);
    // The second radio button among the form's children switches to picking; this relies on the
    // order findChildren returns them in.
    form.findChildren<QRadioButton *>().at(1)->click();
    EXPECT_EQ(form.tree()->topLevelItem(3)->text(0), u"ピッキング情報"_qs);
    EXPECT_EQ(form.tree()->topLevelItem(4)->text(0), u"ピッキング画面"_qs);
    form.TreeView1Click(form.tree()->topLevelItem(TMainForm::ScreenPage));
    const TTermScreen &screen = form.preview()->screen();
    const auto text = [](const TTermLabel &label) { return sjis::decodeLenient(label.text).trimmed(); };
    EXPECT_EQ(text(screen.TitleLabel), u"ピッキング"_qs);
    // The preview line three from the bottom shows the picking count label with its digits.
    EXPECT_EQ(text(screen.DLabel[kTermTextLines - 3]), u"品揃え数９９９９９９"_qs);
    EXPECT_EQ(text(screen.GLabel[1]), u"欠品"_qs);
}

// A send row whose field is no longer offered would be written with a length of nothing: the
// first save stops on the result page, which shows the row's new field, and the second passes.
TEST_F(PickCheckForm, ASendRowOfAFieldNoLongerOfferedStopsTheFirstSaveOnly) {
    pickcheck::TPickCheckSetting s = form.setting();
    s.infoFile = u"P.DAT"_qs;
    s.SCBarDat.BarType = u"A"_qs;
    s.voucher.used = true;
    s.voucher.name = u"伝票"_qs;
    s.saving = true;
    s.resultFile = u"OUT.DAT"_qs;
    s.rows[0] = "N";
    form.fill(s);
    // The voucher class was switched on through fill(); clicking its box switches it off, so row
    // 1's "N" is no longer offered.
    form.findChild<QCheckBox *>(u"DpKubunChk"_qs)->click();
    EXPECT_EQ(save(), u"フィールド設定を確認してください。"_qs);
    EXPECT_EQ(form.currentPage(), TMainForm::ResultPage);
    // The refused row now shows HtNo, which is what lets the second save pass and accept the
    // dialog.
    EXPECT_EQ(form.findChild<QComboBox *>(u"SField1CB"_qs)->currentText(), u"HtNo"_qs);
    EXPECT_EQ(save(), QString());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// The remote reception box is a change like any other: closing asks before dropping it.
TEST_F(PickCheckForm, TheRemoteReceptionBoxCountsAsAChange) {
    // Cleared first, so only the click below can set it.
    form.ChangeFlag = false;
    form.findChild<QCheckBox *>(u"RemoteRcvChk"_qs)->click();
    EXPECT_TRUE(form.ChangeFlag);
}

TEST_F(PickCheckForm, ItsListsTakeNoEnterToMoveOn) {
    // Shown so that setFocus takes effect and key presses reach the widgets.
    form.show();
    form.TreeView1Click(form.tree()->topLevelItem(TMainForm::DataClassPage));
    // Switches the data class on so its type list and digit fields take focus.
    form.findChild<QCheckBox *>(u"DKKubunChk"_qs)->click();
    auto *type = form.findChild<QComboBox *>(u"DKTypeCB"_qs);
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Return);
    // Return on the list leaves the focus on it, while Return in the most digits field moves on to
    // the fewest.
    EXPECT_EQ(form.focusWidget(), type);
    auto *most = form.findChild<QWidget *>(u"DKMaxNE"_qs);
    most->setFocus();
    QTest::keyClick(most, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.findChild<QWidget *>(u"DKMinNE"_qs));
}

} // namespace
