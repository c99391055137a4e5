#pragma once
// "照合条件設定": which destination datum each matching condition compares with which source
// item. The right lists hold codes, not positions: a condition keeps naming the same item when
// the masters change what the list offers.
#include "addins/DataMatch1300/dmcheck.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;

namespace datamatch {

class TSetCmpForm : public QDialog {
    Q_OBJECT
public:
    // caption: the destination name + " 照合条件設定". "確定" writes record.
    TSetCmpForm(const TSide &source, const TSide &destination, TCmpDat &record, const QString &caption,
                QWidget *parent = nullptr);

    void EndBtnClick();

private:
    struct Row {
        QLabel *label = nullptr;
        QComboBox *left = nullptr;
        QLabel *equals = nullptr;
        QComboBox *right = nullptr;
    };
    void showRows();

    TCmpDat &record_;
    CmpChoices choices_;
    QComboBox *CmpModeCB;
    std::array<Row, kConditions> rows_{};
};

} // namespace datamatch
