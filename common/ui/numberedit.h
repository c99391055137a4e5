#pragma once
// The one way the programs make a numeric box: named, right-aligned, with its properties.
#include "common/neditfilter.h"

#include <QString>

class QWidget;
class TNEdit;

namespace ui {

TNEdit *numberEdit(const QString &name, const NEditProps &props = {}, QWidget *parent = nullptr);
// Every property of the box; the sign first, so that negative limits hold.
void applyProps(TNEdit *edit, const NEditProps &props);

} // namespace ui
