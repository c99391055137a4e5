/*
 * Makes TNEdit number boxes: numberEdit creates, names and right-aligns one, then hands it to
 * applyProps, so every box made this way gets its NEditProps in one fixed order.
 */
#include "common/ui/numberedit.h"

#include "common/nedit.h"

namespace ui {

TNEdit *numberEdit(const QString &name, const NEditProps &props, QWidget *parent) {
    auto *edit = new TNEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    applyProps(edit, props);
    return edit;
}

void applyProps(TNEdit *edit, const NEditProps &props) {
    edit->setZeroDisplay(props.ZeroDisplay);
    edit->setCanNegative(props.CanNegative);
    edit->setCanDot(props.CanDot);
    // The limits come after the sign, dot and digit rules, so they are set against rules already
    // in force.
    edit->setMaxDegits(props.MaxDegits);
    edit->setMaxValue(props.MaxValue);
    edit->setMinValue(props.MinValue);
}

} // namespace ui
