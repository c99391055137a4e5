#pragma once
// "読取バーコード": the sixteen symbology boxes, the check-digit choice of ITF, STF, NW7 and Code39,
// and "ユーザー定義" with its definition. It shows a symbology::TChoice and keeps its own enabling
// (the user-defined display rule); every change the user makes is reported by changed().
#include "common/barsymbology.h"

#include <QGroupBox>
#include <array>

class CheckedEdit;
class QCheckBox;
class QRadioButton;

class SymbologyGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit SymbologyGroup(QWidget *parent);

    symbology::TChoice choice() const;
    QString userDef() const;
    // Filling: no changed() is raised.
    void setChoice(const symbology::TChoice &choice, const QString &userDef);

    // The definition edit, for the focus of a confirm message.
    QWidget *userDefEdit() const;
    // The first enabled box, for the focus of a confirm message.
    QWidget *firstBox() const;

signals:
    void changed();

private:
    struct CheckDigit {
        QGroupBox *group = nullptr;
        QRadioButton *without = nullptr;   // "なし"
        QRadioButton *with = nullptr;      // "あり"
    };
    void build();
    void applyView();
    void userChanged();

    std::array<QCheckBox *, symbology::BoxCount> boxes_{};
    std::array<CheckDigit, symbology::BoxCount> checkDigits_{};
    QCheckBox *UserBarChk = nullptr;
    CheckedEdit *UserBarSE = nullptr;
    QString acceptedDef_;
    bool filling_ = false;
};
