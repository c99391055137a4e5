#pragma once
// Reads a job settings file into a new job set.
#include "manager/jobfile/jobfileerror.h"
#include "manager/model/datatype.h"

#include <QByteArrayView>
#include <variant>

class BnfReader {
public:
    // The job set the bytes hold, or why they are refused. The caller's own set is never
    // touched: it is replaced only with a set read whole.
    // Lines end at LF with an optional CR; short lines count as padded with spaces and bytes
    // past column 500 are ignored. Counts are kept within the set's arrays.
    static std::variant<TJobSet, JobFileError> read(QByteArrayView bytes);
};
