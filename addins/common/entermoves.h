#pragma once
// Enter moving the focus on through a page, as the settings windows do it: Enter in a field
// moves to what next() gives; when it gives nothing, Enter goes on as it would.
#include <functional>

class QWidget;

void enterMoves(QWidget *from, std::function<QWidget *()> next);
