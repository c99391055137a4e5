#pragma once
// "業務設定": the job editor window. It shows the job set of its JobEditor's document, composes
// the base settings page and the item editor with the job list, the job fields and the preview,
// and runs the commands: new, open, save, send-data layout, send, receive, close. The file
// commands are the document's; the window asks the user and shows what the document says.
#include "common/recentfile.h"
#include "manager/editor/addinowner.h"
#include "manager/editor/jobeditor.h"

#include <QDialog>

#include <functional>

class BaseSettingsPage;
class CheckedEdit;
class GamenPanel;
class ItemEditor;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

class TSetGyForm : public QDialog {
    Q_OBJECT
public:
    // Reads ComPort and ComSpeed from the main window when there is one, and BnfFolder and
    // BnfFile from the manager key. Without a document the window holds one of its own.
    explicit TSetGyForm(QWidget *parent = nullptr);
    // Shows and edits document, which lives elsewhere and outlives the window.
    explicit TSetGyForm(JobSetDocument &document, QWidget *parent = nullptr);
    ~TSetGyForm() override;

    // The job set and the editor state; the barcode and master dialogs work on its current item.
    JobEditor &editor() { return ed_; }
    JobSetDocument &document() { return ed_.document(); }
    TJobSet &jobSet() { return ed_.set(); }
    TGyData &currentJob() { return ed_.currentJob(); }
    TKoData &currentItem() { return ed_.currentItem(); }
    // Refills the controls from the job set: the current job, or everything.
    void ShowGyData();
    void showAll();

    QString ComPort;
    int ComSpeed = 115200;
    const QString &BnfFolder() const { return bnf_.folder(); }
    const QString &BnfFile() const { return bnf_.file(); }
    // The list the last right click was in.
    EditList TmpList = EditList::Jobs;

    // Commands
    void NewTBtnClick();
    void OpenTBtnClick();
    // "上書き保存": the open file in place; a set without one is saved as SaveTBtnClick does.
    void OwSaveTBtnClick();
    // "名前を付けて保存": the save dialog.
    void SaveTBtnClick();
    void SDataTBtnClick();
    // "業務テスト": the job set run on the PC, in a window of its own.
    void RehearseTBtnClick();
    void SGDatTBtnClick();
    void RGDatTBtnClick();
    void CloseTBtnClick();
    void GyNewBtnClick();
    void GyDelBtnClick();
    void GrNewBtnClick();
    void GrDelBtnClick();
    void DaNewBtnClick();
    void DaDelBtnClick();
    // Pop-up menu commands on TmpList
    void NewMItemClick();
    void DelMItemClick();
    void CutMItemClick();
    void InsMItemClick();
    void CopyMItemClick();
    void OwMItemClick();
    // Enables the pop-up menu's entries for the list (what a right click does before it opens).
    void preparePopup(EditList list);
    // Drops the dragged current entry of the list at a point of its viewport.
    void dropAt(EditList list, const QPoint &viewportPos);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildToolBars();
    void buildLeftSide();
    void buildJobPage();
    void buildItemArea();
    void connectLists();
    void connectJobFields();
    void buildEnterChains();

    // Showing the model
    void updateState();
    void ShowBase();
    void ShowProtocols();
    void ShowJobList();
    void ShowItemLists();
    void ShowKoData(QWidget *keep = nullptr);
    void ShowAddNum();
    void showPreview();
    void DspListClick();
    void selectItem(EditList list, int row);
    QListWidget *listWidget(EditList list) const;

    // The fields
    void GModeCBChange();
    void AddInBtnClick();
    // A change the user made: ChangeFlag and the preview.
    void changed();
    QWidget *fieldWidget(rules::FieldId field) const;

    // Commands' pieces
    bool discardCurrent(const QString &caption);
    bool closeQuestion();
    bool checkJobSet();
    // Writes the set to path and remembers it as the last file.
    void saveTo(const QString &path);
    void showFileError(const JobFileError &error);
    // A set the document read replaces what the window showed.
    void showLoaded();
    void addItemAsked(EditList list);
    void deleteAsked(EditList list, const QString &caption);
    bool askDelete(EditList list, int index, const QString &caption);
    QStringList names(EditList list);
    // Runs a transfer: the editor is disabled and ignores close requests.
    void runBusy(const std::function<void()> &work);

    JobEditor ed_;
    RecentFile bnf_;
    TAddGyDat AddGyDat;
    bool busy_ = false;

    // Tool bars
    QToolButton *NewTBtn, *OpenTBtn, *OwSaveTBtn, *SaveTBtn, *SDataTBtn, *RehearseTBtn, *SGDatTBtn, *RGDatTBtn, *CloseTBtn, *EndTBtn;
    QToolButton *GyNewBtn, *GyDelBtn, *GrNewBtn, *GrDelBtn, *DaNewBtn, *DaDelBtn;
    // Page selector, job list, preview, pop-up menu
    QLabel *DspListLbl;
    QListWidget *DspList;
    QLabel *GMenuLbl;
    QListWidget *GMenuList;
    QLabel *PreviewLbl;
    GamenPanel *Preview;
    QMenu *PopupMenu;
    QAction *NewMItem, *DelMItem, *CutMItem, *InsMItem, *CopyMItem, *OwMItem;
    // The two pages
    BaseSettingsPage *basePage_;
    QWidget *JobPage;
    // Job page
    CheckedEdit *GNameSE;
    QComboBox *GModeCB;
    QWidget *ItemArea;   // modes 0, 1, 6
    QLabel *GroupLbl;
    QListWidget *GroupList;
    QLabel *DataLbl;
    QListWidget *DataList;
    ItemEditor *itemEditor_;
    QGroupBox *SaveGroup;
    CheckedEdit *FNameSE;
    QCheckBox *AddIDChk, *DspTotalChk, *AddNumChk;
    QComboBox *TStampCB, *TSLocCB;
    QFrame *ProtoPanel;   // modes 2, 4, 5
    QComboBox *RcvProtoCB;
    QLabel *RNameLbl;
    CheckedEdit *RNameSE;
    QWidget *AddInArea;   // mode 8
    CheckedEdit *PNameSE;
    QPushButton *AddInBtn;
};
