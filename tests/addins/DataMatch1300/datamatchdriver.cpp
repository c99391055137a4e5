// The data-matching window in a process of its own, for the handshake tests: it loads the key
// as the program does, shows each page in turn as a user would, and chooses "更新".
// Messages go to standard error as "caption: text". Exit codes: 0 saved, 1 load refused,
// 2 not saved.
#include "addins/DataMatch1300/dmmain.h"
#include "common/ui/messages.h"

#include <QApplication>
#include <QTreeWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    StderrMessages messages;
    Messages::install(&messages);
    datamatch::TDataMatchForm form(storeHandshakeKey());
    if (!form.start())
        return 1;
    form.show();
    QTreeWidget *tree = form.tree();
    for (const QString &node : {u"データ区分"_qs, u"照合条件"_qs, u"データ保存"_qs, u"更新"_qs})
        form.TreeView1Click(tree->findItems(node, Qt::MatchExactly).value(0));
    return form.result() == QDialog::Accepted ? 0 : 2;
}
