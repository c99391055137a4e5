#pragma once
// "業務追加": the name, mode and mode-dependent settings of a new job, into the new-job template.
#include "manager/editor/addinowner.h"
#include "manager/editor/addinsetup.h"
#include "manager/model/datatype.h"

#include <QDialog>

class AddInList;
class CheckedEdit;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

class TAdGyForm : public QDialog {
    Q_OBJECT
public:
    // Fills the template on "追加"; "キャンセル" and closing empty its GyName (nothing is added).
    TAdGyForm(TAddGyDat &addGyDat, const ProtocolList &protocols, QWidget *parent = nullptr);

    CheckedEdit *GNameSE;
    QComboBox *GModeCB;
    QGroupBox *SaveGroup;   // "保存ファイル"
    CheckedEdit *FNameSE;
    QCheckBox *AddIDChk;
    QComboBox *TStampCB;
    QComboBox *TSLocCB;
    QCheckBox *DspTotalChk;
    QFrame *ProtoPanel;
    QComboBox *RcvProtoCB;
    QLabel *RNameLbl;
    CheckedEdit *RNameSE;
    QLabel *PNameLbl;
    QComboBox *PNameCB;   // the programs offered; its text field is PNameSE
    CheckedEdit *PNameSE;
    QPushButton *AddInBtn;
    QPushButton *CancelBtn;
    QPushButton *AddBtn;

    // The add-in programs of the list, offered by name and settings program; typing stays open.
    void offerPrograms(const AddInList &list);

    void reject() override;

private:
    void GModeCBChange();
    void TStampCBChange();
    void AddInBtnClick();
    void AddBtnClick();
    void CancelBtnClick();
    // A program name other than the one the template's block was set up for takes the block away.
    void PNameChange(const QString &before);
    // Runs the add-in settings program; on Saved the template holds what it saved.
    AddInSetup::Result runAddInSetup();
    void refuse(QWidget *field, const QString &text);

    TAddGyDat &AddGyDat;
    QString TmpRName;   // last accepted file name of modes 2, 4, 5
    QString TmpFName;   // last accepted save file name
    QString TmpPName;   // last accepted program name
    bool SetAdinFlg = false;
    std::optional<TAddInAside> addInAside_;
};
