#pragma once
// TSendMstForm "マスターファイル送信": asks for the terminal-side name of a master file and sends
// the master editor's temporary master file under it.
#include <QDialog>

#include <functional>

class MasterNameEdit;
class QLabel;
class QPushButton;

class TSendMstForm : public QDialog {
    Q_OBJECT
public:
    // masterFile: the editor's temporary master file; termName: its current terminal-side name;
    // widths: the master's field widths joined with commas.
    TSendMstForm(const QString &masterFile, const QString &termName, const QString &widths, const QString &comPort,
                 int comSpeed, QWidget *parent = nullptr);

    // The name as typed (the editor keeps it for the next send).
    QString termName() const;

    // Tests count beeps; the default sounds the system beep.
    void setBeeper(std::function<void()> beeper);

    QLabel *Label1;
    MasterNameEdit *MfNameSE;
    QPushButton *SendBtn;
    QPushButton *CancelBtn;

private:
    void SendBtnClick();

    QString masterFile_;
    QString widths_;
    QString comPort_;
    int comSpeed_;
};
