#pragma once
// The small pieces every editor window shares: a text field that checks its whole value after
// every change, the refusal of a value, the Enter key that moves the focus, and combo boxes that
// take no typed keys.
#include "common/installed.h"
#include "manager/model/itemrules.h"

#include <QLineEdit>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace editui {

// The warning beep of every refusal in the editor windows; tests install one that counts.
class Beeper : public Installed<Beeper> {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
    // QApplication::beep().
    static Beeper &system();
};
void beep();

// Shows a rule's message with the warning icon.
void showRuleMessage(QWidget *parent, const rules::TRuleMsg &message);

// Applies a field's verdict. modelText is what the model holds, for a refusal or a revert;
// caret is where the caret stood after the change.
void applyVerdict(QLineEdit *edit, const rules::TVerdict &verdict, const QString &modelText, int caret);

// Enter in the widget calls next (the focus moves on); Enter is swallowed either way.
void onEnter(QWidget *widget, std::function<void()> next);

// The fields a job's mode box leads to; nullptr where the window has none.
struct ModeFields {
    QWidget *fileName = nullptr;       // modes 0 and 1: the save file name
    QWidget *itemName = nullptr;       // mode 6: the first item's name
    QWidget *transferName = nullptr;   // modes 2, 4 and 5: the file sent or received
    QWidget *programName = nullptr;    // mode 8: the add-in program
};
// Enter in the mode box moves to the first field the mode shows; nowhere for the other modes.
void focusFirstFieldOfMode(int mode, const ModeFields &fields);

// The combo box takes no typed character keys (Enter included; onEnter may handle it).
void comboTakesNoKeys(QComboBox *combo);

// Controls placed at a fixed position, as the editor's windows lay them out.
QLabel *label(QWidget *parent, const QString &text, const QRect &r);
// A combo box of the items that takes no typed keys.
QComboBox *combo(QWidget *parent, const QString &name, const QStringList &items, const QRect &r);
QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &r);

} // namespace editui

// A text field whose value, however it changed (typing, input method, paste, drop), is checked
// whole: the check's verdict decides what it shows and what the model keeps. Keys may also be
// filtered one by one before they are typed.
class CheckedEdit : public QLineEdit {
    Q_OBJECT
public:
    using Check = std::function<rules::TVerdict(const QString &proposed)>;
    using KeyFilter = std::function<rules::TKeyVerdict(const QString &text, int caret, QChar key)>;

    explicit CheckedEdit(QWidget *parent = nullptr);

    // The check of every change the user makes; the model's text for a refusal.
    void setCheck(Check check, std::function<QString()> modelText);
    void setKeyFilter(KeyFilter filter);
    // A file-name field of the kind: its key rules, and its whole value checked by check.
    void setFileNameKind(rules::FileNameKind kind);

signals:
    // A change the check accepted, with the text the field shows now.
    void accepted(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void edited(const QString &text);
    void insertAsTyped(QChar key);

    Check check_;
    std::function<QString()> modelText_;
    KeyFilter keyFilter_;
};
