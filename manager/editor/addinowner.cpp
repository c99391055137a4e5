#include "manager/editor/addinowner.h"

void AddInOwner::reset(const QString &programName) {
    owner_ = programName;
    aside_.reset();
}

bool AddInOwner::nameChanged(const QString &programName, AddInParams &params) {
    if (programName == owner_ && aside_) {
        params = *aside_;
        aside_.reset();
        return true;
    }
    if (programName != owner_ && !aside_) {
        aside_ = params;
        params = emptyParams();
        return true;
    }
    return false;
}

AddInParams AddInOwner::emptyParams() {
    return {0, TAddGyDat::defaultAddInData()};
}
