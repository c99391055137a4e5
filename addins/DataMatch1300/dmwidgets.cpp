/*
 * Adapts the shared form builders for this window: lists are built with typed keys, and number
 * edits are sized to their digit count.
 */
#include "addins/DataMatch1300/dmwidgets.h"

#include "addins/common/formrows.h"

namespace datamatch {

QComboBox *listBox(const QString &name, const QStringList &items) {
    return formrows::listBox(name, items, formrows::ListKeys::Typed);
}

TNEdit *numberEdit(const QString &name, int digits, int minValue, int maxValue) {
    // The width grows with the digits: 2 digits give 2 * 12 + 16 = 40.
    return formrows::number(name,
                            {.maxValue = maxValue, .minValue = minValue, .digits = digits, .width = digits * 12 + 16});
}

} // namespace datamatch
