#pragma once
// Enter in a field of a settings window moves the focus on to the next field, as the programs'
// users are used to, instead of pressing a button.
class QWidget;

void enterMovesOn(QWidget *window);
