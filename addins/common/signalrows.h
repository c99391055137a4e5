#pragma once
// The OK and NG signal rows of the inspection programs' pages: the buzzer buttons ("ＯＫブザー
//設定", "ＮＧブザー設定") beside the display times ("OK表示時間", "NG表示時間", 1/10 s, 0-99).
// The buzzer records themselves stay with the window, which opens the dialog on a click.
#include "addins/common/bzdat.h"

#include <QWidget>

class QPushButton;
class TNEdit;

class SignalRows : public QWidget {
    Q_OBJECT
public:
    explicit SignalRows(QWidget *parent = nullptr);

    // The display times of the two settings.
    void fill(const BzSetting &ok, const BzSetting &ng);
    // A time that does not parse is the default of 30.
    void read(BzSetting &ok, BzSetting &ng) const;

signals:
    void edited();
    void okBuzzerClicked();
    void ngBuzzerClicked();

private:
    QPushButton *OkBzBtn, *NgBzBtn;
    TNEdit *OkDspTimeNE, *NgDspTimeNE;
};
