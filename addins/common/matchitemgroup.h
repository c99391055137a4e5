#pragma once
// One data item of the matching programs' pages: its name, data type, display and digits, whether
// it is read by barcode, and its barcode and master buttons. The group keeps the display rules
// (a date or time type fixes the digits and hides barcode and master, the display sets the digit
// limit, the fewest digits never pass the most) and reports every user change; what the buttons
// edit belongs to the program.
#include "common/addin/datatype.h"

#include <QGroupBox>

class ParaTextEdit;
class QCheckBox;
class QComboBox;
class QPushButton;
class TNEdit;

struct MatchItemInput {
    QString name;
    int type = 0;
    bool wide = false;
    DigitLimits::Digits digits;
    bool barcode = false;
};

class MatchItemGroup : public QGroupBox {
    Q_OBJECT
public:
    struct Options {
        QString prefix;         // the controls are named prefix + "NameSE" + n ...
        int n = 1;              // 1-3
        int nameBytes = 20;
        QString title;
        QString barcodeCaption; // the barcode box
        QString masterCaption;  // the master button
    };

    explicit MatchItemGroup(const Options &options, QWidget *parent = nullptr);

    // Filling: no change is reported.
    void fill(const MatchItemInput &item);
    MatchItemInput input() const;
    // Shows the digits and the barcode and master controls as the type and display want them.
    void applyTypeMode();

    enum class Field { Name, Most, Fewest, BarcodeBox, Master };
    QWidget *field(Field f) const;

signals:
    void edited();
    void barcodeClicked();
    void masterClicked();

private:
    void fewestEdited();

    bool filling_ = false;
    ParaTextEdit *NameSE;
    QComboBox *TypeCB;
    QComboBox *FontCB;
    TNEdit *MaxNE;
    TNEdit *MinNE;
    QCheckBox *BarChk;
    QPushButton *BarBtn;
    QPushButton *MstBtn;
};
