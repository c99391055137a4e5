#pragma once
// TMasterForm "マスターファイル編集": creates, opens, edits page by page, finds, saves and sends
// master files. The master being edited is a MasterDocument; the grid is a view of its page
// through a MasterModel. The master file is only written by "上書き保存" and "名前を付けて保存".
#include "common/recentfile.h"
#include "manager/master/masterdocument.h"
#include "manager/master/mastermodel.h"

#include <QDialog>
#include <QTableView>

#include <functional>
#include <map>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;
class TSelectTableForm;

// The grid: always editing, Enter reported whether or not a cell editor is open.
class MasterGrid : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

    // Puts the text of an open cell editor into the model and closes the editor: every command
    // reads the document, and a text typed without Enter or Tab is the user's as much as any.
    void commitOpenEditor();

    void setCurrentCell(int row, int column);
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    QString text(int row, int column) const;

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
    void SaveBtnClick();     // "上書き保存": in place, or as a new file for a new master
    void SaveAsBtnClick();   // "名前を付けて保存"
    void SendBtnClick();
    void FirstPageBtnClick();
    void PrevPageBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    void NextPageBtnClick();
    void LastPageBtnClick();
    void GoToBtnClick();     // the record number in the GoToEdit
    void FindBtnClick();     // the key in the FindEdit, from the focused record on
    void InsBtnClick();
    void DelBtnClick();
    void CloseBtnClick();

    QString TermName;
    master::MasterDocument &document() { return document_; }
    const master::MasterPage *page() const { return document_.page(); }
    const master::MasterStore *store() const { return document_.store(); }
    MasterGrid *grid() const { return grid_; }
    QString currentMaster() const { return document_.path(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    enum Button {
        New, Open, Import, Save, SaveAs, Send, FirstPage, PrevPage, Up, Down, NextPage, LastPage,
        GoTo, Find, Ins, Del, Close, End
    };
    void FormCreate();
    void setEditing(bool on);
    // Starts editing a master (empty path: a new one) with a layout, first page shown.
    bool startEditing(const QString &path, const master::TMasterLayout &layout);
    void stopEditing();
    void fitColumns();
    void showPosition();
    bool askDiscard(const QString &question);
    void fileError();
    // A save that failed: why, and what became of the files.
    void saveError(const platform::FileError &error, const QString &state);
    void saveTo(const QString &path);
    void writeSettings();
    // Starts a new master for an import: layout asked, empty working copy, caption kept.
    bool startForImport();
    // Imports from a chosen source file into the working copy and reports the outcome; true when
    // a table was imported.
    bool importFrom(const QString &path);
    void setCaptionFor(const QString &path);
    void currentCellChanged(const QModelIndex &current);
    void enterPressed();
    int focusedRow() const;

    master::MasterDocument document_;
    master::MasterModel model_;
    std::map<Button, QToolButton *> buttons_;
    MasterGrid *grid_;
    QLabel *position_;
    QLineEdit *goToEdit_;
    QLineEdit *findEdit_;
    RecentFile master_;
    RecentFile dataSource_;
    LayoutAsker askLayout_;
    TableChooser chooseTable_;
    Sender send_;
};
