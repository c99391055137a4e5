#pragma once
// The controls the data-matching window and its dialogs build alike.
#include <QString>
#include <QStringList>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QPushButton;
class TNEdit;

namespace datamatch {

QComboBox *listBox(const QString &name, const QStringList &items);
// A right-aligned number edit of the digits given, its width to match.
TNEdit *numberEdit(const QString &name, int digits, int minValue, int maxValue);
// "確定" and "取消" at the right; "取消" rejects the dialog, "確定" is the caller's to connect.
QHBoxLayout *confirmButtons(QDialog *dialog, QPushButton **confirm);

} // namespace datamatch
