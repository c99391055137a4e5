/*
 * A filter object parented to the watched widget, and so deleted with it, catches Return and Enter
 * presses and moves the focus to what next() gives, consuming the key. When next() gives nothing,
 * the key passes on.
 */
#include "addins/common/entermoves.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

class EnterMoves : public QObject {
public:
    EnterMoves(QWidget *from, std::function<QWidget *()> next) : QObject(from), next_(std::move(next)) {}

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Asked at each press, so the target can follow the page's current state.
        QWidget *next = next_();
        if (!next)
            return false;
        next->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    std::function<QWidget *()> next_;
};

} // namespace

void enterMoves(QWidget *from, std::function<QWidget *()> next) {
    from->installEventFilter(new EnterMoves(from, std::move(next)));
}
