#pragma once
// The page "データ区分" of the two inspection programs: whether a data class item is entered, its
// name, data type, display and digits, whether it is read by barcode, and an information master
// file. The page shows a DataClassSetting and reads it back; the window keeps the barcode record.
#include "addins/common/dataclass.h"
#include "addins/common/inspectionbar.h"

#include <optional>

#include <QWidget>

class FileNameEdit;
class ParaTextEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TNEdit;

class DataClassGroup : public QWidget {
    Q_OBJECT
public:
    // The master box and the file's label, which differ between the programs.
    struct Captions {
        QString master;       // "情報表示マスターファイルを使用する"
        QString masterFile;   // "情報ﾏｽﾀｰﾌｧｲﾙ"
    };

    DataClassGroup(const DataTypeList &types, const DigitLimits &limits, const Captions &captions,
                   QWidget *parent = nullptr);

    DataClassSetting setting() const;
    // Fills the controls; the window holds SetFlag meanwhile.
    void fill(const DataClassSetting &setting);
    // DspDkDat: the data type's display: digits typed or fixed, barcode and master offered or not.
    void DspDkDat();

    QWidget *field(dataclass::Field field) const;
    bool used() const;
    QString name() const;
    QString mostDigits() const;

    QCheckBox *DKKubunChk;
    QPushButton *DKBarBtn;

signals:
    void barcodeClicked();

private:
    TNEdit *digitEdit(const QString &name);
    void displayChanged();
    void showParts();

    const DataTypeList &types_;
    const DigitLimits limits_;
    QGroupBox *group_;
    ParaTextEdit *DKNameSE;
    QComboBox *DKTypeCB;
    QComboBox *DKFontCB;
    TNEdit *DKMaxNE;
    TNEdit *DKMinNE;
    QWidget *digits_;
    QCheckBox *DKBarChk;
    QCheckBox *DKMstChk;
    QWidget *masterPanel_;
    FileNameEdit *DKMstFileSE;
    QCheckBox *DKMstChkErr;
};

class VoucherClassGroup;

// A problem found on a page: the page, the control to focus and the message.
struct PageProblem {
    QWidget *page;
    QWidget *field;
    QString text;
};

// The first problem of the data class page and then the voucher class page, with the barcode
// records that belong to them.
std::optional<PageProblem> checkClassPages(inspectionbar::Form form, const DigitLimits &limits,
                                           DataClassGroup &dataClass, const TBarDat &DKBarDat,
                                           VoucherClassGroup &voucher, const TBarDat &DpBarDat);
