#pragma once
// The terminal's inspection screen of the kanban add-in as the preview ("TermPanel") draws it:
// the delivery note number, the part number over one or two lines, the quantity, the counts.
#include "common/terminal/termscreen.h"

#include <QString>

namespace kanban {

struct ScreenInput {
    QString jobName;        // empty: "入出荷検品"
    int noteNoLength = 7;   // delivery note number
    int partLength = 13;
    int quantityLength = 3;
    bool inputCount = false;   // "数量入力"
};

TTermScreen DspTermGamen(const ScreenInput &in);

} // namespace kanban
