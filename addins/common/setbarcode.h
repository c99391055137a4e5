#pragma once
// "バーコード読取設定": the barcode reading dialog of DataMatch1300, StockIO1300, KanbanCheck1300,
// DateCheck1300 and PickCheck1300. One design; the program's BarVariant and the target code say
// what differs. The dialog fills its controls from the record, and on "確定", when every check
// passes, writes them back into it; "キャンセル" leaves the record as it was.
// It lives in the namespace addin, apart from the manager's dialog of the same name.
//   addin::TSetBarCodeForm dialog(BarVariant::stockIO(), u'S', SCBarDat, u"商品コード"_qs, this);
//   if (dialog.exec() == QDialog::Accepted && dialog.ChangeFlag) ChangeFlag = true;
// TAddinMainForm::editBarcode does exactly that for the program's own variant.
#include "addins/common/barform.h"

#include <QDialog>
#include <array>

class ParaTextEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class SymbologyGroup;
class TNEdit;

namespace addin {

class TSetBarCodeForm : public QDialog {
    Q_OBJECT
public:
    // target: the program's target code (SetType / SetBarType); captionStart: the item name, or
    // the name the program gives the target ("商品コード"); " バーコード読取設定 (VAZ-1300)" follows.
    TSetBarCodeForm(const BarVariant &variant, QChar target, TBarDat &record, const QString &captionStart,
                    QWidget *parent = nullptr);

    // After "確定": whether the main window's settings changed (DataMatch1300: any confirm).
    bool ChangeFlag = false;

    void EndBtnClick();

    // The refusal beep of every field; QApplication::beep() unless replaced.
    void setBeeper(const std::function<void()> &beeper);

private:
    struct DataRow {
        QLabel *label = nullptr;
        TNEdit *top = nullptr;     // "桁目から"
        QLabel *topUnit = nullptr;
        TNEdit *len = nullptr;     // "桁"
        QLabel *lenUnit = nullptr;
        QLabel *noLabel = nullptr; // "データＮｏ"
        TNEdit *no = nullptr;
    };

    QWidget *buildDigits();
    QWidget *buildFormat();
    QWidget *buildCheck();
    QWidget *buildDoubleRead();
    QWidget *buildRows();
    QWidget *buildDelete();
    TNEdit *numberEdit(const QString &name, int maxValue);
    TNEdit *positionEdit(const QString &name);
    void connectChanges();
    void GetBar();
    barform::TBarForm form() const;
    void applyView();
    void changed();
    QWidget *field(const barform::BarProblem &problem) const;

    const BarVariant &variant_;
    const BarTarget target_;
    TBarDat &record_;
    bool SetFlag = true;
    bool edited_ = false;
    std::function<void()> beep_;

    SymbologyGroup *BarGroup;
    QWidget *digitsRow_ = nullptr;
    TNEdit *BarMaxNE = nullptr, *BarMinNE = nullptr;
    QCheckBox *GTINChk, *DelCDChk;
    QComboBox *DFormatCB = nullptr;
    QWidget *SpCharPN = nullptr;
    ParaTextEdit *BSpCharSE = nullptr;
    QGroupBox *checkGroup_ = nullptr;
    QCheckBox *BarDatChk = nullptr;
    QWidget *checkControls_ = nullptr;
    QComboBox *CmpOkNgCB = nullptr;
    QWidget *checkNo_ = nullptr;
    TNEdit *ChkFldNoNE = nullptr, *ChkTopNE = nullptr;
    ParaTextEdit *ChkDataSE = nullptr;
    QGroupBox *doubleRead_ = nullptr;
    QCheckBox *DScanChk = nullptr;
    DataRow dblRow_;
    QGroupBox *rowsGroup_ = nullptr;
    QWidget *countRow_ = nullptr;
    QComboBox *SdCnCB = nullptr;
    std::array<DataRow, kBarRows> rows_{};
    QCheckBox *DelCharChk = nullptr;
    QWidget *DelCharPN = nullptr;
    ParaTextEdit *DelCharSE = nullptr;
    QPushButton *EndBtn = nullptr;
};

} // namespace addin
