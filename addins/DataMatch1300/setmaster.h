#pragma once
// "ﾏｽﾀｰ参照設定" of a matching side: the master file the side looks its key up in, which of the
// barcode's matching data is the key, and the matching data the master record supplies.
// Apart from the manager's dialog of the same name.
#include "addins/DataMatch1300/dmcheck.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TNEdit;

namespace datamatch {

class TSetMasterForm : public QDialog {
    Q_OBJECT
public:
    // side: "M" the source, "C" the destination; barData: the side barcode's matching data.
    // caption: the side's name + " ﾏｽﾀｰ参照設定".
    TSetMasterForm(QChar side, int barData, const TMstDat &record, const QString &caption,
                   QWidget *parent = nullptr);

    // After "確定": the record, reported as a change.
    const TMstDat &record() const { return record_; }
    bool Change = false;

    void EndBtnClick();

private:
    void showFields();
    MasterInput input() const;

    TMstDat record_;
    QLineEdit *MstFileSE;
    TNEdit *KeyFldNE;
    QComboBox *KeyDatCB;
    QCheckBox *KeyExistChk;
    QCheckBox *DspMdCHK;
    QLabel *dspLabel_;
    TNEdit *DspFldNE;
    QComboBox *SdCnCB;
    std::array<QLabel *, kMasterData> sdLabels_{};
    std::array<TNEdit *, kMasterData> SdNE{};
};

} // namespace datamatch
