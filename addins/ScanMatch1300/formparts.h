#pragma once
// Small pieces the scan matching program's windows are laid out with.
#include <QString>

class QWidget;
class TNEdit;

namespace scanmatch {

// A numeric edit of up to maxValue; a number typed down to "0" leaves it empty.
TNEdit *numberEdit(const QString &name, int maxValue, int minValue = 0);

// A position edit: a digit that would pass 3500 is refused unless the number becomes 9999.
TNEdit *positionEdit(const QString &name);

} // namespace scanmatch
