#pragma once
// CheckData of the kanban inspection settings without widgets: the first refusal and where it
// is shown.
#include "addins/KanbanCheck1300/kanbanpara.h"

#include <optional>

namespace kanban {

// CheckBarDat: the first problem of a barcode setting, nothing when it may be saved.
std::optional<QString> CheckBarDat(const TBarDat &bar);

struct Problem {
    enum class Where { DataClass, Note, PartBarcode, SendFile };
    Where where;
    dataclass::Field dataClassField = dataclass::Field::Name;
    NoteField noteField = NoteField::QrMax;
    QString text;
    friend bool operator==(const Problem &, const Problem &) = default;
};

// The data class when used, the delivery note's numbers (those of the pages only with
// "複数ページ"), the part number barcode, the result file's name when saving.
std::optional<Problem> CheckData(const Settings &s);

} // namespace kanban
