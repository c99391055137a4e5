// The second process of the round-trip tests: the program's window loads the key, and the save
// node is chosen as the user would choose it. Messages go to standard error (ZEL_AUTO_ANSWER).
//   zel-test-inspection-save StockIO1300|PickCheck1300
// Exit codes: 0 saved, 1 load refused, 2 the window stayed open, 3 usage.
#include "addins/PickCheck1300/mainform.h"
#include "addins/StockIO1300/mainform.h"
#include "tests/addins/common/savenode.h"

#include <QApplication>

#include <memory>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QString program = app.arguments().value(1);
    std::unique_ptr<TAddinMainForm> form;
    if (program == u"StockIO1300"_qs)
        form = std::make_unique<stockio::TMainForm>();
    else if (program == u"PickCheck1300"_qs)
        form = std::make_unique<pickcheck::TMainForm>();
    else
        return Usage;
    if (!form->start())
        return LoadRefused;
    QTreeWidget *tree = form->tree();
    return chooseNode(*form, tree->topLevelItem(tree->topLevelItemCount() - 1));
}
