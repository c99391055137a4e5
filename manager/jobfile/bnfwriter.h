#pragma once
// Writes a job set as a job settings file: 500-byte CP932 lines, each followed by CR LF.
#include "manager/jobfile/addinlist.h"
#include "manager/jobfile/jobfileerror.h"
#include "manager/model/datatype.h"

#include <QByteArray>
#include <QDateTime>
#include <optional>
#include <variant>

namespace bnf {
constexpr int kLineWidth = 500;
} // namespace bnf

class BnfWriter {
public:
    // The file's bytes, or why the set cannot be written (a value that does not fit its field,
    // a character without a CP932 form, a line break inside a field, a count out of range).
    // Writing adjusts the set as the file has it: buzzer values raised to what the terminal
    // plays, the group count of mode 6 jobs, the add-in count of programs the add-in list does
    // not know (only when the list could be read), and the derived layout and page lines.
    static std::variant<QByteArray, JobFileError> write(TJobSet &set, const QDateTime &now,
                                                        const std::optional<AddInList> &addIns);
};
