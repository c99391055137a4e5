#pragma once
// Small pieces the scan matching program's windows are laid out with.
#include <QString>
#include <initializer_list>

class QWidget;
class TNEdit;

namespace scanmatch {

// The widgets side by side, left-aligned.
QWidget *rowOf(std::initializer_list<QWidget *> widgets);

// A numeric edit of up to maxValue; a number typed down to "0" leaves it empty.
TNEdit *numberEdit(const QString &name, int maxValue, int minValue = 0);

// A position edit: a digit that would pass 3500 is refused unless the number becomes 9999.
TNEdit *positionEdit(const QString &name);

} // namespace scanmatch
