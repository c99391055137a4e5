#pragma once
// CheckData of the date inspection settings without widgets: the first refusal and where it is
// shown.
#include "addins/DateCheck1300/aitable.h"
#include "addins/DateCheck1300/datecheckpara.h"

#include <optional>

namespace datecheck {

// CheckBarDat of the data class barcode.
std::optional<QString> CheckBarDat(const TBarDat &bar);

struct Problem {
    enum class Where { DataClass, Year, Month, Day, Symbologies, UserDef, SaveFile, RowAi, RowLength, RowType };
    Where where;
    dataclass::Field dataClassField = dataclass::Field::Name;
    int row = 0;
    QString text;
    friend bool operator==(const Problem &, const Problem &) = default;
};

// The data class when used, the date compared, the symbologies, and when saving the file name and
// rows 1 ... count, each row through all its checks before the next.
std::optional<Problem> CheckData(const Settings &s, const AiTable &table);

} // namespace datecheck
