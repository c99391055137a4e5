#pragma once
// Choosing the job or item to delete from a list of names.
#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class TDelNameForm : public QDialog {
    Q_OBJECT
public:
    TDelNameForm(const QString &caption, const QStringList &names, QWidget *parent = nullptr);

    QListWidget *DelList;
    QPushButton *CancelBtn;
    QPushButton *DelBtn;

    // The chosen line, -1 when none was chosen.
    int selected() const { return selected_; }

private:
    void DelBtnClick();

    int selected_ = -1;
};
