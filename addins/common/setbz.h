#pragma once
// The OK or NG signal dialog of every add-in program. It edits the main window's record in
// place on confirm; confirming does not count as a change of the job's settings.
#include "addins/common/bzdat.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TNEdit;

class TSetBzForm : public QDialog {
    Q_OBJECT
public:
    // SetBzType "O" (OK) or "N" (NG) gives the caption; record is OkBz or NgBz of the main window.
    TSetBzForm(QChar SetBzType, TBzDat &record, QWidget *parent = nullptr);

    void EndBtnClick();

private:
    void changed();
    QWidget *field(BzField f) const;
    BzInput input() const;

    TBzDat &record_;
    bool SetFlag = true;
    QLineEdit *WavFileSE;
    TNEdit *BzHzNE;
    TNEdit *BzCountNE;
    TNEdit *BzOnTimeNE;
    TNEdit *BzOffTimeNE;
    QComboBox *BpVibCB;
    QPushButton *EndBtn;
};
