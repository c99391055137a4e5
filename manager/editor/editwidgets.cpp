/*
 * Shared editor-window helpers. Verdicts from the rule layer are applied to line edits, refusals
 * beep through the installed Beeper, and Enter and focus handlers are attached by event filters
 * parented to the widgets they watch. Fixed-geometry factories create the controls. The fill
 * functions update controls from the model without triggering change handling or resetting a field
 * being typed in. ListDragFilter turns raw mouse events on a list viewport into menu and drop
 * signals. CheckedEdit filters single keys before insertion, then checks the whole text after
 * every user edit.
 */
#include "manager/editor/editwidgets.h"

#include "common/nedit.h"
#include "common/ui/combokeys.h"
#include "common/ui/messages.h"
#include "common/ui/numberedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace editui {

namespace {

class SystemBeeper final : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};

class FocusWatch : public QObject {
public:
    // Parented to the widget, so the watcher is destroyed with it and needs no other owner.
    FocusWatch(QWidget *widget, std::function<void()> leave, std::function<void()> entered)
        : QObject(widget), leave_(std::move(leave)), entered_(std::move(entered)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::FocusOut && leave_) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Focus lost because the window was deactivated or a pop-up opened does not count as
            // leaving. A hidden widget does not count either, so closing a message box does not
            // re-run the check.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                static_cast<QWidget *>(watched)->isVisible())
                leave_();
        } else if (event->type() == QEvent::FocusIn && entered_) {
            entered_();
        }
        // Always false, so the widget still receives its own focus events.
        return false;
    }

private:
    std::function<void()> leave_;
    std::function<void()> entered_;
};

bool usable(QWidget *w) {
    return w && w->isVisible() && w->isEnabled();
}

} // namespace

Beeper &Beeper::system() {
    // Function-local static, created on first use and shared by every caller.
    static SystemBeeper beeper;
    return beeper;
}

void beep() {
    // Goes through the installed beeper, so a test's counting beeper replaces the system sound.
    Beeper::current()->beep();
}

void showRuleMessage(QWidget *parent, const rules::TRuleMsg &message) {
    Messages::current()->show(parent, message.caption, message.text, MsgIcon::Warning);
}

void applyVerdict(QLineEdit *edit, const rules::TVerdict &verdict, const QString &modelText, int caret) {
    // The message is shown before the text changes, with the field's window as parent.
    if (verdict.message)
        showRuleMessage(edit->window(), *verdict.message);
    // Blocks the edit's signals while the text is rewritten, so the setText calls below do not set
    // off change handling.
    const QSignalBlocker block(edit);
    switch (verdict.outcome) {
    case rules::Outcome::Accept:
        // Setting the text only when it differs leaves the caret where the user put it. If the
        // value was rewritten, the caret is clamped to its length; a caret of 9 in a 6-character
        // value goes to 6.
        if (edit->text() != verdict.value) {
            edit->setText(verdict.value);
            edit->setCursorPosition(std::min(caret, int(verdict.value.size())));
        }
        break;
    case rules::Outcome::Refuse:
        edit->setText(modelText);
        // A refusal restores the model's text, moves the caret with rules::refusedCaret and beeps.
        // A revert restores the text silently.
        edit->setCursorPosition(rules::refusedCaret(caret, int(modelText.size())));
        beep();
        break;
    case rules::Outcome::Revert:
        edit->setText(modelText);
        break;
    }
    if (verdict.keepFocus)
        edit->setFocus();
}

void enterChain(const QList<QWidget *> &widgets, const std::function<bool(QWidget *)> &moves) {
    // The last widget gets no handler, so Enter there is left to whatever else handles it.
    for (int i = 0; i + 1 < widgets.size(); ++i) {
        // The list and the moves function are captured by value, so the handlers stay valid after
        // the caller's list is gone.
        onEnter(widgets[i], [widgets, i, moves] {
            if (moves && !moves(widgets[i]))
                return;
            for (int j = i + 1; j < widgets.size(); ++j) {
                // Hidden or disabled widgets are skipped. If none after this one is usable, the
                // focus stays.
                if (usable(widgets[j])) {
                    widgets[j]->setFocus();
                    return;
                }
            }
        });
    }
}

void onFocusLeft(QWidget *widget, std::function<void()> leave) {
    new FocusWatch(widget, std::move(leave), {});
}

void onFocusGained(QWidget *widget, std::function<void()> entered) {
    new FocusWatch(widget, {}, std::move(entered));
}

void comboTakesNoKeys(QComboBox *combo) {
    ui::comboTakesNoKeys(combo);
}

void focusFirstFieldOfMode(int mode, const ModeFields &fields) {
    QWidget *field = nullptr;
    switch (mode) {
    // An unlisted mode, or a mode whose field is nullptr, leaves the focus where it is.
    case GyCollect:
    case GyItemQty:
        field = fields.fileName;
        break;
    case GyBarInfo:
        field = fields.itemName;
        break;
    case GySend:
    case GyReceive:
    case GyRemote:
        field = fields.transferName;
        break;
    case GyAddIn:
        field = fields.programName;
        break;
    default:
        break;
    }
    if (field)
        field->setFocus();
}

QLabel *label(QWidget *parent, const QString &text, const QRect &r) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(r);
    return l;
}

QComboBox *combo(QWidget *parent, const QString &name, const QStringList &items, const QRect &r) {
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setGeometry(r);
    comboTakesNoKeys(c);
    return c;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &r) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    // No auto-default, so Enter in a field is not taken as a click on this button.
    b->setAutoDefault(false);
    return b;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &text, const QRect &r) {
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setGeometry(r);
    return c;
}

QGroupBox *group(QWidget *parent, const QString &title, const QRect &r) {
    auto *g = new QGroupBox(title, parent);
    g->setGeometry(r);
    return g;
}

CheckedEdit *textEdit(QWidget *parent, const QString &name, const QRect &r) {
    auto *e = new CheckedEdit(parent);
    e->setObjectName(name);
    e->setGeometry(r);
    return e;
}

TNEdit *numberEdit(QWidget *parent, const QString &name, const QRect &r, const NEditProps &props) {
    TNEdit *e = ui::numberEdit(name, props, parent);
    e->setGeometry(r);
    return e;
}

QListWidget *rowList(QWidget *parent, const QString &name, const QRect &r) {
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    l->setGeometry(r);
    // Uniform 16-pixel rows, set by setRows, let a drop position be turned into a row by plain
    // division.
    l->setUniformItemSizes(true);
    l->setSpacing(0);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
}

void setRows(QListWidget *list, const QStringList &texts) {
    // Blocks the list's signals so clearing and refilling does not run selection handlers.
    const QSignalBlocker block(list);
    list->clear();
    for (const QString &t : texts) {
        auto *item = new QListWidgetItem(t, list);
        item->setSizeHint(QSize(0, 16));
    }
}

void setTextUnless(QLineEdit *edit, const QString &text, QWidget *keep) {
    // Skips the field being typed in, so the model's echo never resets its text or caret.
    if (edit != keep && edit->text() != text)
        edit->setText(text);
}

namespace {
void replaceItems(QComboBox *combo, const QStringList &items) {
    QStringList current;
    for (int i = 0; i < combo->count(); ++i)
        current << combo->itemText(i);
    // An unchanged list is left alone, so the combo is not cleared and refilled on every update.
    if (current != items) {
        combo->clear();
        combo->addItems(items);
    }
}
} // namespace

void setItems(QComboBox *combo, const QStringList &items, int index) {
    replaceItems(combo, items);
    // The index is clamped into range; 7 with three items selects item 2, and -1 selects item 0.
    combo->setCurrentIndex(std::clamp(index, 0, std::max(int(combo->count()) - 1, 0)));
}

void setItemsOrNone(QComboBox *combo, const QStringList &items, int index) {
    replaceItems(combo, items);
    // Unlike setItems, an index at or past the end selects nothing, and -1 passes through as no
    // selection.
    combo->setCurrentIndex(index < combo->count() ? index : -1);
}

QStringList protocolCaptions(const ProtocolList &protocols) {
    QStringList captions;
    for (int i = 0; i < protocols.count(); ++i)
        captions << protocols.at(i).caption;
    return captions;
}

} // namespace editui

namespace {

QString fileNameHint(rules::FileNameKind kind) {
    const QString base = QStringLiteral("（先頭は英字）、名前8文字＋「.」＋拡張子3文字まで");
    switch (kind) {
    case rules::FileNameKind::FName:
        return QStringLiteral("半角の英字・数字・「-」「_」「#」（4つまで）「*」") + base;
    case rules::FileNameKind::ComPrg:
    case rules::FileNameKind::PName:
        return QStringLiteral("半角の英字・数字・「-」「_」") + base + QStringLiteral("（拡張子は「.PD4」）");
    case rules::FileNameKind::WavFile:
        return QStringLiteral("半角の英字・数字・「-」「_」") + base + QStringLiteral("（拡張子は「.WAV」）");
    case rules::FileNameKind::RName:
        break;
    }
    return QStringLiteral("半角の英字・数字・「-」「_」") + base;
}

} // namespace

ListDragFilter::ListDragFilter(QListWidget *list) : QObject(list) {
    list->viewport()->installEventFilter(this);
}

bool ListDragFilter::eventFilter(QObject *, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A right press is consumed and only asks for the menu, so it neither selects nor starts a
        // drag.
        if (mouse->button() == Qt::RightButton) {
            emit menuRequested(mouse->globalPosition().toPoint());
            return true;
        }
        pressed_ = true;
        pressPos_ = mouse->position().toPoint();
        // Every other press starts tracking afresh and still reaches the list, so the press
        // selects the entry as usual.
        dragging_ = false;
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int moved = (mouse->position().toPoint() - pressPos_).manhattanLength();
        // Once the pointer has moved the drag distance (Manhattan length) from the press, later
        // moves are consumed until release. A move with no press never starts a drag.
        if (pressed_ && moved >= QApplication::startDragDistance())
            dragging_ = true;
        return dragging_;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The state is reset before emitting, so each release ends the gesture whether or not it
        // dropped. A release without a drag passes through to the list.
        const bool drop = dragging_ && pressed_;
        pressed_ = false;
        dragging_ = false;
        if (drop) {
            emit dropped(mouse->position().toPoint());
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

CheckedEdit::CheckedEdit(QWidget *parent) : CheckedLineEdit(parent) {
    // Refusals from the base class beep through editui::beep, so tests can count them.
    setBeeper([] { editui::beep(); });
    // textEdited fires only for user edits, not for setText, so filling the field from the model
    // never runs the check.
    connect(this, &QLineEdit::textEdited, this, &CheckedEdit::edited);
}

void CheckedEdit::setCheck(Check check, std::function<QString()> modelText) {
    check_ = std::move(check);
    modelText_ = std::move(modelText);
}

void CheckedEdit::setKeyFilter(KeyFilter filter) {
    keyFilter_ = std::move(filter);
}

void CheckedEdit::setFileNameKind(rules::FileNameKind kind) {
    setAllowedText(fileNameHint(kind));
    setKeyFilter([kind](const QString &text, int caret, QChar key) {
        return rules::fileNameKey(kind, text, caret, key);
    });
}

void CheckedEdit::choose(const QString &text) {
    // setText does not emit textEdited, so the check is called here directly.
    setText(text);
    edited(text);
}

void CheckedEdit::keyPressEvent(QKeyEvent *event) {
    const QString typed = event->text();
    // Only a single printable character, backspace (8) or carriage return (13) goes through the
    // key filter. Shortcuts with Ctrl or Alt, and other keys, go straight to QLineEdit.
    const bool character = typed.size() == 1 && (typed.at(0).isPrint() || typed.at(0) == QChar(8) ||
                                                  typed.at(0) == QChar(13));
    if (!keyFilter_ || !character || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const rules::TKeyVerdict v = keyFilter_(text(), cursorPosition(), typed.at(0));
    switch (v.outcome) {
    case rules::KeyOutcome::Type:
        // Backspace keeps its original event so it still deletes. Any other accepted key is
        // inserted as the key the filter returned, which may differ from the one typed.
        if (v.key == QChar(8))
            QLineEdit::keyPressEvent(event);
        else
            insertAsTyped(v.key);
        break;
    case rules::KeyOutcome::Swallow:
        break;
    case rules::KeyOutcome::Beep:
        refuse();
        break;
    }
}

void CheckedEdit::insertAsTyped(QChar key) {
    // A synthetic press carrying only the text, so insertion follows the same QLineEdit path as
    // typing and its textEdited still reaches edited.
    QKeyEvent typedKey(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
    QLineEdit::keyPressEvent(&typedKey);
}

void CheckedEdit::edited(const QString &text) {
    if (!check_)
        return;
    // The caret is read before the verdict is applied, because applyVerdict may rewrite the text
    // and uses it to place the caret.
    const int caret = cursorPosition();
    const rules::TVerdict verdict = check_(text);
    // With no model-text function, a refusal or revert empties the field.
    editui::applyVerdict(this, verdict, modelText_ ? modelText_() : QString(), caret);
    if (verdict.outcome == rules::Outcome::Refuse)
        showHint();   // applyVerdict has beeped
    if (verdict.accepted()) {
        taken();
        // Emits the text the field shows after the verdict, which may be the rewritten value
        // rather than what was typed.
        emit accepted(this->text());
    }
}
