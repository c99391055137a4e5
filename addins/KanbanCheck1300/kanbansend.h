#pragma once
// The fields of the kanban inspection's result file ("送信ファイル"): which kinds a row may take
// (SendDatDef, SendDatStr) and the position and length each kind forces (ChkSendDat).
#include "addins/KanbanCheck1300/kanbanpara.h"
#include "addins/common/savefield.h"

namespace kanban {

SaveFieldList sendKinds(const DataClassInput &dataClass);

struct SendRow {
    SendField field;
    bool topEnabled = true;
    bool lenEnabled = true;
};
// The row as its kind makes it: a letter not allowed becomes the first allowed one, a forced
// position or length replaces the row's, and a kept one is brought into 1-999.
SendRow ChkSendDat(const SaveFieldList &kinds, const SendField &field);

} // namespace kanban
