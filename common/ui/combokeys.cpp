/*
 * Installs on a combo box an event filter, owned by the combo, that swallows key presses typing a
 * printable character and, if asked, Return and Enter. Every other event and key still reaches the
 * combo.
 */
#include "common/ui/combokeys.h"

#include <QComboBox>
#include <QKeyEvent>

namespace {

class NoTypedKeys : public QObject {
public:
    NoTypedKeys(QObject *parent, ui::ComboEnter enter) : QObject(parent), enter_(enter) {}

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return enter_ == ui::ComboEnter::Discarded;
        return !key->text().isEmpty() && key->text().at(0).isPrint();
    }

private:
    ui::ComboEnter enter_;
};

} // namespace

namespace ui {

void comboTakesNoKeys(QComboBox *combo, ComboEnter enter) {
    combo->installEventFilter(new NoTypedKeys(combo, enter));
}

} // namespace ui
