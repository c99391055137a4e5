#pragma once
// The page "伝票区分" of the two inspection programs: whether a voucher class item is entered, its
// name and whether it is read by barcode (the window keeps the barcode record).
#include <QWidget>

class ParaTextEdit;
class QCheckBox;
class QGroupBox;
class QPushButton;

struct VoucherClassSetting {
    bool used = false;      // DpKubunChk
    QString name;           // DpNameSE
    bool barcode = false;   // DpBarChk
    friend bool operator==(const VoucherClassSetting &, const VoucherClassSetting &) = default;
};

class VoucherClassGroup : public QWidget {
    Q_OBJECT
public:
    explicit VoucherClassGroup(QWidget *parent = nullptr);

    VoucherClassSetting setting() const;
    // Fills the controls without reporting a change.
    void show(const VoucherClassSetting &setting);

    ParaTextEdit *DpNameSE;
    QPushButton *DpBarBtn;

signals:
    // A change that counts as one (ticking "伝票区分を使用する" does not).
    void edited();
    void barcodeClicked();

private:
    bool filling_ = false;
    QCheckBox *DpKubunChk;
    QGroupBox *group_;
    QCheckBox *DpBarChk;
};
