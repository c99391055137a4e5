#pragma once
// The item editor of the job page ("項目名", "項目データ", "マスター参照"): the fields of the
// current item of the current job. Every change the user makes goes through the item rules into
// the item at once; a refused one puts the item's value back.
#include "manager/model/checkbnf.h"

#include <QWidget>

#include <functional>

class CheckedEdit;
class JobEditor;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TNEdit;

class ItemEditor : public QWidget {
    Q_OBJECT
public:
    ItemEditor(JobEditor &editor, QWidget *parent);

    // Fills the fields from the current item; keep, the field being typed in, keeps its text.
    void showItem(QWidget *keep = nullptr);
    // A blank timer stands for 0 (what the item holds then); shows it so.
    void settleTimer();
    // The texts of the item's fields as the check reads them.
    void readScreen(rules::TScreenTexts &screen) const;
    // The field a rule names, or nullptr when it is none of the item editor's.
    QWidget *field(rules::FieldId field) const;

signals:
    // A change the user made to the current item.
    void changed();
    // The label was changed to text; the item's list line shows it.
    void nameChanged(const QString &text);

private:
    void build();
    void connectFields();
    void textChanged(QLineEdit *edit, const std::function<rules::TVerdict(rules::ItemRules &, const QString &)> &change,
                     const std::function<QString(const TKoData &)> &modelText);
    void comboChanged(QComboBox *combo, const std::function<rules::TVerdict(rules::ItemRules &, int)> &change,
                      const std::function<int(const TKoData &)> &modelIndex);
    void UseMasterChkClick();

    JobEditor &ed_;
    QGroupBox *KNameGroup, *KDataGroup, *MasterGroup;
    CheckedEdit *KNameSE;
    QComboBox *KNfColorCB, *KNbColorCB, *KDTypeCB, *KDSizeCB, *KDfColorCB, *KDbColorCB, *KDInpCB;
    QCheckBox *KDSaveChk;
    QPushButton *BarCodeBtn;
    QLabel *KDLenLbl;
    TNEdit *KDLenNE;
    QLabel *KDoubleLbl;
    QComboBox *KDoubleCB;
    QLabel *MaxLbl, *MinLbl;
    TNEdit *KDMaxNE, *KDMinNE;
    QComboBox *DefaultCB;
    CheckedEdit *DefaultDatSE;
    TNEdit *DefaultDatNE;
    QComboBox *KDNextCB;
    TNEdit *KDNextTmNE;
    QCheckBox *UseMasterChk;
    QPushButton *MasterBtn;
};
