// DateCheck1300: the settings program of the GS1 date inspection add-in, started by the manager.
#include "addins/DateCheck1300/datecheckform.h"
#include "addins/common/addinmain.h"

#include <QCoreApplication>

int main(int argc, char **argv) {
    // The program lives in the manager's folder, beside the AI table it reads.
    return runAddin(argc, argv, addinprograms::dateCheck(), [] {
        return std::make_unique<datecheck::TDateCheckMainForm>(storeHandshakeKey(),
                                                               QCoreApplication::applicationDirPath());
    });
}
