/*
 * Moves a job's add-in block aside when its program name changes, and back when the name returns
 * to the one set aside.
 */
#include "manager/editor/addinowner.h"

namespace addinowner {

bool nameChanged(const QString &before, const QString &after, AddInParams &params,
                 std::optional<TAddInAside> &aside) {
    if (aside && after == aside->PName) {
        params = {aside->AddInCount, aside->AddInData};
        aside.reset();
        return true;
    }
    // While a block is aside, any other name changes nothing.
    if (!aside && after != before) {
        aside = TAddInAside{before, params.count, params.data};
        params = emptyParams();
        return true;
    }
    return false;
}

AddInParams emptyParams() {
    return {0, TAddGyDat::defaultAddInData()};
}

} // namespace addinowner
