#pragma once
// "通信条件設定": port, speed, receive mode and the writing of received data. A port is probed
// (opened exclusively with the chosen speed, then closed) whenever the port or the speed changes
// and before the settings are stored.
#include "manager/comm/commsettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class SerialLinkOpener;

class TSetComForm : public QDialog {
    Q_OBJECT
public:
    // current: the main window's port settings. opener: the ports to probe (nullptr: the real ones).
    explicit TSetComForm(const TComPortSettings &current, QWidget *parent = nullptr,
                         SerialLinkOpener *opener = nullptr);

    // The settings as stored by "更新" (the main window takes them after exec() == Accepted).
    const TComPortSettings &settings() const { return settings_; }

    // Probes the selected port at the selected speed; tells the user and puts the selection back
    // when it fails.
    bool ChkPort();

    QComboBox *ComPortCB;
    QComboBox *ComSpeedCB;
    QCheckBox *RcvModeCheck;
    QComboBox *WrModeCB;
    QComboBox *DeviceCB;    // the device "COMn" stands for, typed or picked (not on Windows)
    QPushButton *SetModeBtn;
    QPushButton *SetBtn;
    QPushButton *CancelBtn;

public slots:
    void SetBtnClick();

private:
    void ComPortCBChange();
    void ComSpeedCBChange();
    int selectedPort() const;
    qint32 selectedSpeed() const;
    QString selectedDevice() const;
    void showDevice(int port);

    SerialLinkOpener &opener_;
    TComPortSettings settings_;
    int lastGoodPort_;
    bool SetFlag = false;   // held while controls are filled: change handlers return at once
};
