#pragma once
// StockIO1300's main window: the inspection pages, with the location (entered when receiving,
// shown and optionally compared when shipping), product information, 収容数 and 箱数.
#include "addins/StockIO1300/stockiopara.h"
#include "addins/common/inspectionform.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace stockio {

class TMainForm final : public TInspectionFormOf<TStockIOSetting> {
    Q_OBJECT
public:
    explicit TMainForm(HandshakeKeyOpener open = storeHandshakeKey(), QWidget *parent = nullptr);

    TStockIOSetting setting() const override;

protected:
    void fillOwn(const TStockIOSetting &s) override;
    void refreshPage(int index) override;
    bool CheckData() override;
    void SetPKDsp() override;
    void DspTermGamen() override;
    void editOwnBar(QChar SetBarType) override;

private:
    QWidget *buildModePage();
    QWidget *buildMasterPage();
    QWidget *buildScreenPage();
    void layOutLengths();

    TBarDat LocBarDat;
    QCheckBox *LocChk, *LocCmp, *DspMsgChk;
    struct LengthRow {
        QLabel *label;
        TNEdit *edit;
        QLabel *unit;
    };
    std::array<LengthRow, 6> lengthRows_{};
    TNEdit *DpLenNE, *LocLenNE, *SCLenNE, *SCInfoLenNE, *PKDnLenNE, *PKCnLenNE;
    QComboBox *DspInfoCB;
    QCheckBox *InpCountChk;
    QGroupBox *LocGB;
    TNEdit *LocInpNE;
    QPushButton *LocBarBtn;
};

} // namespace stockio
