#pragma once
// A job's add-in parameters belong to the add-in program they were set up for; another program's
// settings program would refuse them, and the terminal would misread them. While the program name
// differs from that owner the job has a new job's block, and the owner's is kept aside, so that
// typing the name back (the field checks every key) brings it back.
#include "manager/editor/addinhandshake.h"

#include <QString>

class AddInOwner {
public:
    // The block as it stands belongs to the program name.
    void reset(const QString &programName);
    // After an accepted change of the program name. True when params changed.
    bool nameChanged(const QString &programName, AddInParams &params);

    // A new job's block: no lines, Para0 "0" and spaces.
    static AddInParams emptyParams();

private:
    QString owner_;
    std::optional<AddInParams> aside_;
};

template <class Job>
AddInParams addInParamsOf(const Job &job) {
    return {job.AddInCount, job.AddInData};
}

template <class Job>
void setAddInParams(Job &job, const AddInParams &params) {
    job.AddInCount = params.count;
    job.AddInData = params.data;
}
