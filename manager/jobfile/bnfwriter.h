#pragma once
// Writes a job set as a job settings file: 500-byte CP932 lines, each followed by CR LF.
#include "manager/jobfile/addinlist.h"
#include "manager/jobfile/jobfileerror.h"
#include "manager/model/datatype.h"

#include <QByteArray>
#include <QDateTime>
#include <optional>
#include <variant>

class BnfWriter {
public:
    // Adjusts the set to what the file will hold: buzzer values raised to what the terminal plays,
    // the group count of mode 6 jobs, the add-in count of programs the add-in list does not know
    // (only when the list could be read), and the derived layout, page lines and compare modes.
    static void prepare(TJobSet &set, const std::optional<AddInList> &addIns);

    // The file's bytes for a prepared set, or why the set cannot be written (a value that does not
    // fit its field, a character without a CP932 form, a line break inside a field, a count out
    // of range).
    static std::variant<QByteArray, JobFileError> write(const TJobSet &set, const QDateTime &now);
};
