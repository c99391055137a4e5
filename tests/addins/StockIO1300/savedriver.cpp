// The second process of the round-trip test: StockIO1300's window loads the key, and the save
// node is chosen as the user would choose it. Messages go to standard error (ZEL_AUTO_ANSWER).
// Exit codes: 0 saved, 1 load refused, 2 the window stayed open.
#include "addins/StockIO1300/mainform.h"

#include <QApplication>
#include <QTreeWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    stockio::TMainForm form;
    if (!form.start())
        return 1;
    QTreeWidget *tree = form.tree();
    form.TreeView1Click(tree->topLevelItem(tree->topLevelItemCount() - 1));
    return form.result() == QDialog::Accepted ? 0 : 2;
}
