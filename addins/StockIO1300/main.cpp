// StockIO1300: the settings of the stock receiving and shipping inspection add-in.
#include "addins/StockIO1300/mainform.h"
#include "addins/common/addinmain.h"

int main(int argc, char **argv) {
    return runAddin(argc, argv, addinprograms::stockIO(), [] { return std::make_unique<stockio::TMainForm>(); });
}
