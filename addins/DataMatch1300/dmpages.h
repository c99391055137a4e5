#pragma once
// The pages "照合条件" and "データ保存" of the data-matching window ("データ区分" is an ItemsBlock
// alone). Each fills its controls from the settings, reads them back, and names the control a
// problem is shown on; the dialogs behind its buttons are the window's business.
#include "addins/DataMatch1300/dmcheck.h"
#include "addins/DataMatch1300/dmitems.h"

#include <QWidget>
#include <array>

class FileNameEdit;
class ParaTextEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TNEdit;

namespace datamatch {

class MatchPage : public QWidget {
    Q_OBJECT
public:
    MatchPage();

    void fill(const Settings &s);
    // Names, additional data, display times and the NG action; the records stay as they are.
    void read(Settings &s) const;
    // Showing the page: the additional data display re-applied, the destination's caption set.
    void refresh();
    QWidget *field(const Problem &problem) const;
    ItemsBlock *additional() const { return SK; }

signals:
    void sourceBarcode();
    void sourceMaster();
    void destinationBarcode();
    void conditions();
    void destinationMaster();
    void okBuzzer();
    void ngBuzzer();

private:
    QWidget *buildSides();
    QWidget *buildSignals();

    ParaTextEdit *MKNameSE;
    ParaTextEdit *CKNameSE;
    QPushButton *MKBarBtn, *MKMstBtn, *CKBarBtn, *CKCmpBtn, *CKMstBtn;
    QGroupBox *destination_ = nullptr;
    ItemsBlock *SK;
    TNEdit *OkDspTimeNE;
    TNEdit *NgDspTimeNE;
    QComboBox *NgNextCB;
};

class SavePage : public QWidget {
    Q_OBJECT
public:
    SavePage();

    void fill(const TSaveSet &save);
    void read(TSaveSet &save) const;
    // CheckSaveDat and SetSaveDat under the save types the settings allow now.
    void refresh(const SaveFieldList &allowed);
    QWidget *field(const Problem &problem) const;

signals:
    // The field count, the save condition or a row's type changed: the allowed types are rebuilt.
    void settingsChanged();

private:
    struct Row {
        QLabel *number = nullptr;
        QComboBox *type = nullptr;   // SFieldnCB
        TNEdit *top = nullptr;       // FnTopNE
        QLabel *topUnit = nullptr;
        TNEdit *len = nullptr;       // FnLenNE
        QLabel *lenUnit = nullptr;
    };
    QWidget *buildRows();
    void typeChosen(int row, int index);
    void SetSaveDat();

    TSaveSet save_;
    SaveFieldList allowed_;
    bool filling_ = false;
    QCheckBox *DSaveChk;
    QWidget *saveGroup_;
    FileNameEdit *SaveFileSE;
    QComboBox *SaveFieldsCB;
    QComboBox *SaveTypeCB;
    QComboBox *DSaveNGCB;
    std::array<Row, kSaveFields> rows_{};
};

} // namespace datamatch
