#pragma once
// "バーコード読取設定": the scan matching program's barcode reading dialog, on one alternative
// (A, B or C) of a barcode item. "確定" writes the controls into the record when every check
// passes; "キャンセル" leaves it as it was. In the namespace scanmatch, apart from the manager's
// and the other add-ins' dialogs of the same name.
#include "addins/ScanMatch1300/scanbarform.h"

#include <QDialog>

class ParaTextEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TNEdit;

namespace scanmatch {

class TSetBarCodeForm : public QDialog {
    Q_OBJECT
public:
    // alternative: 0-2 for A-C.
    TSetBarCodeForm(int alternative, TBarDat &record, QWidget *parent = nullptr);

    // After "確定": whether anything was edited since opening.
    bool ChangeFlag = false;

    void EndBtnClick();

private:
    BarCodeInput input() const;
    void applyView();
    void edited();
    QWidget *field(barform::BarField f) const;

    TBarDat &record_;
    bool SetFlag = true;
    bool edited_ = false;
    QComboBox *BarTypeCB;
    TNEdit *BarMaxNE, *BarMinNE;
    QWidget *formatRow_;
    QComboBox *DFormatCB;
    QWidget *SpCharPN;
    ParaTextEdit *BSpCharSE;
    QGroupBox *cdGroup_;
    QCheckBox *CDChk, *DelCDChk;
    QGroupBox *nw7Group_;
    QComboBox *StartCharCB, *StopCharCB;
    QCheckBox *DelSTCharChk;
    QCheckBox *BarDatChk;
    QWidget *checkControls_;
    QComboBox *CmpOkNgCB;
    QWidget *checkNo_;
    TNEdit *ChkFldNoNE, *ChkTopNE;
    ParaTextEdit *ChkDataSE;
    QWidget *fixedRow_, *numberRow_;
    TNEdit *DTopNE, *DLenNE, *DnoNE;
    QCheckBox *DelCharChk;
    QWidget *DelCharPN;
    ParaTextEdit *DelCharSE;
};

} // namespace scanmatch
