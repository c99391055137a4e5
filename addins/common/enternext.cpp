/*
 * A filter parented to the window turns each Return or Enter press that reaches the window into a
 * Tab press sent to the window, so the focus moves on as with Tab.
 */
#include "addins/common/enternext.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

class EnterMovesOn final : public QObject {
public:
    explicit EnterMovesOn(QWidget *window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Other keys pass on untouched.
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // As Tab would: the next field that takes the focus.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(window_, &tab);
        // Swallows the Enter so no default button takes it.
        return true;
    }

private:
    QWidget *window_;
};

} // namespace

void enterMovesOn(QWidget *window) {
    window->installEventFilter(new EnterMovesOn(window));
}
