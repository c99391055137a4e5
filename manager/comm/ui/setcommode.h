#pragma once
// "通信モード設定": progress window display, CSV receive options, transfer log and the default
// folders. While the settings are incomplete the dialog can only be left by storing complete ones.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TSetComModeForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetComModeForm(QWidget *parent = nullptr);

    // Checks the input (one message at a time, focus on the field) and, when it is good, puts the
    // values into the library state. False when a field was refused.
    bool ChangeData();

    QGroupBox *DspRG;
    QRadioButton *DspOnRB;
    QRadioButton *DspOffRB;
    QCheckBox *CsvCheck;
    QCheckBox *DblQuotedChk;
    QCheckBox *LastSpaceCheck;
    QCheckBox *AddZeroChk;
    QGroupBox *LogGroup;
    QCheckBox *LogCheck;
    QWidget *LogPanel;
    QLineEdit *LogFileFolder;
    QPushButton *LogSanshouBtn;
    QComboBox *LogFileCombo;
    QLineEdit *RxFolder;
    QPushButton *RxSanshouBtn;
    QLineEdit *TxFolder;
    QPushButton *TxSanshouBtn;
    QPushButton *TekiyouBtn;
    QPushButton *UpDateBtn;
    QPushButton *CancelBtn;

public slots:
    void TekiyouBtnClick();
    void UpDateBtnClick();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void LogCheckClick();
    bool checkFolderField(QLineEdit *field, const QString &emptyMessage);
    void browse(QLineEdit *field, int purpose);

    bool mustComplete_;   // opened with incomplete settings: only a successful "更新" closes it
};
