/*
 * Holds the installed transfer; current gives null until install sets one.
 */
#include "manager/editor/jobsettransfer.h"

namespace {
JobSetTransfer *installed = nullptr;
}

JobSetTransfer *JobSetTransfer::current() {
    return installed;
}

void JobSetTransfer::install(JobSetTransfer *transfer) {
    installed = transfer;
}
