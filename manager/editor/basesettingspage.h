#pragma once
// The page "基本設定" of the job editor: the terminal-wide settings of the job set (auto power-off,
// barcode reading, the ten notification events, the add-in communication programs, the data
// protocol and Bluetooth, erase after sending, the menus). Every change the user makes goes
// through the field rules into the job set at once; a refused one puts the set's value back.
#include "manager/model/checkbnf.h"

#include <QWidget>

#include <utility>
#include <vector>

class CheckedEdit;
class JobEditor;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class TNEdit;

class BaseSettingsPage : public QWidget {
    Q_OBJECT
public:
    BaseSettingsPage(JobEditor &editor, QWidget *parent);

    // Fills the fields from the job set; the notification fields show the selected event.
    void showBase();
    // The first notification event is selected again, as for a set that replaces the current one.
    void selectFirstEvent() { bzEvent_ = 0; }
    // The texts of the numeric fields as the check reads them.
    void readScreen(rules::TScreenTexts &screen) const;
    // The field a rule names, or nullptr when it is none of this page's.
    QWidget *field(rules::FieldId field) const;

signals:
    // A change the user made to the base settings.
    void changed();
    // A communication program changed, and with it the list of protocols.
    void protocolsChanged();

private:
    void build();
    void connectFields();
    void ShowBzDat();
    void ShowProtocols();
    // The numeric fields and the rule each follows.
    std::vector<std::pair<TNEdit *, rules::FieldId>> numberFields() const;
    void fieldChanged(TNEdit *edit, rules::FieldId field);
    void fieldLeft(TNEdit *edit, rules::FieldId field);
    void BtBtnClick();

    JobEditor &ed_;
    int bzEvent_ = 0;
    TNEdit *APOffTimeNE, *DspErrTimeNE, *Bar2ReadNE;
    QComboBox *BarSModeCB;
    QListWidget *BzList;
    CheckedEdit *WavFileSE;
    TNEdit *BzHzNE, *BzCountNE, *BzOnTimeNE, *BzOffTimeNE;
    CheckedEdit *ComPrg1SE, *ComPrg2SE;
    QComboBox *DataFtpCB;
    QPushButton *BtBtn;
    QComboBox *SendDelCB;
    QCheckBox *SubMenuChk, *ShoriMenuChk, *EditModeChk;
};
