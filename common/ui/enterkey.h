#pragma once
// Enter (Return or the keypad's Enter) on a widget runs an action instead of reaching the widget
// or its dialog.
#include <functional>

class QWidget;

namespace ui {

void onEnter(QWidget *widget, std::function<void()> action);

} // namespace ui
