/*
 * Drives the master form's import end to end. A recorded file dialog hands out the queued paths in
 * order, a table-chooser callback fills in the selection dialog, and the recorded messages are
 * read back. Each test writes a master in a temporary directory (a layout file M.fld and data
 * M.DAT) and builds a one-sheet workbook. It then checks the message shown, the records streamed
 * out of the in-memory store, the document's modified flag, and that M.DAT on disk is untouched.
 * Dialog answers and the chooser must be in place before the button click that consumes them.
 */
#include "common/sjis.h"
#include "common/ui/filedialogs.h"
#include "common/ui/messages.h"
#include "manager/master/masteredit.h"
#include "manager/master/selecttable.h"
#include "importcases.h"
#include "testbook.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns a marker on failure, so a comparison against expected bytes fails visibly instead of
// matching an empty array.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Sheet1: code (number), name (text), a third column; three records.
const QByteArray Rows = R"(
<row r="1"><c r="A1" t="inlineStr"><is><t>code</t></is></c><c r="B1" t="inlineStr"><is><t>name</t></is></c><c r="C1" t="inlineStr"><is><t>memo</t></is></c></row>
<row r="2"><c r="A2"><v>42</v></c><c r="B2" t="inlineStr"><is><t>りんご</t></is></c></row>
<row r="3"><c r="A3"><v>-7</v></c><c r="B3" t="inlineStr"><is><t>ABCDEFGHIJ</t></is></c></row>
<row r="4"><c r="B4" t="inlineStr"><is><t>x</t></is></c></row>
)";

class ImportDialog : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScopedRecordingMessages messages;
    ScopedRecordingFileDialogs dialogs;
    TMasterForm form;

    // Layout 5,6 gives 11-byte records: a 5-byte key, then 6 bytes of data. The layout asker
    // returns that layout without showing a dialog.
    void SetUp() override {
        // A master of layout 5,6 with two records.
        write("M.fld", "5,6\r\n");
        // "first " is padded with a space to the 6-byte field, so every record is 11 bytes plus
        // CRLF.
        write("M.DAT", "00001first \r\n00002second\r\n");
        form.setLayoutAsker([](QWidget *, const master::TMasterLayout &) {
            return master::layoutFromList(QStringLiteral("5,6"));
        });
    }
    // Returns the path so that it can be queued directly as a file dialog answer.
    QString write(const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString book(const QByteArray &rows) {
        const QString path = dir.filePath(QStringLiteral("book.xlsx"));
        testbook::writeZip(path, testbook::oneSheet(rows));
        return path;
    }
    // Chooses Sheet1, the key from column code and reference data 1 from name, then imports.
    void chooseAndImport() {
        // Only installs the chooser; the import itself runs at the next ImportBtnClick. Field list
        // 0 is the key, and index 0 picks code; field list 1 is reference data 1, and index 1
        // picks name.
        form.setTableChooser([](TSelectTableForm &d) {
            d.tableList()->setCurrentRow(0);
            d.fieldList(0)->setCurrentIndex(0);
            d.fieldList(1)->setCurrentIndex(1);
            d.OkButtonClick();
        });
    }
    // Reads the store through its stream callback, returning an empty FileError for each piece, so
    // the result is the in-memory records and not the file.
    QByteArray content() const {
        QByteArray all;
        form.store()->streamTo([&](QByteArrayView b) { all += b; return platform::FileError{}; });
        return all;
    }
    // Empty when nothing has been shown, so checks made before any message compare against an
    // empty string.
    QString lastMessage() const { return messages.recorder.shown.isEmpty() ? QString() : messages.recorder.shown.last().text; }
};

// The first OK is refused with a settings error, so the dialog stays open and reject can still
// run. The master then keeps its one record, stays unmodified, and only that one message was
// shown.
TEST_F(ImportDialog, ListsTablesAndColumnsAndRefusesAnIncompleteChoice) {
    const QString path = book(Rows);
    form.setTableChooser([&](TSelectTableForm &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("テーブル選択と項目指定"));
        ASSERT_EQ(d.tableList()->count(), 1);
        EXPECT_EQ(d.tableList()->item(0)->text(), QStringLiteral("Sheet1"));
        d.tableList()->setCurrentRow(0);
        EXPECT_EQ(d.fieldList(0)->count(), 3);
        EXPECT_EQ(d.fieldList(0)->itemText(2), QStringLiteral("memo"));
        EXPECT_TRUE(d.fieldList(1)->isVisibleTo(&d));
        EXPECT_FALSE(d.fieldList(2)->isVisibleTo(&d));
        d.fieldList(0)->setCurrentIndex(0);
        d.OkButtonClick();   // reference data 1 has no column
        EXPECT_EQ(lastMessage(), QStringLiteral("テーブルまたは項目の設定エラーです。"));
        EXPECT_EQ(messages.recorder.shown.last().caption, QStringLiteral("設定エラー"));
        d.reject();          // the title bar: a table only clicked is not imported
    });
    // The first answer serves OpenBtnClick, with M.DAT rewritten to one record; the second is the
    // source for the import.
    dialogs.recorder.answers << write("M.DAT", "00001first \r\n") << path;
    form.OpenBtnClick();
    form.ImportBtnClick();
    EXPECT_EQ(form.store()->count(), 1);
    EXPECT_FALSE(form.document().modified());
    EXPECT_EQ(messages.recorder.shown.size(), 1);
}

// Traced: key 42 becomes "00042" and -7 becomes "-0007", both zero-filled to 5 bytes. りんご takes
// exactly the 6 bytes in Shift JIS, while ABCDEFGHIJ is cut to ABCDEF. Row 4 has no code, so its
// key is "00000" and its "x" is space-padded. All three keys are shorter than 5 bytes, and the
// memo column is not chosen.
TEST_F(ImportDialog, AppendsTheRowsAfterTheRecordsAndReportsTheCount) {
    dialogs.recorder.answers << dir.filePath("M.DAT") << book(Rows);
    form.OpenBtnClick();
    chooseAndImport();
    form.ImportBtnClick();
    EXPECT_EQ(lastMessage(), QStringLiteral("3件のデータをインポートしました。\r\n"
                                            "1 件の値をフィールド幅で切り詰めました（2 件目「name」）\r\n"
                                            "3 件のキーがキーの幅 5 バイトより短い値です（1 件目、2 件目、3 件目）"));
    EXPECT_EQ(messages.recorder.shown.last().caption, QStringLiteral("データインポート"));
    EXPECT_TRUE(form.document().modified());
    EXPECT_EQ(content(), QByteArray("00001first \r\n00002second\r\n") + "00042" + *sjis::encode(u"りんご") + "\r\n"
                             + "-0007ABCDEF\r\n" + "00000x     \r\n");
    // Row 4 counts from zero, so it is the fifth record: the third one imported, the row that had
    // no code.
    EXPECT_EQ(form.page()->cell(4, 0), QStringLiteral("00000"));
    // The import changes only the in-memory store; the file on disk still holds the two records it
    // was opened with.
    EXPECT_EQ(readAll(dir.filePath("M.DAT")), QByteArray("00001first \r\n00002second\r\n"));
}

TEST_F(ImportDialog, AFailedImportLeavesTheMasterAsItWasAndSaysSo) {
    // The damage lies below the rows read for the column kinds: it shows while importing.
    QByteArray broken = Rows;
    // Rows 5 to 13 hold the number 1 and row 14 holds "x", so the failure comes from cell A14
    // partway through the rows.
    for (int r = 5; r < 15; ++r)
        broken += QStringLiteral(R"(<row r="%1"><c r="A%1"><v>%2</v></c></row>)").arg(r).arg(r == 14 ? "x" : "1").toUtf8();
    dialogs.recorder.answers << dir.filePath("M.DAT") << book(broken);
    form.OpenBtnClick();
    chooseAndImport();
    form.ImportBtnClick();
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("インポートできませんでした。データは変更していません。\r\n")));
    EXPECT_TRUE(lastMessage().contains(u"A14"));
    EXPECT_EQ(content(), QByteArray("00001first \r\n00002second\r\n"));
    EXPECT_FALSE(form.document().modified());
}

// The import table the command line runs too: what is appended, and what the message tells.
TEST_F(ImportDialog, TellsWhatWasCutAndRefusesANumberTooWide) {
    // Each case gets a fresh form, a rewritten M.fld with the case's widths, and cleared messages.
    // The form's OpenBtnClick consumes the first queued answer.
    for (const importcases::Case &c : importcases::cases()) {
        SCOPED_TRACE(c.what);
        messages.recorder.shown.clear();
        write("M.fld", c.widths.toLatin1() + "\r\n");
        const QByteArray old = importcases::oldRecord(c.widths);
        dialogs.recorder.answers << write("M.DAT", old) << book(importcases::sheetRows(c));
        TMasterForm editor;
        editor.OpenBtnClick();
        editor.setTableChooser([](TSelectTableForm &d) {
            d.tableList()->setCurrentRow(0);
            d.fieldList(0)->setCurrentIndex(0);
            d.fieldList(1)->setCurrentIndex(1);
            d.OkButtonClick();
        });
        editor.ImportBtnClick();
        QByteArray all;
        editor.store()->streamTo([&](QByteArrayView b) { all += b; return platform::FileError{}; });
        // A refused case joins its notes with LF after the fixed first line. An accepted one joins
        // the count line and the notes with CRLF.
        if (c.refused) {
            EXPECT_EQ(lastMessage(), QStringLiteral("インポートできませんでした。データは変更していません。\r\n") + c.notes.join(u'\n'));
            EXPECT_EQ(all, old);
            EXPECT_FALSE(editor.document().modified());
        } else {
            const QString count = QString::number(c.rows.size()) + QStringLiteral("件のデータをインポートしました。");
            EXPECT_EQ(lastMessage(), (QStringList{count} + c.notes).join(QStringLiteral("\r\n")));
            EXPECT_EQ(all, old + c.records);
        }
    }
}

// Each failed start must leave no open document and a hidden grid. The message is compared by
// prefix, so a case with an empty expected message checks only the state. After the failures, a
// real import opens the master, holding just the three imported rows.
TEST_F(ImportDialog, AnImportThatStartedTheMasterEndsItWhenNothingIsImported) {
    struct Case {
        const char *what;
        QString answer;
        QString message;
    };
    const std::vector<Case> cases{
        {"file dialog cancelled", QString(), QString()},
        {"not a source", write("data.csv", "a,b\n"), QStringLiteral("アクセスまたはエクセルのデータソースを指定してください。")},
        {"unreadable source", write("bad.xlsx", "not a zip"), QStringLiteral("データベースに接続できません\r\n")},
    };
    for (const auto &c : cases) {
        messages.recorder.shown.clear();
        dialogs.recorder.answers << c.answer;
        form.ImportBtnClick();
        EXPECT_FALSE(form.document().isOpen()) << c.what;
        EXPECT_FALSE(form.grid()->isVisibleTo(&form)) << c.what;
        // The unreadable source's message continues after its CRLF with details, so only the
        // expected leading part is compared.
        EXPECT_EQ(lastMessage().left(c.message.size()), c.message) << c.what;
    }
    chooseAndImport();
    dialogs.recorder.answers << book(Rows);
    form.ImportBtnClick();
    EXPECT_TRUE(form.document().isOpen());
    EXPECT_EQ(form.store()->count(), 3);
    // The [*] placeholder in the title follows the modified state once a document is open.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("マスターファイル編集[*]"));
}

} // namespace
