// Loads the job in the handshake key into the real DateCheck1300 window and saves it as the save
// node ("確定") does, without a user.
//   zel-datecheck-driver FOLDER     FOLDER holds the AI table, as the program's folder does
// Every message goes to standard error as "title: text". Exit codes: 0 saved, 1 load refused,
// 2 not saved, 3 usage.
#include "addins/DateCheck1300/datecheckform.h"
#include "common/ui/messages.h"
#include "tests/addins/common/savenode.h"

#include <QApplication>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (app.arguments().size() != 2)
        return Usage;
    StderrMessages messages;
    const Messages::Scoped installed(&messages);
    datecheck::TDateCheckMainForm form(storeHandshakeKey(), app.arguments()[1]);
    if (!form.start())
        return LoadRefused;
    return chooseNode(form, u"確定"_qs);
}
