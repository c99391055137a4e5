#pragma once
// "Bluetooth通信環境設定": the Bluetooth link settings of the job set.
#include "manager/model/datatype.h"

#include <QDialog>
#include <optional>

class CheckedEdit;
class QComboBox;
class QLabel;
class QPushButton;
class TNEdit;

class TSetBtForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetBtForm(const TBluetoothDat &bt, QWidget *parent = nullptr);

    CheckedEdit *DevName;
    QComboBox *ModeCB;
    TNEdit *TimeOutNE;
    QLabel *BtAdrLbl;
    CheckedEdit *BtAdrSE;
    QComboBox *SecurityCB;
    QLabel *PassKeyLbl;
    CheckedEdit *PassKeySE;
    QPushButton *CancelBtn;
    QPushButton *OkBtn;

    // The settings after "確定"; nothing after "取消" or closing.
    std::optional<TBluetoothDat> settings() const;

    void reject() override;

private:
    void ModeCBChange();
    void SecurityCBChange();
    void OkBtnClick();

    QString TmpDevName, TmpAdr, TmpPassKey;   // last accepted values
};
