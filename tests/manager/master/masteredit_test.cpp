/*
 * Tests the master file editor window and its field layout dialog through their button slots, the
 * grid's model and named child widgets, with message boxes and file dialogs replaced by recorders.
 * Each answer queued in a recorder is taken by the next dialog of that kind, and each message
 * shown is kept for checking. The editor fixture writes a master of layout 6,4 (a 6-byte key, a
 * 4-byte field and CR LF, 12 bytes a record) with its M.fld, opens it by queuing its path as the
 * file dialog's answer, and types into cells through the model. Each test then checks the bytes on
 * disk, the store's record count, the shown page and the window's title or messages.
 */
#include "common/nedit.h"
#include "common/platform/namelock.h"
#include "common/ui/filedialogs.h"
#include "common/ui/messages.h"
#include "manager/master/masteredit.h"
#include "manager/master/masterfld.h"
#include "manager/jobfile/bnffile.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A missing or unreadable file gives a marker that no expected content equals, so the comparison
// fails instead of matching an empty file.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Records "R00001" + "data" + CR LF of layout 6,4.
QByteArray numberedMaster(int n) {
    QByteArray bytes;
    for (int i = 1; i <= n; ++i)
        bytes += QStringLiteral("R%1data\r\n").arg(i, 5, 10, QLatin1Char('0')).toLatin1();
    return bytes;
}

// The recorders are declared before the form, so the form is built with them in place and
// destroyed before they are.
class MasterEditor : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScopedRecordingMessages messages;
    ScopedRecordingFileDialogs dialogs;
    TMasterForm form;

    QString write(const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // The companion layout file is written first under the same base name, so the open finds the
    // widths 6,4 for the 12-byte records.
    QString master(int records) {
        write("M.fld", "6,4\r\n");
        return write("M.DAT", numberedMaster(records));
    }
    void open(const QString &path) {
        // The queued path is the answer the open file dialog takes; an empty string acts as a
        // cancel.
        dialogs.recorder.answers << path;
        form.OpenBtnClick();
    }
    // Grid columns are offset by one from the page's fields: column 0 holds the row number, column
    // 1 the key and column 2 the reference data.
    void type(int row, int column, const QString &text) {
        QAbstractItemModel *model = form.grid()->model();
        model->setData(model->index(row, column), text);
    }
    // Gives an empty string when no message has been shown yet.
    QString lastMessage() const { return messages.recorder.shown.isEmpty() ? QString() : messages.recorder.shown.last().text; }
};

// Each refused open, whatever the reason, must leave the first master open and shown.
TEST_F(MasterEditor, OpenRefusesExtensionsAndBadLayoutsAndACancelKeepsTheMaster) {
    const QString good = master(3);
    open(good);
    ASSERT_TRUE(form.document().isOpen());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("マスターファイル（M.DAT）編集[*]"));

    // The extension alone is refused, before any layout or content is read.
    open(write("JOB.PD4", "x"));
    EXPECT_EQ(lastMessage(), QStringLiteral("JOB.PD4\r\nのファイルは指定できません。"));
    // A zero width in the companion file is refused as a bad layout.
    write("X.fld", "10,0\r\n");
    open(write("X.DAT", "x"));
    EXPECT_EQ(lastMessage(), QStringLiteral("フィールドデータが異常です。"));
    write("Y.fld", "6,4\r\n");
    // 13 bytes are not a whole number of 12-byte records, so the file is refused on open.
    open(write("Y.DAT", "half a record"));
    EXPECT_EQ(lastMessage(), QStringLiteral("ファイルアクセスができません"));
    open(QString());   // cancelled

    EXPECT_TRUE(form.document().isOpen());
    EXPECT_EQ(form.currentMaster(), good);
    EXPECT_EQ(form.page()->cell(2, 0), QStringLiteral("R00003"));
}

// A save under a new name writes the records and a matching .fld beside the target, leaves the
// source file as it was and makes the target the current master.
TEST_F(MasterEditor, EditAndSaveReplacesTheFileAndWritesTheFld) {
    const QString path = master(3);
    open(path);
    // The typed text is cut to whole characters that fit the 4-byte field, so one of the three is
    // dropped.
    type(1, 2, QStringLiteral("あいう"));   // 6 bytes into a width of 4
    EXPECT_EQ(form.grid()->text(1, 2), QStringLiteral("あい"));
    EXPECT_TRUE(form.document().modified());
    const QString target = dir.filePath(QStringLiteral("OUT.TXT"));
    dialogs.recorder.answers << target;
    form.SaveAsBtnClick();
    EXPECT_FALSE(form.document().modified());
    QByteArray expected = numberedMaster(3);
    // Row 1 is record 2: 1 × 12 bytes, plus the 6-byte key, gives offset 18 for its 4-byte field.
    expected.replace(12 + 6, 4, "\x82\xA0\x82\xA2");
    EXPECT_EQ(readAll(target), expected);
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("OUT.fld"))), QByteArray("6,4\r\n"));
    EXPECT_EQ(readAll(path), numberedMaster(3));
    EXPECT_EQ(form.currentMaster(), target);
}

// While an import or a receive holds the master's name, the save changes nothing and says why.
TEST_F(MasterEditor, SaveChangesNothingWhileAnotherWriterHoldsTheName) {
    const QString path = master(3);
    open(path);
    type(0, 2, QStringLiteral("ab"));
    {
        // While this lock holds the master's name, the save must refuse; the lock is released when
        // it goes out of scope, which lets the second save go through.
        platform::NameLock import;
        ASSERT_EQ(import.acquire(path), platform::NameLock::Outcome::Held);
        dialogs.recorder.answers << path;
        form.SaveAsBtnClick();
        EXPECT_EQ(lastMessage(), QStringLiteral("M.DAT\r\nは他のプログラムが書き込み中のため保存できません。\r\n"
                                                "しばらくしてからもう一度保存してください。"));
        EXPECT_EQ(readAll(path), numberedMaster(3));
        EXPECT_TRUE(form.document().modified());
    }
    dialogs.recorder.answers << path;
    form.SaveAsBtnClick();
    EXPECT_FALSE(form.document().modified());
    // The two typed characters are padded with spaces to the field width of 4.
    EXPECT_TRUE(readAll(path).startsWith("R00001ab  \r\n"));
}

TEST_F(MasterEditor, SaveRefusesImportSourcesAndAsksBeforeADifferentFld) {
    open(master(2));
    type(0, 1, QStringLiteral("K"));
    // Import sources and a .fld name are refused as save targets before anything is written, each
    // with a message naming the file.
    for (const char *name : {"BOOK.xlsx", "DB.accdb", "A.FLD"}) {
        dialogs.recorder.answers << dir.filePath(QString::fromLatin1(name));
        form.SaveAsBtnClick();
        EXPECT_EQ(lastMessage(), QString::fromLatin1(name) + QStringLiteral("\r\nのファイル名は指定できません。"));
    }
    // An existing SHARED.fld with other widths makes the save ask; answering No leaves both files
    // untouched and the edits pending.
    write("SHARED.fld", "8,20\r\n");
    dialogs.recorder.answers << dir.filePath(QStringLiteral("SHARED.DAT"));
    messages.recorder.answers << MsgAnswer::No;
    form.SaveAsBtnClick();
    EXPECT_EQ(lastMessage(), QStringLiteral("SHARED.fld\r\nのフィールド情報が異なります。上書きしてもいいですか？"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("SHARED.DAT"))));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("SHARED.fld"))), QByteArray("8,20\r\n"));
    EXPECT_TRUE(form.document().modified());
}

TEST_F(MasterEditor, AnIncompletePendingRowStopsTheSave) {
    open(master(3));
    // Row 3 is the empty row after the 3 records; a key there without its reference data makes a
    // pending row that cannot be stored.
    type(3, 1, QStringLiteral("NEW"));
    const qsizetype asked = dialogs.recorder.asked.size();
    form.SaveAsBtnClick();
    EXPECT_EQ(lastMessage(), QStringLiteral("No4の参照データ１を入力してください。"));
    // The dialog count is unchanged, so the pending-row check stops the save before the target is
    // asked.
    EXPECT_EQ(dialogs.recorder.asked.size(), asked);
    EXPECT_EQ(form.store()->count(), 3);
}

// Text typed into a cell and not confirmed with Enter or Tab is taken by every command: it reaches
// the saved or sent file, the store, or at least makes the window ask before dropping it.
TEST_F(MasterEditor, EveryCommandTakesTheTextOfAnOpenCellEditor) {
    QByteArray sent;
    // The sender reads the file at the time of the send, since a streamed copy may be removed once
    // the send returns.
    form.setSender([&](QWidget *, const QString &file, const QString &, const QString &) {
        sent = readAll(file);
        return std::optional<QString>();
    });
    const QString out = dir.filePath(QStringLiteral("OUT.DAT"));
    const auto stored = [&] {
        QByteArray bytes;
        form.store()->streamTo([&](QByteArrayView b) { bytes += b; return platform::FileError{}; });
        return bytes;
    };
    // The typed text is looked for in the page's field 1 only while the document stays open after
    // the No answer.
    const auto kept = [&] { return form.document().isOpen() ? form.page()->cell(0, 1).toLatin1() : QByteArray(); };
    // The answer is captured by value, so each case queues its own answer when its before step
    // runs.
    const auto answer = [&](MsgAnswer a) { return [&, a] { messages.recorder.answers << a; }; };
    struct Case {
        const char *button;
        std::function<void()> before;
        std::function<QByteArray()> result;
    };
    // 25 records fill more than one page, so the paging buttons have a page to move to.
    const QString path = master(25);
    const Case cases[] = {
        {"SaveAsBtn", [&] { dialogs.recorder.answers << out; }, [&] { return readAll(out); }},
        {"SendBtn", {}, [&] { return sent; }},
        {"NextPageBtn", {}, stored},
        {"DownBtn", {}, stored},
        {"InsBtn", {}, stored},
        {"ImportBtn", [&] { dialogs.recorder.answers << QString(); }, stored},   // cancelled at the file dialog
        {"CloseBtn", answer(MsgAnswer::No), kept},
        {"EndBtn", answer(MsgAnswer::No), kept},
        {"SaveBtn", {}, [&] { return readAll(path); }},   // last: it writes the master every case opens
    };
    form.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        // Clears the modified flag left by the previous case before the master is opened again.
        form.document().setModified(false);
        open(path);
        ASSERT_TRUE(form.document().isOpen());
        MasterGrid *grid = form.grid();
        // Grid column 2 is the data field of record 1, whose stored text is "data".
        grid->setCurrentCell(0, 2);
        grid->edit(grid->currentIndex());
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("ZZ"));
        // The typed text sits in the open editor only; the model still holds the stored text until
        // a command takes it.
        ASSERT_EQ(grid->text(0, 2), QStringLiteral("data"));   // in the editor only
        if (c.before)
            c.before();
        form.findChild<QAbstractButton *>(QString::fromLatin1(c.button))->click();
        EXPECT_TRUE(c.result().contains("ZZ"));
    }
}

// A pending new row is removed by the delete command with the same confirmation as a stored
// record, and the store keeps its 3 records.
TEST_F(MasterEditor, TheNewRowIsDeletedLikeAnyOther) {
    const QString path = master(3);
    open(path);
    type(3, 1, QStringLiteral("NEW"));   // a key without its reference data
    form.grid()->setCurrentCell(3, 1);
    messages.recorder.answers << MsgAnswer::Yes;
    form.DelBtnClick();
    EXPECT_EQ(lastMessage(), QStringLiteral("ﾚｺｰﾄﾞNo4を削除してもいいですか？"));
    EXPECT_EQ(form.grid()->text(3, 1), QString());
    EXPECT_EQ(form.store()->count(), 3);

    type(0, 2, QStringLiteral("ab"));
    dialogs.recorder.answers << path;
    form.SaveAsBtnClick();
    EXPECT_FALSE(form.document().modified());
    QByteArray expected = numberedMaster(3);
    expected.replace(6, 4, "ab  ");
    EXPECT_EQ(readAll(path), expected);
}

// Paging, delete and insert move the top of the page and renumber the rows.
TEST_F(MasterEditor, PagingInsertAndDelete) {
    open(master(5));
    // With 5 records, six moves down stop with record 5 at the top of the page.
    for (int i = 0; i < 6; ++i)
        form.DownBtnClick();
    EXPECT_EQ(form.page()->DTop, 5);
    EXPECT_EQ(form.page()->cell(0, 0), QStringLiteral("R00005"));

    open(master(21));
    form.NextPageBtnClick();
    // A page holds 20 rows, so the next page starts at record 21.
    EXPECT_EQ(form.page()->DTop, 21);
    form.grid()->setCurrentCell(0, 1);
    form.DelBtnClick();
    EXPECT_EQ(messages.recorder.shown.last().text, QStringLiteral("ﾚｺｰﾄﾞNo21を削除してもいいですか？"));
    // Deleting the only record on the last page leaves it empty, and the view goes back to the
    // page starting at record 1.
    EXPECT_EQ(form.page()->DTop, 1);
    EXPECT_EQ(form.store()->count(), 20);

    open(master(25));
    form.grid()->setCurrentCell(2, 1);
    // Inserting at grid row 2 puts a blank record at position 3 and shifts record 3 one row down,
    // where the row number column shows 4.
    form.InsBtnClick();
    EXPECT_EQ(form.store()->count(), 26);
    EXPECT_EQ(form.page()->cell(2, 0), QString());
    EXPECT_EQ(form.page()->cell(3, 0), QStringLiteral("R00003"));
    EXPECT_EQ(form.grid()->text(3, 0), QStringLiteral("4"));
}

TEST_F(MasterEditor, NewMasterTakesTheDialogsLayout) {
    // The layout asker stands for the field dialog and returns the widths 8,20 without showing it.
    form.setLayoutAsker([](QWidget *, const master::TMasterLayout &) { return master::layoutFromList(QStringLiteral("8,20")); });
    form.NewBtnClick();
    ASSERT_TRUE(form.document().isOpen());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("マスターファイル新規作成[*]"));
    EXPECT_EQ(form.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("検索キー(8桁)"));
    EXPECT_EQ(form.grid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("参照データ１(20桁)"));
    // A new master with no records has nothing to save, so no file dialog is asked.
    form.SaveAsBtnClick();   // nothing to save
    EXPECT_TRUE(dialogs.recorder.asked.isEmpty());

    // Enter in the last field of a row with a key: a record, and the focus one row down.
    type(0, 1, QStringLiteral("K1"));
    // Text with no CP932 form is refused as a whole, and the cell stays empty.
    type(0, 2, QStringLiteral("\U0001F600"));   // no CP932 form: refused
    EXPECT_EQ(form.grid()->text(0, 2), QString());
    type(0, 2, QStringLiteral("ﾃｽﾄ"));
    form.grid()->setCurrentCell(0, 2);
    // Enter in the last field of a row with a key stores the row as record 1 and moves to row 1,
    // whose row number is 2.
    emit form.grid()->enterPressed();
    EXPECT_EQ(form.store()->count(), 1);
    EXPECT_EQ(form.grid()->currentRow(), 1);
    EXPECT_EQ(form.grid()->text(1, 0), QStringLiteral("2"));
}

TEST_F(MasterEditor, SendDerivesTheTerminalName) {
    QString sentFile, sentName, sentWidths;
    // The sender is handed the file to send, the name derived for the terminal and the width list.
    form.setSender([&](QWidget *, const QString &file, const QString &name, const QString &widths) {
        sentFile = file;
        sentName = name;
        sentWidths = widths;
        return std::optional<QString>();
    });
    write("shohin.fld", "6,4\r\n");
    const QString path = write("shohin.dat", numberedMaster(2));
    open(path);
    form.SendBtnClick();
    // The derived name is the file name in upper case.
    EXPECT_EQ(sentName, QStringLiteral("SHOHIN.DAT"));
    EXPECT_EQ(sentWidths, QStringLiteral("6,4"));
    EXPECT_EQ(sentFile, path);   // unchanged: the master itself
    type(0, 1, QStringLiteral("X"));
    form.SendBtnClick();
    // After an edit, the records are streamed to a separate file for the send instead of sending
    // the master.
    EXPECT_NE(sentFile, path);
    EXPECT_FALSE(QFile::exists(sentFile));   // the streamed copy is gone after the send
}

// "上書き保存" writes the open master where it is, without a dialog; a new master is asked a name.
TEST_F(MasterEditor, SaveWritesTheOpenFileInPlaceAndTheTitleShowsUnsavedChanges) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const QString path = master(3);
    open(path);
    EXPECT_FALSE(form.isWindowModified());
    type(2, 2, QStringLiteral("zz"));
    EXPECT_TRUE(form.isWindowModified());
    const qsizetype asked = dialogs.recorder.asked.size();
    // Ctrl+S saves the open master in place: no file dialog is asked and the title's modified mark
    // is cleared.
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.recorder.asked.size(), asked);
    EXPECT_FALSE(form.isWindowModified());
    QByteArray expected = numberedMaster(3);
    // Row 2 is record 3, so its field starts at 2 × 12 + 6 = 30.
    expected.replace(24 + 6, 4, "zz  ");
    EXPECT_EQ(readAll(path), expected);
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("M.fld"))), QByteArray("6,4\r\n"));

    form.setLayoutAsker([](QWidget *, const master::TMasterLayout &) { return master::layoutFromList(QStringLiteral("6,4")); });
    form.NewBtnClick();
    type(0, 1, QStringLiteral("K"));
    type(0, 2, QStringLiteral("d"));
    form.grid()->setCurrentCell(0, 2);
    emit form.grid()->enterPressed();
    const QString fresh = dir.filePath(QStringLiteral("NEW.DAT"));
    dialogs.recorder.answers << fresh;
    form.SaveBtnClick();
    // A new master has no file yet, so the save asks a name; the key "K" is padded to 6 bytes and
    // "d" to 4.
    EXPECT_EQ(readAll(fresh), QByteArray("K     d   \r\n"));
    EXPECT_EQ(form.currentMaster(), fresh);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("マスターファイル（NEW.DAT）編集[*]"));
}

// The key is searched from the focused record on; searching again goes on past the record found.
TEST_F(MasterEditor, KeySearchGoesOnFromTheFocusedRecord) {
    QByteArray bytes = numberedMaster(60);
    // Record 45 starts at byte 44 × 12 and record 10 at 9 × 12; each key is padded to 6 bytes.
    bytes.replace(44 * 12, 6, "KEY   ");   // record 45
    bytes.replace(9 * 12, 6, "KEY   ");    // record 10
    write("M.fld", "6,4\r\n");
    open(write("M.DAT", bytes));
    auto *edit = form.findChild<QLineEdit *>(QStringLiteral("FindEdit"));
    auto *find = form.findChild<QAbstractButton *>(QStringLiteral("FindBtn"));
    ASSERT_TRUE(edit && find);
    edit->setText(QStringLiteral("KEY"));
    // The search starts at record 13, so record 10 is passed over and record 45 is the first
    // match.
    form.grid()->setCurrentCell(12, 1);   // record 13: record 10 is behind it
    find->click();
    EXPECT_EQ(form.page()->DTop, 45);
    EXPECT_EQ(form.grid()->currentRow(), 0);
    const qsizetype shown = messages.recorder.shown.size();
    find->click();
    EXPECT_EQ(form.page()->DTop, 45);
    // A second search starts past record 45, finds no other match, leaves the page where it was
    // and shows one message.
    EXPECT_EQ(messages.recorder.shown.size(), shown + 1);   // no further record: told so

    form.findChild<QLineEdit *>(QStringLiteral("GoToEdit"))->setText(QStringLiteral("58"));
    form.findChild<QAbstractButton *>(QStringLiteral("GoToBtn"))->click();
    EXPECT_EQ(form.page()->DTop, 58);
    EXPECT_EQ(form.grid()->text(0, 1), QStringLiteral("R00058"));
    form.findChild<QAbstractButton *>(QStringLiteral("FirstPageBtn"))->click();
    EXPECT_EQ(form.page()->DTop, 1);
    // 60 records plus the place after the last one make 61 rows, so 20 rows a page gives 4 pages.
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("PositionLabel"))->text(), QStringLiteral("ページ 1 / 4　60 件"));
}

// The widths of a new master taken from the master definitions of a job settings file.
TEST(MasterFldForm, TakesTheWidthsOfAJobSetsMasterDefinition) {
    QTemporaryDir dir;
    ScopedRecordingMessages messages;
    ScopedRecordingFileDialogs dialogs;
    TJobSet set = newJobSet();
    set.BaseSet.MstCount = 3;
    // Each definition gives a name, a field count that includes the key, the key width and the
    // reference widths: here 3 fields, key 13, then 20 and 8.
    set.BaseSet.MstDat[0] = {QStringLiteral("SHOHIN.DAT"), 3, 13, {20, 8, 10, 10, 10}, 0};
    set.BaseSet.MstDat[1] = {QStringLiteral("BAD.DAT"), 2, 0, {20, 10, 10, 10, 10}, 0};   // no key width: left out
    set.BaseSet.MstDat[2] = {QStringLiteral("TANTO.DAT"), 2, 6, {40, 10, 10, 10, 10}, 0};
    const QString job = dir.filePath(QStringLiteral("JOB.BNF"));
    // SaveBnf returning a false value means the job settings file was written.
    ASSERT_FALSE(bnffile::SaveBnf(job, set, QDateTime::currentDateTime(), std::nullopt));

    master::TMasterLayout start;
    start.FldCnt = 2;
    TMasterFldForm form(start);
    dialogs.recorder.answers << job;
    form.findChild<QAbstractButton *>(QStringLiteral("FromJobBtn"))->click();
    auto *masters = form.findChild<QComboBox *>(QStringLiteral("JobMstCB"));
    // BAD.DAT has a key width of 0, so only two of the three definitions are listed.
    ASSERT_EQ(masters->count(), 2);
    EXPECT_EQ(masters->itemText(1), QStringLiteral("TANTO.DAT (6,40)"));
    form.findChild<QAbstractButton *>(QStringLiteral("OkBtn"))->click();
    ASSERT_TRUE(form.layout());
    // The first listed master, SHOHIN.DAT, gives its key and two reference widths; the starting
    // count of 2 is replaced by 3.
    EXPECT_EQ(form.layout()->widthList(), QStringLiteral("13,20,8"));
}

TEST(MasterFldForm, ConfirmChecksTheWidths) {
    ScopedRecordingMessages messages;
    master::TMasterLayout start;
    start.FldCnt = 2;
    TMasterFldForm form(start);
    auto *key = form.findChild<TNEdit *>(QStringLiteral("KeyFldNE"));
    auto *count = form.findChild<QComboBox *>(QStringLiteral("FldCntCB"));
    auto *ok = form.findChild<QAbstractButton *>(QStringLiteral("OkBtn"));
    ASSERT_TRUE(key && count && ok);
    // A key width of 0 is refused with a message, and no layout is produced.
    key->setText(QStringLiteral("0"));
    ok->click();
    EXPECT_EQ(messages.recorder.shown.last().text, QStringLiteral("参照キー桁数の入力エラーです。"));
    key->setText(QStringLiteral("13"));
    // Index 4 of the count box stands for five reference fields, so all five width edits are
    // shown.
    count->setCurrentIndex(4);
    for (int k = 1; k <= 5; ++k)
        form.findChild<TNEdit *>(QStringLiteral("Fld%1NE").arg(k))->setText(QStringLiteral("9"));
    EXPECT_TRUE(form.findChild<TNEdit *>(QStringLiteral("Fld5NE"))->isVisibleTo(&form));
    // Going back to index 0 shows one reference field; the hidden edits keep their text but are
    // left out of the layout.
    count->setCurrentIndex(0);
    EXPECT_FALSE(form.findChild<TNEdit *>(QStringLiteral("Fld2NE"))->isVisibleTo(&form));
    form.findChild<TNEdit *>(QStringLiteral("Fld1NE"))->setText(QStringLiteral("20"));
    ok->click();
    ASSERT_TRUE(form.layout());
    EXPECT_EQ(form.layout()->FldCnt, 2);
    // 13 + 20 = 33 bytes of fields; the other four widths are zero.
    EXPECT_EQ(form.layout()->FldLen(), 33);
    EXPECT_EQ(form.layout()->MstFld, (std::array<int, 6>{13, 20, 0, 0, 0, 0}));
}

TEST(MasterFldForm, EnterMovesThroughTheShownFieldsToConfirm) {
    master::TMasterLayout start;
    start.FldCnt = 3;
    // A field count of 3 is the key plus two reference fields, so only Fld1NE and Fld2NE are
    // shown.
    TMasterFldForm form(start);
    const auto edit = [&](const char *name) { return form.findChild<TNEdit *>(QString::fromLatin1(name)); };
    for (const char *name : {"KeyFldNE", "Fld1NE", "Fld2NE"})
        edit(name)->setText(QStringLiteral("5"));
    QTest::keyClick(edit("Fld1NE"), Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), edit("Fld2NE"));
    QTest::keyClick(edit("Fld2NE"), Qt::Key_Return);   // the last one shown of two
    EXPECT_EQ(form.focusWidget(), form.findChild<QAbstractButton *>(QStringLiteral("OkBtn")));
}

} // namespace
