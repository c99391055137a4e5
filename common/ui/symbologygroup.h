#pragma once
// "読取バーコード": the sixteen symbology boxes, the check-digit choice of ITF, STF, NW7 and Code39,
// and "ユーザー定義" with its definition. It shows a symbology::TChoice and keeps its own enabling
// (the user-defined display rule); every change the user makes is reported by changed().
// The manager's barcode dialog shows every box; an add-in program's may hide some (with their
// check-digit choice) and take its own set of definition characters.
#include "common/barsymbology.h"
#include "common/ui/checkedlineedit.h"

#include <QGroupBox>
#include <array>
#include <functional>

class QCheckBox;
class QRadioButton;

// The definition edit: keys through symbology::userDefKey (a refused key is refused with the
// field's hint), a pasted or dropped value through symbology::userDefText (a refused one puts the
// last accepted text back).
class UserDefEdit : public CheckedLineEdit {
    Q_OBJECT
public:
    UserDefEdit(QString allowed, QWidget *parent);
    // Filling: the text is taken as accepted, no signal.
    void setDefinition(const QString &text);

signals:
    void definitionEdited();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void edited(const QString &text);

    QString allowed_;
    QString accepted_;
};

class SymbologyGroup : public QGroupBox {
    Q_OBJECT
public:
    struct Options {
        std::array<bool, symbology::BoxCount> shown = allShown();
        QString userDefChars = QString::fromUtf16(symbology::kUserDefChars);

        static std::array<bool, symbology::BoxCount> allShown() {
            std::array<bool, symbology::BoxCount> a{};
            a.fill(true);
            return a;
        }
    };

    explicit SymbologyGroup(QWidget *parent) : SymbologyGroup(Options{}, parent) {}
    SymbologyGroup(const Options &options, QWidget *parent);

    // The refusal beep of the definition; QApplication::beep() unless replaced.
    void setBeeper(std::function<void()> beeper);

    // A hidden box is never checked.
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

    Options options_;
    std::array<QCheckBox *, symbology::BoxCount> boxes_{};
    std::array<CheckDigit, symbology::BoxCount> checkDigits_{};
    QCheckBox *UserBarChk = nullptr;
    UserDefEdit *UserBarSE = nullptr;
    bool filling_ = false;
};
