#pragma once
// PickCheck1300's main window: the pages "動作モード", "データ区分", "伝票区分", "検品マスター",
// "画面設定" and "処理結果" on the add-in frame, filled from and read back into a
// TPickCheckSetting; the barcode and buzzer records live in it between the dialogs.
#include "addins/PickCheck1300/pickcheckpara.h"
#include "addins/common/addinmainform.h"

#include <array>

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

namespace pickcheck {

class TMainForm final : public TAddinMainForm {
    Q_OBJECT
public:
    explicit TMainForm(HandshakeKeyOpener open = storeHandshakeKey(), QWidget *parent = nullptr);

    TPickCheckSetting setting() const;
    // Fills every page (SetFlag is held meanwhile).
    void fill(const TPickCheckSetting &s);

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
    void DspTermGamen();
    void SetSendField();
    void editBar(QChar SetBarType);

    std::array<QWidget *, 6> pages_{};
    TPickCheckSetting held_;

    QRadioButton *inspection_, *picking_;
    DataClassGroup *dataClass_;
    VoucherClassGroup *voucher_;
    QGroupBox *MstFileGB;
    FileNameEdit *PKMstFileNameSE;
    QLabel *voucherLabel_;
    QLabel *voucherUnit_;
    TNEdit *DpLenNE, *SCLenNE, *SNameLenNE, *PKCountLenNE;
    QCheckBox *RemoteRcvChk;
    QCheckBox *InpCountChk;
    QPushButton *SCBarBtn;
    TNEdit *OkDspTimeNE, *NgDspTimeNE;
    TermPreview *TermPanel;
    ResultFileGroup *result_;
};

} // namespace pickcheck
