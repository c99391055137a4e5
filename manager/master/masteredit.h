#pragma once
// TMasterForm "マスターファイル編集": creates, opens, edits page by page, saves and sends master
// files. The records live in a MasterStore over the master itself; the grid shows one MasterPage
// of it. The master file is only written by "保存".
#include "common/recentfile.h"
#include "manager/master/masterlayout.h"
#include "manager/master/masterpage.h"
#include "manager/master/masterstore.h"

#include <QDialog>
#include <QTableWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QToolButton;
class TSelectTableForm;

// The grid: always editing, Enter reported whether or not a cell editor is open.
class MasterGrid : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;

    // Puts the text of an open cell editor into its cell and closes the editor: every command
    // reads the cells, and a text typed without Enter or Tab is the user's as much as any.
    void commitOpenEditor();

signals:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
};

class TMasterForm : public QDialog {
    Q_OBJECT
public:
    // Asks for a layout (the field definition dialog); tests answer it themselves.
    using LayoutAsker = std::function<std::optional<master::TMasterLayout>(QWidget *, const master::TMasterLayout &)>;
    // Opens the master send dialog for a file, a terminal-side name and a width list; returns the
    // name the user typed, or nothing when the dialog was cancelled.
    using Sender = std::function<std::optional<QString>(QWidget *, const QString &file, const QString &termName,
                                                        const QString &widths)>;

    explicit TMasterForm(QWidget *parent = nullptr);
    ~TMasterForm() override;

    // Shows the table selection dialog modally; tests drive the dialog themselves.
    using TableChooser = std::function<void(TSelectTableForm &)>;

    void setLayoutAsker(LayoutAsker asker) { askLayout_ = std::move(asker); }
    void setTableChooser(TableChooser chooser) { chooseTable_ = std::move(chooser); }
    void setSender(Sender sender) { send_ = std::move(sender); }

    // Set by the main window before showing.
    QString ComPort;
    int ComSpeed = 115200;

    // The toolbar's handlers, named by their buttons.
    void NewBtnClick();
    void OpenBtnClick();
    void ImportBtnClick();
    void SaveBtnClick();
    void SendBtnClick();
    void PrevPageBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    void NextPageBtnClick();
    void InsBtnClick();
    void DelBtnClick();
    void CloseBtnClick();

    // The editor's state, read by tests and the gallery.
    bool EditFlag = false;
    bool ChangeFlag = false;
    QString TermName;
    const master::MasterPage *page() const { return page_.get(); }
    const master::MasterStore *store() const { return store_.get(); }
    MasterGrid *grid() const { return grid_; }
    QString currentMaster() const { return currentMaster_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    enum Button { New, Open, Import, Save, Send, PrevPage, Up, Down, NextPage, Ins, Del, Close, End };
    void FormCreate();
    void setEditing(bool on);
    // Starts editing a store with a layout: grid built, first page shown.
    void startEditing(std::unique_ptr<master::MasterStore> store, const master::TMasterLayout &layout);
    void stopEditing();
    // Writes the page back; false (after telling the user) when the operation must stop.
    bool commitPage();
    void DispData();
    void showPageAt(qint64 top);
    bool askDiscard(const QString &question);
    void fileError();
    // A save that failed: why, and what became of the files.
    void saveError(const platform::FileError &error, const QString &state);
    void writeSettings();
    // Starts a new master for an import: layout asked, empty working copy, caption kept.
    bool startForImport();
    // Imports from a chosen source file into the working copy and reports the outcome; true when
    // a table was imported.
    bool importFrom(const QString &path);
    void setCaptionFor(const QString &path);
    void cellChanged(int row, int column);
    void currentCellChanged(int row, int column);
    void enterPressed();
    int focusedRow() const;

    std::map<Button, QToolButton *> buttons_;
    MasterGrid *grid_;
    RecentFile master_;
    RecentFile dataSource_;
    QString currentMaster_;
    master::TMasterLayout layout_;
    std::unique_ptr<master::MasterStore> store_;
    std::unique_ptr<master::MasterPage> page_;
    bool filling_ = false;   // the grid is being filled by the program
    QString TmpValue;        // the focused cell's text when it was focused
    LayoutAsker askLayout_;
    TableChooser chooseTable_;
    Sender send_;
};
