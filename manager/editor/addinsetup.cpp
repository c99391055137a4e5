/*
 * Holds the single installed settings runner; current() returns null until install sets one.
 */
#include "manager/editor/addinsetup.h"

namespace {
AddInSetup *installed = nullptr;
}

AddInSetup *AddInSetup::current() {
    return installed;
}

void AddInSetup::install(AddInSetup *setup) {
    installed = setup;
}
