#pragma once
// "データ区分": the page of the data class item of the inspection programs. It shows a
// DataClassInput, keeps its own display rules (the group follows the box, the digit edits follow
// the display and the data type, the barcode button and the master panel follow their boxes) and
// reports every user change. The barcode setting itself belongs to the program.
#include "addins/common/dataclass.h"

#include <QWidget>

class FileNameEdit;
class ParaTextEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TNEdit;

class DataClassPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int nameBytes = dataclass::kNameBytes;
        const DataTypeList *types = &DataTypeList::eleven();
        DigitLimits limits;
        QString masterCaption;       // "情報列表示マスターファイルを使用する"
        QString masterFileCaption;   // "情報表示ﾏｽﾀｰﾌｧｲﾙ"
        QString masterErrCaption;    // "ﾏｽﾀｰﾃﾞｰﾀにない場合ｴﾗｰ"
        // A date or time type fixes the digits and hides barcode and master; where not, the
        // type changes nothing on the page.
        bool typeFixesDigits = true;
    };

    explicit DataClassPage(const Options &options, QWidget *parent = nullptr);

    // Filling: no change is reported.
    void setInput(const DataClassInput &in);
    DataClassInput input() const;
    QWidget *field(dataclass::Field f) const;
    QCheckBox *usedBox() const { return DKKubunChk; }

signals:
    void barcodeClicked();
    void edited();

private:
    void applyDisplay();
    void displayChanged();

    Options options_;
    bool filling_ = false;
    QCheckBox *DKKubunChk;
    QGroupBox *DKubunGB;
    ParaTextEdit *DKNameSE;
    QComboBox *DKTypeCB;
    QComboBox *DKFontCB;
    TNEdit *DKMaxNE;
    TNEdit *DKMinNE;
    QCheckBox *DKBarChk;
    QPushButton *DKBarBtn;
    QCheckBox *DKMstChk;
    QWidget *DKMstPN;
    FileNameEdit *DKMstFileSE;
    QCheckBox *DKMstChkErr;
};
