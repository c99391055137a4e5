// ScanMatch1300: started by the manager without arguments; the settings store is the interface.
#include "addins/ScanMatch1300/mainform.h"
#include "addins/common/addinmain.h"

int main(int argc, char **argv) {
    return runAddin(argc, argv, addinprograms::scanMatch(),
                    [] { return std::make_unique<scanmatch::TScanMatchForm>(); });
}
