#pragma once
// StockIO1300's main window: the pages "動作モード", "データ区分", "伝票区分", "検品マスター",
// "画面設定" and "処理結果" on the add-in frame. The pages are filled from and read back into a
// TStockIOSetting; the barcode and buzzer records live in it between the dialogs.
#include "addins/StockIO1300/stockiopara.h"
#include "addins/common/addinmainform.h"

class DataClassGroup;
class FileNameEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ResultFileGroup;
class TermPreview;
class TNEdit;
class VoucherClassGroup;

namespace stockio {

class TMainForm final : public TAddinMainForm {
    Q_OBJECT
public:
    explicit TMainForm(HandshakeKeyOpener open = storeHandshakeKey(), QWidget *parent = nullptr);

    // The settings as the pages hold them.
    TStockIOSetting setting() const;
    // Fills every page (SetFlag is held meanwhile).
    void fill(const TStockIOSetting &s);

    enum Page { ModePage, DataClassPage, VoucherPage, MasterPage, ScreenPage, ResultPage };
    QWidget *page(Page p) const { return pages_[p]; }
    const TermPreview *preview() const { return TermPanel; }

protected:
    void setDefaults() override;
    std::optional<QString> fillFrom(const LoadedPara &loaded) override;
    void refreshPage(int index) override;
    bool CheckData() override;
    ParaSet buildPara() const override;

private:
    QWidget *buildModePage();
    QWidget *buildMasterPage();
    QWidget *buildScreenPage();
    void SetPKDsp();
    void layOutLengths();
    void DspTermGamen();
    void SetSaveField();
    void editBar(QChar SetBarType);

    std::array<QWidget *, 6> pages_{};
    // Records and values kept between the dialogs and the pages.
    TStockIOSetting held_;
    QString jobName_;

    QRadioButton *receiving_, *shipping_;
    QCheckBox *LocChk, *LocCmp, *DspMsgChk;
    DataClassGroup *dataClass_;
    VoucherClassGroup *voucher_;
    QGroupBox *MstFileGB;
    FileNameEdit *PKMstFileNameSE;
    struct LengthRow {
        QLabel *label;
        TNEdit *edit;
        QLabel *unit;
    };
    std::array<LengthRow, 6> lengthRows_{};
    TNEdit *DpLenNE, *LocLenNE, *SCLenNE, *SCInfoLenNE, *PKDnLenNE, *PKCnLenNE;
    QComboBox *DspInfoCB;
    QCheckBox *InpCountChk;
    QPushButton *SCBarBtn;
    QGroupBox *LocGB;
    TNEdit *LocInpNE;
    QPushButton *LocBarBtn;
    TNEdit *OkDspTimeNE, *NgDspTimeNE;
    TermPreview *TermPanel;
    ResultFileGroup *result_;
};

} // namespace stockio
