#pragma once
// The page "伝票区分" of the two inspection programs: whether a voucher class item is entered, its
// name and whether it is read by barcode (the window keeps the barcode record).
#include "addins/common/inspectionclass.h"

#include <QWidget>

class ParaTextEdit;
class QCheckBox;
class QGroupBox;
class QPushButton;

class VoucherClassGroup : public QWidget {
    Q_OBJECT
public:
    explicit VoucherClassGroup(QWidget *parent = nullptr);

    VoucherClassSetting setting() const;
    // Fills the controls; the window holds SetFlag meanwhile.
    void fill(const VoucherClassSetting &setting);

    ParaTextEdit *DpNameSE;
    QPushButton *DpBarBtn;

signals:
    void barcodeClicked();

private:
    QCheckBox *DpKubunChk;
    QGroupBox *group_;
    QCheckBox *DpBarChk;
};
