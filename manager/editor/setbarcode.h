#pragma once
// "バーゴード読取設定": the barcode reading setting of the job's current item. The dialog fills its
// controls from the item, and writes them back on "確定" when every check passes; cancelling leaves
// the item as it was. Its rules are barrules'; this window shows them.
#include "manager/barcode/barrules.h"

#include <QDialog>
#include <array>

class CheckedEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SymbologyGroup;
class TNEdit;

class TSetBarCodeForm : public QDialog {
    Q_OBJECT
public:
    // The item at place; AI codes are looked up in the "AiCode.Tbl" of programFolder, the
    // program's own folder unless given.
    TSetBarCodeForm(const barrules::BarPlace &place, const QString &programFolder, QWidget *parent = nullptr);
    explicit TSetBarCodeForm(const barrules::BarPlace &place, QWidget *parent = nullptr);

    // Something was changed since opening.
    bool ChangeFlag() const { return changeFlag_; }
    // Closing without confirming asks before changes are dropped.
    void reject() override;

private:
    struct PartRow {
        QLabel *number = nullptr;
        QComboBox *target = nullptr;   // FK01CB ... FK10CB
        TNEdit *top = nullptr;         // FWTopNE
        TNEdit *length = nullptr;      // FWLengthNE
        TNEdit *datNo = nullptr;       // FWDatNoNE
        CheckedEdit *aiCd = nullptr;   // FWAiCdSE
    };

    void build();
    void buildCheck();
    void buildSplit();
    void connectFields();
    void GetBar();
    // What the controls hold now.
    barrules::TBarForm form() const;
    void applyView();
    void changed();
    // A numeric edit: "0" left by typing is emptied, then the change counts.
    void numberEdited(TNEdit *edit);
    // A position edit's digits are judged against the maximum digits.
    void guardPosition(TNEdit *edit);
    void guardAiCode(CheckedEdit *edit);
    void CmpCBChange();
    void EndBtnClick();
    QWidget *field(const barrules::TBarProblem &problem) const;

    barrules::BarPlace place_;
    QString programFolder_;
    QList<barrules::TComparison> CmpDat;
    bool setFlag_ = false;
    bool changeFlag_ = false;
    QString acceptedChkStr_;
    // What the item's stored split left stale (see barrules::GetBar), asked for on "確定".
    bool staleCount_ = false;
    std::array<bool, kMaxKo> staleTarget_{};

    SymbologyGroup *BarGroup;
    TNEdit *BarMaxNE, *BarMinNE;
    QCheckBox *GTINChk, *DelCDChk;
    QComboBox *DFormatCB;
    QGroupBox *ChkGroup;
    QCheckBox *BarDatChk;
    QLabel *ChkNoLbl, *ChkTopLbl, *ChkTopUnitLbl, *ChkLenUnitLbl, *CmpLbl, *NgLbl;
    TNEdit *ChkDNoNE, *ChkTopNE, *ChkLenNE;
    CheckedEdit *ChkAiSE, *ChkStrSE;
    QComboBox *CmpCB, *NgCB;
    QGroupBox *FWGroup;
    QCheckBox *FWDatChk;
    QComboBox *FWKNumCB;
    struct ColumnHeads {
        QLabel *target, *top, *length, *datNo, *aiCd;
    };
    std::array<ColumnHeads, 2> heads_{};   // the split rows stand in two columns of five
    std::array<PartRow, kMaxKo> rows_;
    QPushButton *EndBtn, *CancelBtn;
};
