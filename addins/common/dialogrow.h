#pragma once
// Layout pieces the add-in dialogs share: a left-aligned row of widgets, a selection-only list,
// and the right-aligned row of confirm and cancel buttons.
#include <QString>
#include <QStringList>
#include <initializer_list>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace addinui {

QWidget *rowOf(std::initializer_list<QWidget *> widgets);

// A drop-down list that types nothing (Enter passes on to the dialog).
QComboBox *listBox(const QString &name, const QStringList &items);

// The buttons at the right; none of them takes Enter as the dialog's default.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);

} // namespace addinui
