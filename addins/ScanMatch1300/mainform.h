#pragma once
// The main window of ScanMatch1300: the pages "データ区分", "照合条件" and "データ保存" on the
// add-in frame. Records edited through dialogs (barcode alternatives, masters, signals) are held
// here; everything else lives in the controls, and read() gathers it all.
#include "addins/ScanMatch1300/checkdata.h"
#include "addins/common/addinmainform.h"

#include <array>

class FileNameEdit;
class ParaTextEdit;
class QComboBox;
class QPushButton;
class TNEdit;

namespace scanmatch {

class ItemGroup;
class SavePage;

class TScanMatchForm : public TAddinMainForm {
    Q_OBJECT
public:
    explicit TScanMatchForm(HandshakeKeyOpener open = storeHandshakeKey(), QWidget *parent = nullptr);

    ScanMatchPara read() const;
    // Fills every page (the window's own loading, and the gallery's pictures).
    void fill(const ScanMatchPara &p);

    SavePage *savePage() const { return savePage_; }

protected:
    void setDefaults() override;
    std::optional<QString> fillFrom(const LoadedPara &loaded) override;
    void refreshPage(int index) override;
    bool CheckData() override;
    ParaSet buildPara() const override;

private:
    QWidget *buildDataClassPage();
    QWidget *buildMatchPage();
    void showItems();
    QWidget *fieldOf(const CheckProblem &problem);
    void editBars(BarSet &bars, const QString &name);

    std::array<QWidget *, 3> pages_{};
    QComboBox *DKCnCB = nullptr;
    std::array<ItemGroup *, kItems> items_{};
    ParaTextEdit *KKNameSE = nullptr;
    QPushButton *KKBarBtn = nullptr;
    FileNameEdit *KKMstFileSE = nullptr;
    TNEdit *KKMaxNE = nullptr, *KKMinNE = nullptr, *MaxCmpCntNE = nullptr;
    QComboBox *KKFontCB = nullptr;
    ParaTextEdit *CKNameSE = nullptr;
    QPushButton *CKBarBtn = nullptr, *CKMstBtn = nullptr;
    QComboBox *CmpModeCB = nullptr;
    TNEdit *OkDspTimeNE = nullptr, *NgDspTimeNE = nullptr;
    SavePage *savePage_ = nullptr;

    BarSet keyBars_, matchBars_;
    addin::TMstDat matchMaster_;
    TBzDat OkBz, NgBz;
};

} // namespace scanmatch
