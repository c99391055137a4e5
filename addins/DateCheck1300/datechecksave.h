#pragma once
// The fields of the date inspection's result file: which kinds a row may take (SaveDatDef,
// SaveDatStr) and the length each kind gives its row (SetSaveDat).
#include "addins/DateCheck1300/aitable.h"
#include "addins/DateCheck1300/datecheckpara.h"
#include "addins/common/savefield.h"

namespace datecheck {

SaveFieldList saveKinds(const DataClassInput &dataClass);

// Every field under its kind: a letter not allowed becomes "A", a fixed length is set, "K" takes
// the data class's most digits, "A" the table's length for its AI, "HtNo" and "検査数" keep what
// was typed; every kind but "A" clears the AI. True when an "A" field asked the table.
bool SetSaveDat(const SaveFieldList &kinds, const AiTable &table, std::array<TSaveDat, kSaveFields> &fields);

// A letter chosen for a row: "HtNo" and "検査数" take at most 8 bytes.
TSaveDat chooseLetter(TSaveDat field, QChar letter);

// A row shows its length in an edit (typed) or a label.
bool lengthTyped(QChar letter);

} // namespace datecheck
