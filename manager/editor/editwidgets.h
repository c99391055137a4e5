#pragma once
// The small pieces every editor window shares: a text field that checks its whole value after
// every change, the refusal of a value, the Enter key that moves the focus, combo boxes that
// take no typed keys, the controls placed as the windows lay them out, and the mouse handling of
// a list whose entries are moved by dragging.
#include "common/installed.h"
#include "common/neditfilter.h"
#include "common/ui/checkedlineedit.h"
#include "common/ui/enterkey.h"
#include "manager/model/itemrules.h"

#include <QLineEdit>
#include <QList>
#include <QPoint>
#include <functional>

class CheckedEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TNEdit;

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
using ui::onEnter;

// The fields a job's mode box leads to; nullptr where the window has none.
struct ModeFields {
    QWidget *fileName = nullptr;       // modes 0 and 1: the save file name
    QWidget *itemName = nullptr;       // mode 6: the first item's name
    QWidget *transferName = nullptr;   // modes 2, 4 and 5: the file sent or received
    QWidget *programName = nullptr;    // mode 8: the add-in program
};
// Enter in the mode box moves to the first field the mode shows; nowhere for the other modes.
void focusFirstFieldOfMode(int mode, const ModeFields &fields);

// Enter in each widget of the chain moves the focus to the next one that is visible and enabled;
// when moves says no for the widget, the focus stays.
void enterChain(const QList<QWidget *> &widgets, const std::function<bool(QWidget *)> &moves = {});

// leave runs when the widget, still visible, loses the focus to another field of its window (not
// to a message box or a pop-up); entered runs when it gains the focus.
void onFocusLeft(QWidget *widget, std::function<void()> leave);
void onFocusGained(QWidget *widget, std::function<void()> entered);

// The combo box takes no typed character keys (Enter included; onEnter may handle it).
void comboTakesNoKeys(QComboBox *combo);

// Controls placed at a fixed position, as the editor's windows lay them out.
QLabel *label(QWidget *parent, const QString &text, const QRect &r);
// A combo box of the items that takes no typed keys.
QComboBox *combo(QWidget *parent, const QString &name, const QStringList &items, const QRect &r);
QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &r);
QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &text, const QRect &r);
QGroupBox *group(QWidget *parent, const QString &title, const QRect &r);
CheckedEdit *textEdit(QWidget *parent, const QString &name, const QRect &r);
// A right-aligned numeric field.
TNEdit *numberEdit(QWidget *parent, const QString &name, const QRect &r, const NEditProps &props = {});
// A list whose rows are 16 pixels high, as the drop row of a drag counts them.
QListWidget *rowList(QWidget *parent, const QString &name, const QRect &r);

// Filling controls from the model: no change signals for the list; the text only when it differs
// and the field is not keep (the one being typed in); the combo's items only when they differ.
void setRows(QListWidget *list, const QStringList &texts);
void setTextUnless(QLineEdit *edit, const QString &text, QWidget *keep);
void setItems(QComboBox *combo, const QStringList &items, int index);
// As setItems, where -1 (or an index beyond the items) selects nothing.
void setItemsOrNone(QComboBox *combo, const QStringList &items, int index);

// The captions of the protocol list, as its combo boxes show them.
QStringList protocolCaptions(const ProtocolList &protocols);

} // namespace editui

// The mouse on a list whose entries are moved by dragging them within it. A right press asks for
// the list's menu and goes no further; a left press, a move of at least the drag distance and the
// release drop the current entry at the release point, and the list sees none of the drag.
class ListDragFilter : public QObject {
    Q_OBJECT
public:
    // Watches the list's viewport; owned by the list.
    explicit ListDragFilter(QListWidget *list);

signals:
    void menuRequested(const QPoint &globalPos);
    void dropped(const QPoint &viewportPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressPos_;
};

// A text field whose value, however it changed (typing, input method, paste, drop), is checked
// whole: the check's verdict decides what it shows and what the model keeps. Keys may also be
// filtered one by one before they are typed. A refusal beeps through editui::beep and shows what
// the field takes.
class CheckedEdit : public CheckedLineEdit {
    Q_OBJECT
public:
    using Check = std::function<rules::TVerdict(const QString &proposed)>;
    using KeyFilter = std::function<rules::TKeyVerdict(const QString &text, int caret, QChar key)>;

    explicit CheckedEdit(QWidget *parent = nullptr);

    // The check of every change the user makes; the model's text for a refusal.
    void setCheck(Check check, std::function<QString()> modelText);
    void setKeyFilter(KeyFilter filter);
    // A file-name field of the kind: its key rules and hint, and its whole value checked by check.
    void setFileNameKind(rules::FileNameKind kind);
    // A value picked from a list: shown and checked as if it had been typed.
    void choose(const QString &text);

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
