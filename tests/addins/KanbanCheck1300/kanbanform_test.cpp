/*
 * Drives TKanbanMainForm in this process against a memory handshake key, checking the focus and
 * title on showing, the refusal of an empty page field and what the send page offers a new job.
 * The fixture builds a fresh key holding the golden job and a form started on it for each test,
 * with messages recorded instead of shown. save() clicks the "確定" node as a user would, so a test
 * then reads the recorded captions and texts and the values the form wrote back into the key.
 */
#include "kanbangolden.h"

#include "addins/KanbanCheck1300/kanbanform.h"
#include "common/addin/memoryhandshakekey.h"
#include "common/ui/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace kanban;

namespace {

class KanbanForm : public testing::Test {
protected:
    void SetUp() override {
        // A job named "J" holding the golden Para0 as its one string; the window title checked
        // below takes this name.
        values = MemoryHandshakeKey::job(u"J"_qs, 1, {goldenPara0()});
        form = std::make_unique<TKanbanMainForm>(MemoryHandshakeKey::opener(values));
        ASSERT_TRUE(form->start());
    }
    // The save node is found by its text; findItems yields nothing and value(0) a null item if no
    // node carries exactly "確定".
    void save() { form->TreeView1Click(form->tree()->findItems(u"確定"_qs, Qt::MatchExactly).value(0)); }

    // Declared before the form, so the recorder is installed before the form exists and outlives
    // it, as members are destroyed in reverse order.
    ScopedRecordingMessages messages;
    // Shared with the opener, so whatever the form writes on saving can be read here afterwards.
    std::shared_ptr<MemoryHandshakeKey::Values> values;
    std::unique_ptr<TKanbanMainForm> form;
};

// The tree takes the focus when the window shows, and a repaint leaves it where the user put it.
TEST_F(KanbanForm, TheFocusIsGivenOnceWhenShown) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Offscreen, the window must be made active before any widget reports focus.
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(form->tree()->hasFocus());
    auto *name = form->findChild<QLineEdit *>(u"DKNameSE"_qs);
    name->setFocus();
    // If the form handed the focus to the tree on every paint, the name field would lose it here.
    form->repaint();
    QApplication::processEvents();
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(form->windowTitle(), u"J 設定 (VAZ-1300)"_qs);
}

// The golden job has the page option on, so the empty page-sum field is refused and the form turns
// to page 1, "検品情報"; Result stays 0. With pages off the same empty field passes.
TEST_F(KanbanForm, APageFieldRefusedOnlyWithSeveralPages) {
    auto *pageSum = form->findChild<QLineEdit *>(u"NHPSumTopNE"_qs);
    pageSum->clear();
    save();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, u"入力エラー"_qs);
    EXPECT_EQ(messages.recorder.shown[0].text, u"ページ総数データの先頭を入力してください。"_qs);
    EXPECT_EQ(form->currentPage(), 1);
    EXPECT_EQ(form->tree()->currentItem()->text(0), u"検品情報"_qs);
    EXPECT_EQ(values->value(u"Result"_qs).toInt(), 0);

    Settings s = form->settings();
    s.pages = false;
    form->fill(s);
    save();
    // Still one message: the second save raised none, and Result, SetCount and an empty Para1 were
    // written.
    EXPECT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(values->value(u"Result"_qs).toInt(), 1);
    EXPECT_EQ(values->value(u"SetCount"_qs).toInt(), 1);
    EXPECT_EQ(values->value(u"Para1"_qs).toString(), QString());
}

// A new job whose saving is switched on: every row is "HtNo", after the data and 999 long.
TEST(KanbanSendPage, ANewJobSavingOnShowsHtNoRows) {
    ScopedRecordingMessages messages;
    // A count of 0 and no strings make a new job.
    const auto values = MemoryHandshakeKey::job(u"J"_qs, 0, {});
    TKanbanMainForm form(MemoryHandshakeKey::opener(values));
    ASSERT_TRUE(form.start());
    form.TreeView1Click(form.tree()->findItems(u"データ保存"_qs, Qt::MatchExactly).value(0));
    // Switching saving on counts as a change and sets every send row to its new-job default.
    form.findChild<QCheckBox *>(u"SendFileChk"_qs)->click();
    EXPECT_TRUE(form.ChangeFlag);
    // Twelve rows, numbered from 1 in the widget names.
    for (int row = 1; row <= 12; ++row) {
        const QString n = QString::number(row);
        EXPECT_EQ(form.findChild<QComboBox *>(u"SField"_qs + n + u"CB"_qs)->currentText(), u"HtNo"_qs) << row;
        auto *top = form.findChild<QLineEdit *>(u"F"_qs + n + u"TopNE"_qs);
        EXPECT_EQ(top->text(), u"999"_qs);
        EXPECT_FALSE(top->isEnabled());
        EXPECT_EQ(form.findChild<QLineEdit *>(u"F"_qs + n + u"LenNE"_qs)->text(), u"999"_qs);
    }
    const Settings s = form.settings();
    EXPECT_TRUE(s.sending);
    EXPECT_EQ(s.fields[0], (SendField{u'H', 999, 999}));
}

} // namespace
