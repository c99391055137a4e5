// The data-matching window in a process of its own, for the handshake tests: it loads the key
// as the program does, shows each page in turn as a user would, and chooses "更新".
// Messages go to standard error as "caption: text". Exit codes: 0 saved, 1 load refused,
// 2 not saved.
#include "addins/DataMatch1300/dmmain.h"
#include "common/ui/messages.h"
#include "tests/addins/common/savenode.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    StderrMessages messages;
    Messages::install(&messages);
    datamatch::TDataMatchForm form(storeHandshakeKey());
    if (!form.start())
        return LoadRefused;
    form.show();
    for (const QString &page : {u"データ区分"_qs, u"照合条件"_qs, u"データ保存"_qs})
        chooseNode(form, page);
    return chooseNode(form, u"更新"_qs);
}
