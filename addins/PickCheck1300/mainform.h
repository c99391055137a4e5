#pragma once
// PickCheck1300's main window: the inspection pages, with quantities instead of boxes and an
// information file that can be received remotely.
#include "addins/PickCheck1300/pickcheckpara.h"
#include "addins/common/inspectionform.h"

class QCheckBox;
class QLabel;

namespace pickcheck {

class TMainForm final : public TInspectionFormOf<TPickCheckSetting> {
    Q_OBJECT
public:
    explicit TMainForm(HandshakeKeyOpener open = storeHandshakeKey(), QWidget *parent = nullptr);

    TPickCheckSetting setting() const override;

protected:
    void fillOwn(const TPickCheckSetting &s) override;
    void refreshPage(int index) override;
    bool CheckData() override;
    void SetPKDsp() override;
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
