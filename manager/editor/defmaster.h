#pragma once
// "マスターファイル追加/変更": the job set's master file definitions (name, key length, number and
// lengths of the reference data), edited in the master reference dialog's working copy. Adding,
// changing and deleting act on the working copy at once; it reaches the job set only when the
// master reference is confirmed.
#include "manager/editor/masterref.h"

#include <QDialog>

#include <array>

class MasterNameEdit;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TNEdit;

class TDefMasterForm : public QDialog {
    Q_OBJECT
public:
    TDefMasterForm(masterref::MasterList &list, QWidget *parent = nullptr);

    QListWidget *MasterList;
    MasterNameEdit *MFNameSE;
    TNEdit *KeySizeNE;
    QComboBox *QDNumCB;
    std::array<QLabel *, masterref::kMaxRefs> QDLabel;
    std::array<TNEdit *, masterref::kMaxRefs> QDSizeNE;
    std::array<QLabel *, masterref::kMaxRefs> QDSLabel;
    QPushButton *AddBtn;
    QPushButton *DelBtn;
    QPushButton *EndBtn;
    QPushButton *CancelBtn;

    // Escape closes as the close box does, with the question.
    void reject() override;

signals:
    // A definition was added, changed or deleted.
    void definitionsChanged();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void MasterListClick();
    void edited();
    void DspFieldDat(int count);
    void AddBtnClick();
    void DelBtnClick();
    masterref::Definition fields() const;
    void refuse(const masterref::Refusal &refusal);
    void afterListChange();

    masterref::MasterList &list_;
    int Sel = -1;
    bool SetFlag = false;
    bool ChangeFlag = false;
};
