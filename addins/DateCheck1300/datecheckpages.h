#pragma once
// The pages of the date inspection settings besides the data class: "検査条件" (the symbologies,
// the application identifier, the date compared, the signals) and "データ保存" (the result file
// and its fields). Each shows its part of the settings and reports every user change.
#include "addins/DateCheck1300/datecheckcheck.h"
#include "addins/common/savefield.h"

#include <QWidget>
#include <array>

class FileNameEdit;
class ParaTextEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class SignalRows;
class QStackedWidget;
class TNEdit;
class UserDefEdit;

namespace datecheck {

class InspectPage : public QWidget {
    Q_OBJECT
public:
    explicit InspectPage(QWidget *parent = nullptr);
    void fill(const Settings &s);
    void read(Settings &s) const;
    QWidget *field(Problem::Where where) const;

signals:
    void edited();
    void okBuzzerClicked();
    void ngBuzzerClicked();

private:
    void applyDisplay();

    bool filling_ = false;
    std::array<QCheckBox *, kSymbologies> bars_{};
    QCheckBox *UserBarChk;
    UserDefEdit *UserBarSE;
    QComboBox *AICB, *CmpModeCB, *CmpDateCB;
    QWidget *SetDatePanel;
    ParaTextEdit *CmpYearSE;
    TNEdit *CmpMonthNE, *CmpDayNE;
    SignalRows *signals_;
};

class SavePage : public QWidget {
    Q_OBJECT
public:
    explicit SavePage(QWidget *parent = nullptr);
    void fill(const Settings &s);
    void read(Settings &s) const;
    // SetSaveDat and DspSaveDat under the kinds of the moment; true when an "A" row asked the table.
    bool recompute(const SaveFieldList &kinds, const AiTable &table);
    QWidget *field(Problem::Where where, int row) const;

signals:
    void edited();
    // The rows are to be recomputed (a letter chosen, an AI typed, the count or the box changed).
    void recomputeWanted();

private:
    struct Row {
        QWidget *panel = nullptr;
        QComboBox *type = nullptr;    // FnTypeCB
        QWidget *aiPanel = nullptr;
        ParaTextEdit *ai = nullptr;   // FnAISE
        TNEdit *len = nullptr;        // FnLenNE
        QLabel *lenLabel = nullptr;   // FnLenLB
        QStackedWidget *length = nullptr;
    };
    void DspSaveDat();

    bool filling_ = false;
    SaveFieldList kinds_;
    std::array<TSaveDat, kSaveFields> fields_;
    QCheckBox *DSaveChk;
    QGroupBox *DSaveGB;
    QComboBox *SaveTypeCB;
    FileNameEdit *SaveFileSE;
    QComboBox *SaveFieldsCB;
    std::array<Row, kSaveFields> rows_;
};

} // namespace datecheck
