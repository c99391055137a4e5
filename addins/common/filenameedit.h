#pragma once
// An edit that takes a file name under one of the file-name rule sets: a refused key beeps and
// types nothing, Enter types nothing, and a change that spoils the whole name is undone.
#include "addins/common/filenamerules.h"

#include <QLineEdit>
#include <functional>

class FileNameEdit : public QLineEdit {
    Q_OBJECT
public:
    FileNameEdit(FileNameRules rules, int maxLength, QWidget *parent = nullptr, bool wav = false);

    // QApplication::beep() unless replaced.
    void setBeeper(std::function<void()> beeper) { beep_ = std::move(beeper); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void judge();

    FileNameRules rules_;
    bool wav_;
    QString lastGood_;
    std::function<void()> beep_;
};
