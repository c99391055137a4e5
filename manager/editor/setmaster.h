#pragma once
// "マスター参照設定": the master reference of the item being edited — which master file, a partial
// search key, whether a missing record is an error, the reference data shown and the reference
// data saved into the items after it. "確定" writes the item and the job set's master
// definitions (the caller marks the job set changed when the dialog is accepted); "キャンセル"
// leaves both as they were.
#include "manager/editor/masterref.h"

#include <QDialog>

#include <array>

class JobEditor;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class TNEdit;

class TSetMasterForm : public QDialog {
    Q_OBJECT
public:
    // Edits the current item of the editor's current job.
    TSetMasterForm(JobEditor &editor, QWidget *parent = nullptr);

    QComboBox *MasterCB;
    QPushButton *AddMasterBtn;
    QCheckBox *KeySetChk;
    std::array<QLabel *, 3> KeySetLbl;   // "入力データ", "桁目から", "桁" around the two edits
    TNEdit *KeyTopNE;
    TNEdit *KeyLenNE;
    QCheckBox *MstChkChk;
    QCheckBox *DspChk;
    QLabel *DspLbl;
    QComboBox *DspCB;
    QComboBox *CountCB;
    QFrame *RowPanel;
    std::array<QLabel *, masterref::kMaxRefs> RowLbl;
    std::array<QLabel *, masterref::kMaxRefs> SaveLbl;
    std::array<QComboBox *, masterref::kMaxRefs> QDCB;
    std::array<QComboBox *, masterref::kMaxRefs> SaveCB;
    QPushButton *EndBtn;
    QPushButton *CancelBtn;

    // The working copy of the master definitions ("ﾏｽﾀｰ追加/変更" edits it).
    masterref::MasterList &masters() { return list_; }

    // Escape closes as the close box does, with the question.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void GetMstDat();
    void GetMaster();
    void DspSaveField(int count);
    masterref::Choice choice() const;
    void showChoice(const masterref::Choice &c);
    void changed();
    void KeySetChkClick();
    void enableKey(bool on);
    void AddMasterBtnClick();
    void EndBtnClick();

    JobEditor &ed_;
    masterref::ItemPlace place_;
    masterref::MasterList list_;
    bool KMFKeySet0 = false;
    bool SetFlag = false;
    bool ChangeFlag = false;
    bool confirmed_ = false;
};
