#pragma once
// Controls that the pages of the settings programs make alike: named boxes and buttons, number
// edits, and the OK and NG signal rows with their display times.
#include <QString>

class QCheckBox;
class QGridLayout;
class QPushButton;
class TNEdit;

namespace pagewidgets {

QCheckBox *box(const QString &name, const QString &caption);
// A button that Enter does not press by default.
QPushButton *button(const QString &name, const QString &caption);
// A right-aligned number edit of 1 ... maxValue; emptiedAtZero: a text typed down to "0" is
// cleared, for the check to ask for it.
TNEdit *numberEdit(const QString &name, int maxValue, bool emptiedAtZero = true);

// "ＯＫブザー設定" / "ＮＧブザー設定" with "OK表示時間" / "NG表示時間" in 1/10 s.
struct BuzzerRows {
    QGridLayout *layout;
    QPushButton *OkBzBtn, *NgBzBtn;
    TNEdit *OkDspTimeNE, *NgDspTimeNE;
};
BuzzerRows buzzerRows();
// A display time edit's number; the default time when it does not parse.
int dspTimeOf(const TNEdit *edit);

} // namespace pagewidgets
