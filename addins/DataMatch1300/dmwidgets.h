#pragma once
// How the data-matching window and its dialogs take the shared builders: number edits as wide as
// their digits, lists that keep their typed keys.
#include <QString>
#include <QStringList>

class QComboBox;
class TNEdit;

namespace datamatch {

QComboBox *listBox(const QString &name, const QStringList &items);
TNEdit *numberEdit(const QString &name, int digits, int minValue, int maxValue);

} // namespace datamatch
