#pragma once
// The builders every settings window is laid out with: a row of widgets, a caption, a numeric
// edit, a selection list, a push button that Enter does not press and the row of confirm buttons.
#include <QLabel>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;
class TNEdit;

namespace formrows {

// Left-aligned; the widget row has no margins of its own.
QHBoxLayout *rowLayout(std::initializer_list<QWidget *> widgets);
QWidget *row(std::initializer_list<QWidget *> widgets);
QLabel *text(const QString &s);

// A typed "0" emptied leaves the field for the checks to ask for the value.
enum Zero { ZeroEmptied, ZeroKept };

// A right-aligned number edit; digits 0 takes as many as maxValue has.
struct NumberShape {
    int maxValue = 0;
    int minValue = 0;
    int digits = 0;
    int width = 48;
    Zero zero = ZeroKept;
};
TNEdit *number(const QString &objectName, const NumberShape &shape);
// Digits up to maxValue, 48 wide.
TNEdit *number(const QString &objectName, int maxValue, Zero zero = ZeroEmptied);

// A drop-down list; one that types nothing passes Enter on to the window.
enum class ListKeys { Ignored, Typed };
QComboBox *listBox(const QString &name, const QStringList &items, ListKeys keys = ListKeys::Ignored);

QPushButton *button(const QString &objectName, const QString &caption);
// The buttons at the right; none of them takes Enter as the dialog's default.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);
// "確定" (named EndBtn, the caller's to connect) and "取消", which rejects the dialog, at the right.
QHBoxLayout *confirmButtons(QDialog *dialog, QPushButton **confirm);

// A number as typed in an edit; 0 when the text is none.
int typedNumber(const QString &text);

} // namespace formrows
