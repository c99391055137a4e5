/*
 * Tests what every add-in settings window gets from TAddinMainForm, using small subclasses that
 * fill its hooks. setDefaults serves a new job, fillFrom a loaded one, CheckData the save checks
 * and buildPara the strings to write. Each test has the manager write a job and calls start(),
 * which loads the key or refuses it. It then drives the window through TreeView1Click, the
 * keyboard or close(), and reads Result and Para0 back from the key alongside the recorded
 * messages.
 */
#include "handshakefixture.h"

#include "addins/common/addinmainform.h"
#include "addins/common/setbz.h"
#include "common/nedit.h"
#include "common/ui/messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Two pages with one edit each; the second must not be empty, and its text goes into Para0.
class TwoPageForm final : public TAddinMainForm {
public:
    // The key opener can be replaced, so a test can make a later open fail; the default opens the
    // store key.
    explicit TwoPageForm(HandshakeKeyOpener open = storeHandshakeKey())
        : TAddinMainForm(addinprograms::dataMatch(), std::move(open)) {
        // Pages are added in order, so first sits on page 0 and second on page 1; watchChanges
        // makes the user's edits set ChangeFlag.
        for (QLineEdit **edit : {&first, &second}) {
            auto *page = new QWidget;
            *edit = new QLineEdit(page);
            (new QVBoxLayout(page))->addWidget(*edit);
            addPage(page);
            watchChanges(page);
        }
    }
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;

protected:
    // The default for a new job; the save test's DEFZ shows that typed text goes after it.
    void setDefaults() override { second->setText(u"DEF"_qs); }
    std::optional<QString> fillFrom(const LoadedPara &loaded) override {
        // Reads 10 characters from position 1 of the first string, the same 10 that buildPara
        // writes.
        second->setText(GetParaStr(loaded.para[0], 1, 10));
        return std::nullopt;
    }
    bool CheckData() override {
        if (second->text().isEmpty())
            return refuse(second->parentWidget(), second, u"データを入力してください。"_qs);
        return true;
    }
    ParaSet buildPara() const override {
        // A count of 1 and an empty second string; Para0 is finished for this program around the
        // text padded to 10.
        return {1, {finishPara0(program(), *PutParaStr(second->text(), 10)), QByteArray()}};
    }
};

QTreeWidgetItem *node(const TAddinMainForm &form, const QString &text) {
    // Matches the whole text; the blank nodes all share the empty text, so only the named nodes
    // can be found this way.
    const auto found = form.tree()->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

class AddinMainForm : public HandshakeFixture {
protected:
    ScopedRecordingMessages messages;
};

TEST_F(AddinMainForm, StartsOnTheFirstPageWithTheLoadedValuesAndNoChange) {
    managerWrites(u"入荷"_qs, 1, {para0("bp0", u"ABC"_qs), u""_qs});
    TwoPageForm form;
    ASSERT_TRUE(form.start());
    // The title joins the job name the manager wrote with the program's title.
    EXPECT_EQ(form.windowTitle(), u"入荷 照合プログラム設定 (VAZ-1300)"_qs);
    EXPECT_EQ(form.second->text(), u"ABC"_qs);
    EXPECT_EQ(form.currentPage(), 0);
    // Filling in the loaded values counts neither as a change nor as a save.
    EXPECT_FALSE(form.ChangeFlag);
    EXPECT_FALSE(form.SetFlag);
    QStringList nodes;
    for (int i = 0; i < form.tree()->topLevelItemCount(); ++i)
        nodes << form.tree()->topLevelItem(i)->text(0);
    // The node texts come from the program passed in and do not follow the two pages added: the
    // tree shows three named page nodes, then blank, cancel, blank and save.
    EXPECT_EQ(nodes, QStringList({u"データ区分"_qs, u"照合条件"_qs, u"データ保存"_qs, QString(), u"キャンセル"_qs, QString(), u"更新"_qs}));
}

TEST_F(AddinMainForm, ARefusedLoadEndsBeforeTheWindowIsShown) {
    // Count 7 with no strings is refused: start() returns false after one error message and before
    // any show().
    managerWrites(u"J"_qs, 7, {});
    TwoPageForm form;
    EXPECT_FALSE(form.start());
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, u"設定エラー"_qs);
    EXPECT_EQ(messages.recorder.shown[0].text, u"設定データが異常です"_qs);
}

TEST_F(AddinMainForm, AnEditIsNeverDiscardedWithoutTheQuestion) {
    managerWrites(u"J"_qs, 0, {});
    TwoPageForm form;
    ASSERT_TRUE(form.start());
    form.show();
    QTest::keyClicks(form.first, u"x"_qs);
    EXPECT_TRUE(form.ChangeFlag);

    // Answers are used in order; No keeps both the window and the edit.
    messages.recorder.answers = {MsgAnswer::No};
    form.TreeView1Click(node(form, u"キャンセル"_qs));
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, u"アドイン照合設定"_qs);
    EXPECT_EQ(messages.recorder.shown[0].text, u"設定したデータを破棄してもいいですか？"_qs);
    EXPECT_EQ(messages.recorder.shown[0].buttons, MsgButtons::YesNo);

    messages.recorder.answers = {MsgAnswer::Yes};
    // close() goes through the same question; Yes closes without writing, so Result stays 0.
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(integer(u"Result"_qs).value, 0);
}

TEST_F(AddinMainForm, WithoutAnEditTheWindowClosesSilently) {
    managerWrites(u"J"_qs, 0, {});
    TwoPageForm form;
    ASSERT_TRUE(form.start());
    form.show();
    // Without a change, cancel closes at once and asks nothing.
    form.TreeView1Click(node(form, u"キャンセル"_qs));
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
}

TEST_F(AddinMainForm, AFailingCheckShowsTheFieldAndWritesNothing) {
    managerWrites(u"J"_qs, 0, {});
    TwoPageForm form;
    ASSERT_TRUE(form.start());
    form.show();
    // Made active so that focusWidget reports where the refused check put focus.
    form.activateWindow();
    form.second->clear();
    // clear() from code is followed by changed() to mark the form as edited.
    form.changed();
    form.TreeView1Click(node(form, u"更新"_qs));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.currentPage(), 1);
    EXPECT_EQ(form.tree()->currentItem(), node(form, u"照合条件"_qs));
    EXPECT_EQ(form.focusWidget(), form.second);
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, u"入力エラー"_qs);
    EXPECT_EQ(messages.recorder.shown[0].icon, MsgIcon::Warning);
    EXPECT_EQ(integer(u"Result"_qs).value, 0);
}

TEST_F(AddinMainForm, SavingWritesResultAndClosesWithoutTheQuestion) {
    managerWrites(u"J"_qs, 0, {});
    TwoPageForm form;
    ASSERT_TRUE(form.start());
    form.show();
    QTest::keyClicks(form.second, u"Z"_qs);
    form.TreeView1Click(node(form, u"更新"_qs));
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
    EXPECT_EQ(integer(u"Result"_qs).value, 1);
    // The typed Z follows the DEF default, and Para0 begins with the text that fillFrom reads
    // back.
    EXPECT_EQ(string(u"Para0"_qs).value.left(4), u"DEFZ"_qs);
}

TEST_F(AddinMainForm, TheKeyboardMovesBetweenPagesAndOnlyEnterSaves) {
    managerWrites(u"J"_qs, 0, {});
    TwoPageForm form;
    ASSERT_TRUE(form.start());
    form.show();
    QTreeWidget *tree = form.tree();
    tree->setFocus();
    // Down from page 0 selects page 1. Two more Downs land on cancel, skipping the blank node, and
    // moving onto cancel or save runs neither.
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(form.currentPage(), 1);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(tree->currentItem(), node(form, u"キャンセル"_qs));
    QTest::keyClick(tree, Qt::Key_Down);
    ASSERT_EQ(tree->currentItem(), node(form, u"更新"_qs));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.currentPage(), 1);
    EXPECT_EQ(integer(u"Result"_qs).value, 0);
    // Only Return on the save node saves and closes.
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(integer(u"Result"_qs).value, 1);
}

TEST_F(AddinMainForm, AFailedSaveKeepsTheWindowAndTheEdits) {
    managerWrites(u"J"_qs, 0, {});
    int opened = 0;
    // The key opens for loading only.
    TwoPageForm form([&]() -> std::unique_ptr<HandshakeKey> {
        // The first open, the load done by start(), gets the store key; every later open gets
        // null, so the save cannot write.
        return opened++ == 0 ? std::make_unique<StoreHandshakeKey>() : nullptr;
    });
    ASSERT_TRUE(form.start());
    form.show();
    QTest::keyClicks(form.second, u"Z"_qs);
    form.TreeView1Click(node(form, u"更新"_qs));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.ChangeFlag);
    // The edits stay in the window for another try.
    EXPECT_EQ(form.second->text(), u"DEFZ"_qs);
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, u"設定エラー"_qs);
    EXPECT_EQ(messages.recorder.shown[0].text, u"設定データの一時保存ができません"_qs);
    EXPECT_EQ(integer(u"Result"_qs).value, 0);
}

} // namespace

namespace {

// Confirms the buzzer dialog as soon as it is shown, after typing a count.
void confirmBuzzerWhenShown() {
    // singleShot(0) fires once the event loop turns inside the buzzer dialog, so by then the
    // dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TSetBzForm *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->findChild<TNEdit *>(u"BzCountNE"_qs), u"2"_qs);
        // EndBtnClick confirms the dialog with the typed count.
        dialog->EndBtnClick();
    });
}

TEST_F(AddinMainForm, AConfirmedBuzzerDialogCountsAsAChange) {
    managerWrites(u"J"_qs, 0, {});
    TwoPageForm form;
    ASSERT_TRUE(form.start());
    form.show();
    TBzDat ok{QString(), 1, 1, 3, 1, 0};
    confirmBuzzerWhenShown();
    form.editBuzzer(u'O', ok);
    // The typed 2 is appended to the count 1 shown in the edit, which gives 12.
    EXPECT_EQ(ok.Count, 12);
    EXPECT_TRUE(form.ChangeFlag);
}

} // namespace

namespace {

// One page with a drop-down list; counts the Enter keys that reach the page.
class ListForm final : public TAddinMainForm {
public:
    // Takes the program, so the same page can be tried under each program's rule for Enter.
    explicit ListForm(const AddinProgram &program) : TAddinMainForm(program, storeHandshakeKey()) {
        auto *page = new QWidget;
        list = new QComboBox(page);
        list->addItems({u"標準"_qs, u"横倍"_qs});
        (new QVBoxLayout(page))->addWidget(list);
        // The filter sits on the page rather than the list, so it counts only the Return keys the
        // list passes on.
        page->installEventFilter(&enters);
        addPage(page);
    }

    struct EnterCount : QObject {
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return)
                ++count;
            // Returning false means counting never consumes a key.
            return false;
        }
        int count = 0;
    } enters;
    QComboBox *list = nullptr;
};

TEST_F(AddinMainForm, ListsAreChosenFromNeverTypedIntoAndEnterPassesWhereTheProgramSays) {
    managerWrites(u"J"_qs, 0, {});
    struct Case { const AddinProgram *program; int entersPassed; };
    const Case cases[] = {{&addinprograms::dataMatch(), 1}, {&addinprograms::stockIO(), 1}, {&addinprograms::dateCheck(), 1},
                          {&addinprograms::kanbanCheck(), 0}, {&addinprograms::pickCheck(), 0}};
    for (const Case &c : cases) {
        ListForm form(*c.program);
        ASSERT_TRUE(form.start());
        form.show();
        form.list->setFocus();
        // Typing a letter must not change the choice, because lists are chosen from, never typed
        // into.
        QTest::keyClicks(form.list, u"y"_qs);
        EXPECT_EQ(form.list->currentIndex(), 0) << c.program->name.toStdString();
        QTest::keyClick(form.list, Qt::Key_Down);
        EXPECT_EQ(form.list->currentIndex(), 1) << c.program->name.toStdString();
        QTest::keyClick(form.list, Qt::Key_Return);
        // Return on the closed list reaches the page for three programs and is kept by the list
        // for KanbanCheck1300 and PickCheck1300.
        EXPECT_EQ(form.enters.count, c.entersPassed) << c.program->name.toStdString();
        // None of these keys opens the popup.
        EXPECT_FALSE(form.list->view()->isVisible());
    }
}

} // namespace
