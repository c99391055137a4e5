// PickCheck1300: the settings of the picking and inspection add-in.
#include "addins/PickCheck1300/mainform.h"
#include "addins/common/addinmain.h"

int main(int argc, char **argv) {
    return runAddin(argc, argv, addinprograms::pickCheck(), [] { return std::make_unique<pickcheck::TMainForm>(); });
}
