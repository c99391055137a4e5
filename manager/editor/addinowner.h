#pragma once
// A job's add-in parameters belong to the add-in program they were set up for; another program's
// settings program would refuse them, and the terminal would misread them. While the program name
// differs from that program the job has a new job's block, and the block is kept aside, so that
// typing the name back (the field checks every key) brings it back. Showing the job again, on any
// path, keeps what is aside; only a block saved for the other program replaces it.
#include "manager/editor/addinhandshake.h"

#include <QString>
#include <optional>

namespace addinowner {

// After an accepted change of the program name from before to after. True when params changed.
bool nameChanged(const QString &before, const QString &after, AddInParams &params,
                 std::optional<TAddInAside> &aside);

// A new job's block: no lines, Para0 "0" and spaces.
AddInParams emptyParams();

} // namespace addinowner

template <class Job>
AddInParams addInParamsOf(const Job &job) {
    return {job.AddInCount, job.AddInData};
}

template <class Job>
void setAddInParams(Job &job, const AddInParams &params) {
    job.AddInCount = params.count;
    job.AddInData = params.data;
}
