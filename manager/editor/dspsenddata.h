#pragma once
// "送信データレイアウト": the fields of a job's data record and their widths.
#include "manager/model/datatype.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

class TSendDataForm : public QDialog {
    Q_OBJECT
public:
    // The job's record layout (TermFileFld) must be computed.
    explicit TSendDataForm(const TGyData &job, QWidget *parent = nullptr);

    QTableWidget *DataStrGrid;
    QLabel *CountLbl;
    QLabel *LengthLbl;
    QPushButton *EndBtn;
};
