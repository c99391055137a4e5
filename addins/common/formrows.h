#pragma once
// Small builders for the pages of the settings programs: a row of widgets, a caption, a numeric
// edit that a typed "0" leaves empty (for the checks to ask for the value), a push button that
// Enter does not press.
#include <QLabel>
#include <QString>
#include <initializer_list>

class QPushButton;
class QWidget;
class TNEdit;

namespace formrows {

QWidget *row(std::initializer_list<QWidget *> widgets);
QLabel *text(const QString &s);
enum Zero { ZeroEmptied, ZeroKept };
// Digits up to maxValue; right-aligned. A typed "0" is emptied unless it is a value of its own.
TNEdit *number(const QString &objectName, int maxValue, Zero zero = ZeroEmptied);
QPushButton *button(const QString &objectName, const QString &caption);
// A number as typed in an edit; 0 when the text is none.
int typedNumber(const QString &text);

} // namespace formrows
