#pragma once
// "項目追加": the label and data type of a new group or data item, into the new-item template.
#include "manager/model/datatype.h"

#include <QDialog>

class CheckedEdit;
class QComboBox;
class QLabel;
class QPushButton;

class TAdKoForm : public QDialog {
    Q_OBJECT
public:
    // The template's KName holds the proposed word ("ｸﾞﾙｰﾌﾟ項目" or "ﾃﾞｰﾀ項目") and KDType the
    // type to preselect. "追加" fills KName and KDType; "キャンセル" and closing empty KName.
    explicit TAdKoForm(TAddKoDat &addKoDat, QWidget *parent = nullptr);

    QLabel *NameLbl;
    CheckedEdit *AddNameSE;
    QComboBox *KDTypeCB;
    QPushButton *CancelBtn;
    QPushButton *AddBtn;

    void reject() override;

private:
    void AddBtnClick();

    TAddKoDat &AddKoDat;
    QString TmpName;   // last accepted name
};
