/*
 * Installs an event filter, parented to the widget so it lives as long as the widget, that
 * consumes every Return and keypad Enter press and runs the action. An empty action still swallows
 * the key.
 */
#include "common/ui/enterkey.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

class EnterFilter final : public QObject {
public:
    EnterFilter(QObject *parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (action_)
            action_();
        return true;
    }

private:
    std::function<void()> action_;
};

} // namespace

namespace ui {

void onEnter(QWidget *widget, std::function<void()> action) {
    widget->installEventFilter(new EnterFilter(widget, std::move(action)));
}

} // namespace ui
