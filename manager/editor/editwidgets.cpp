#include "manager/editor/editwidgets.h"

#include "common/ui/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace editui {

namespace {

class SystemBeeper final : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};

class EnterFilter : public QObject {
public:
    EnterFilter(QObject *parent, std::function<void()> next) : QObject(parent), next_(std::move(next)) {}

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (next_)
            next_();
        return true;
    }

private:
    std::function<void()> next_;
};

// Swallows every key that would type a character; arrows and the like still choose.
class NoTypedKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        return !key->text().isEmpty() && key->text().at(0).isPrint();
    }
};

} // namespace

Beeper &Beeper::system() {
    static SystemBeeper beeper;
    return beeper;
}

void beep() {
    Beeper::current()->beep();
}

void showRuleMessage(QWidget *parent, const rules::TRuleMsg &message) {
    Messages::current()->show(parent, message.caption, message.text, MsgIcon::Warning);
}

void applyVerdict(QLineEdit *edit, const rules::TVerdict &verdict, const QString &modelText, int caret) {
    if (verdict.message)
        showRuleMessage(edit->window(), *verdict.message);
    const QSignalBlocker block(edit);
    switch (verdict.outcome) {
    case rules::Outcome::Accept:
        if (edit->text() != verdict.value) {
            edit->setText(verdict.value);
            edit->setCursorPosition(std::min(caret, int(verdict.value.size())));
        }
        break;
    case rules::Outcome::Refuse:
        edit->setText(modelText);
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

void onEnter(QWidget *widget, std::function<void()> next) {
    widget->installEventFilter(new EnterFilter(widget, std::move(next)));
}

void comboTakesNoKeys(QComboBox *combo) {
    combo->installEventFilter(new NoTypedKeys(combo));
}

void focusFirstFieldOfMode(int mode, const ModeFields &fields) {
    QWidget *field = nullptr;
    switch (mode) {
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
    b->setAutoDefault(false);
    return b;
}

} // namespace editui

CheckedEdit::CheckedEdit(QWidget *parent) : QLineEdit(parent) {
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
    setKeyFilter([kind](const QString &text, int caret, QChar key) {
        return rules::fileNameKey(kind, text, caret, key);
    });
}

void CheckedEdit::keyPressEvent(QKeyEvent *event) {
    const QString typed = event->text();
    const bool character = typed.size() == 1 && (typed.at(0).isPrint() || typed.at(0) == QChar(8) ||
                                                  typed.at(0) == QChar(13));
    if (!keyFilter_ || !character || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const rules::TKeyVerdict v = keyFilter_(text(), cursorPosition(), typed.at(0));
    switch (v.outcome) {
    case rules::KeyOutcome::Type:
        if (v.key == QChar(8))
            QLineEdit::keyPressEvent(event);
        else
            insertAsTyped(v.key);
        break;
    case rules::KeyOutcome::Swallow:
        break;
    case rules::KeyOutcome::Beep:
        editui::beep();
        break;
    }
}

void CheckedEdit::insertAsTyped(QChar key) {
    QKeyEvent typedKey(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
    QLineEdit::keyPressEvent(&typedKey);
}

void CheckedEdit::edited(const QString &text) {
    if (!check_)
        return;
    const int caret = cursorPosition();
    const rules::TVerdict verdict = check_(text);
    editui::applyVerdict(this, verdict, modelText_ ? modelText_() : QString(), caret);
    if (verdict.accepted())
        emit accepted(this->text());
}
