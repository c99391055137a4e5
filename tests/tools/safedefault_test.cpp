// Every question whose Yes gives work up (discard, overwrite, delete, quit) has No as its default
// button, so an Enter pressed by habit keeps the work. Each row opens a window of the gallery in
// its typical state and asks the question as the user would.
#include "tools/gallery/gallery.h"

#include "addins/common/addinmainform.h"
#include "common/ui/filedialogs.h"
#include "common/ui/messages.h"
#include "manager/editor/setgyoumu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Records a failure that does not stop the test when the named descendant is missing, and returns
// null in that case. Callers either test the pointer or dereference it directly.
template <class T>
T *child(QWidget *window, const char *name) {
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void click(QWidget *window, const char *name) {
    if (auto *button = child<QAbstractButton>(window, name))
        button->click();
}

// Typing key by key, rather than setting the text, runs the same edit signals that a user's typing
// would.
void type(QWidget *window, const char *name, const QString &text) {
    if (auto *edit = child<QLineEdit>(window, name)) {
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
}

// ASSERT_NE returns only from this helper when the window is not the job editor, so the test goes
// on and then fails on the unasked question.
void deleteFromPopup(QWidget *window, EditList list) {
    auto *editor = dynamic_cast<TSetGyForm *>(window);
    ASSERT_NE(editor, nullptr);
    editor->preparePopup(list);
    if (auto *del = child<QAction>(window, "DelMItem"))
        del->trigger();
}

// The text is compared whole, CR LF line breaks included, with each message that was recorded.
struct Question {
    const char *name;
    const char *window;                        // gallery entry
    std::function<void(QWidget *)> ask;        // what the user does that asks it
    const char16_t *text;
};

const Question kQuestions[] = {
    {"JobEditorClosesAChangedSet", "job-editor-mode0",
     [](QWidget *w) {
         type(w, "GNameSE", u"X"_qs);
         click(w, "CloseTBtn");
     },
     u"業務設定が変更されています。\r\n現在のデータを破棄してもいいですか？"},
    {"JobEditorStartsANewSet", "job-editor-mode0", [](QWidget *w) { click(w, "NewTBtn"); },
     u"現在のデータを破棄してもいいですか？"},
    {"JobEditorDeletesAJob", "job-editor-mode0", [](QWidget *w) { deleteFromPopup(w, EditList::Jobs); },
     u"「入荷検品」の業務を\r\n削除してもいいですか？"},
    {"JobEditorDeletesAnItem", "job-editor-mode0-last-item", [](QWidget *w) { deleteFromPopup(w, EditList::Data); },
     u"「数量」の項目を\r\n削除してもいいですか？"},
    {"BarcodeDialogCancelsAChange", "dialog-barcode-symbologies",
     [](QWidget *w) {
         child<QCheckBox>(w, "QrChk")->click();
         w->close();
     },
     u"変更したデータを破棄してもいいですか？"},
    {"MasterReferenceCancelsAChange", "dialog-master-reference",
     [](QWidget *w) {
         auto *masters = child<QComboBox>(w, "MasterCB");
         // Picks a master other than the current one, whichever that is, so the dialog always has
         // a change to discard.
         masters->setCurrentIndex(masters->currentIndex() == 1 ? 2 : 1);
         click(w, "CancelBtn");
     },
     u"変更したデータを破棄してもいいですか？"},
    {"MasterDefinitionDeletes", "dialog-master-definitions",
     [](QWidget *w) {
         child<QListWidget>(w, "MasterList")->setCurrentRow(1);
         click(w, "DelBtn");
     },
     u"削除してもいいですか？"},
    {"MasterDefinitionOverwrites", "dialog-master-definitions", [](QWidget *w) { click(w, "AddBtn"); },
     u"同一ファイル名のマスターが存在します。\r\nフィールドデータを上書きしますか？"},
    {"MainWindowEnds", "main-window", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); },
     u"終了してもいいですか？"},
    {"AddInProgramCancelsAChange", "addin-frame-datamatch",
     [](QWidget *w) {
         // The reference cast throws if the entry is not an add-in form. The change flag is set
         // directly so that cancelling has work to give up.
         auto &form = dynamic_cast<TAddinMainForm &>(*w);
         form.ChangeFlag = true;
         const auto cancel = form.tree()->findItems(u"キャンセル"_qs, Qt::MatchExactly);
         ASSERT_FALSE(cancel.isEmpty());
         form.TreeView1Click(cancel.first());
     },
     u"設定したデータを破棄してもいいですか？"},
};

class SafeDefault : public testing::TestWithParam<Question> {};

TEST_P(SafeDefault, EnterKeepsTheWork) {
    const Question &q = GetParam();
    // If several entries share the name, the last one wins. With no match the pointer stays empty
    // and the test stops here.
    std::unique_ptr<QWidget> window;
    for (const auto &entry : galleryEntries())
        if (entry.name == QLatin1String(q.window))
            window.reset(entry.create());
    ASSERT_TRUE(window) << q.window;
    window->show();
    // Processes pending events so the window is shown and laid out before the user's action runs.
    QApplication::processEvents();

    ScopedRecordingMessages messages;
    // Every question is answered No, up to eight in a row. An action that asks more than once
    // still gets an answer each time.
    messages.recorder.answers = QList<MsgAnswer>(8, MsgAnswer::No);
    q.ask(window.get());
    const QString text = QString::fromUtf16(q.text);
    bool asked = false;
    QStringList others;
    // All recorded texts are collected for the failure message. Each showing of the expected text
    // must offer Yes and No with No as the default.
    for (const auto &shown : messages.recorder.shown) {
        others << shown.text;
        if (shown.text != text)
            continue;
        asked = true;
        EXPECT_EQ(shown.buttons, MsgButtons::YesNo);
        EXPECT_EQ(shown.defaultButton, MsgAnswer::No);
    }
    EXPECT_TRUE(asked) << "not asked: " << text.toStdString() << "\nshown: " << others.join(u'|').toStdString();
    window->hide();
}

// Each row's name becomes the test's suffix, so it must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Windows, SafeDefault, testing::ValuesIn(kQuestions),
                         [](const testing::TestParamInfo<Question> &info) { return std::string(info.param.name); });

} // namespace
