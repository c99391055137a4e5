#pragma once
// PickCheck1300's main window: the inspection pages, with quantities instead of boxes and an
// information file that can be received remotely.
#include "addins/PickCheck1300/pickcheckpara.h"
#include "addins/common/inspectionform.h"

class QCheckBox;
class QLabel;

namespace pickcheck {

class TMainForm final : public TInspectionForm {
    Q_OBJECT
public:
    explicit TMainForm(HandshakeKeyOpener open = storeHandshakeKey(), QWidget *parent = nullptr);

    TPickCheckSetting setting() const;
    // Fills every page (SetFlag is held meanwhile).
    void fill(const TPickCheckSetting &s);

protected:
    void setDefaults() override;
    std::optional<QString> fillFrom(const LoadedPara &loaded) override;
    void refreshPage(int index) override;
    bool CheckData() override;
    ParaSet buildPara() const override;
    void SetPKDsp() override;
    SaveFieldList rowFields() const override;
    void DspTermGamen() override;

private:
    QWidget *buildModePage();
    QWidget *buildMasterPage();
    QWidget *buildScreenPage();

    QLabel *voucherLabel_;
    QLabel *voucherUnit_;
    TNEdit *DpLenNE, *SCLenNE, *SNameLenNE, *PKCountLenNE;
    QCheckBox *RemoteRcvChk;
    QCheckBox *InpCountChk;
};

} // namespace pickcheck
