// DataMatch1300: the settings program of the data-matching add-in, started by the manager.
#include "addins/DataMatch1300/dmmain.h"
#include "addins/common/addinmain.h"

int main(int argc, char **argv) {
    return runAddin(argc, argv, addinprograms::dataMatch(),
                    [] { return std::make_unique<datamatch::TDataMatchForm>(storeHandshakeKey()); });
}
