/*
 * Gives the kinds a result-file field may take under the data class and fits each field to its
 * kind.
 */
#include "addins/KanbanCheck1300/kanbansend.h"

#include <algorithm>

namespace kanban {

SaveFieldList sendKinds(const DataClassInput &dataClass) {
    return savefields::kanbanCheck({{dataClass.used, dataClass.name}});
}

SendRow ChkSendDat(const SaveFieldList &kinds, const SendField &field) {
    // A letter outside ASCII becomes byte 0, which matches no kind. A failed lookup returns -1,
    // which is raised to 0, the first kind, so kinds must not be empty.
    const QByteArray code(1, char(field.letter.unicode() < 0x80 ? field.letter.unicode() : 0));
    const int index = std::max(kinds.indexOf(code), 0);
    const SaveFieldKind &kind = kinds.at(index);
    SendRow row;
    row.field.letter = QLatin1Char(kind.code.at(0));
    row.field.top = kind.position ? kind.position : std::clamp(field.top, 1, kMaxPlace);
    row.field.len = kind.length ? kind.length : std::clamp(field.len, 1, kMaxPlace);
    row.topEnabled = kind.position == 0;
    row.lenEnabled = kind.length == 0;
    return row;
}

} // namespace kanban
