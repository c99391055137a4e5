// Plays the user of ScanMatch1300 for the test between two processes: loads the key into the real
// window and chooses "更新" without touching anything. Messages go to standard error
// (ZEL_AUTO_ANSWER). Exit codes: 0 saved and closed, 1 load refused, 2 the window stayed open.
#include "addins/ScanMatch1300/mainform.h"
#include "tests/addins/common/savenode.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    scanmatch::TScanMatchForm form;
    if (!form.start())
        return LoadRefused;
    return chooseNode(form, u"更新"_qs);
}
