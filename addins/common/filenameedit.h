#pragma once
// An edit that takes a file name under one of the file-name rule sets: a refused key types nothing,
// Enter types nothing, and a change that spoils the whole name is undone; each refusal beeps and
// shows what the name may hold.
#include "addins/common/filenamerules.h"
#include "common/ui/checkedlineedit.h"

class FileNameEdit : public CheckedLineEdit {
    Q_OBJECT
public:
    FileNameEdit(FileNameRules rules, int maxLength, QWidget *parent = nullptr, bool wav = false);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void judge();

    FileNameRules rules_;
    bool wav_;
    QString lastGood_;
};
