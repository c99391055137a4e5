// Loads the job in the handshake key into the real KanbanCheck1300 window and saves it as the
// save node ("確定") does, without a user.
//   zel-kanban-driver save      the job as loaded
//   zel-kanban-driver new       a new job, given the part number barcode it needs to pass
// Every message goes to standard error as "title: text". Exit codes: 0 saved, 1 load refused,
// 2 not saved, 3 usage.
#include "addins/KanbanCheck1300/kanbanform.h"
#include "common/ui/messages.h"
#include "tests/addins/common/savenode.h"

#include <QApplication>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString action = app.arguments().value(1);
    if (action != u"save"_qs && action != u"new"_qs)
        return Usage;
    StderrMessages messages;
    const Messages::Scoped installed(&messages);
    kanban::TKanbanMainForm form(storeHandshakeKey());
    if (!form.start())
        return LoadRefused;
    if (action == u"new"_qs) {
        kanban::Settings s = form.settings();
        s.partBar.BarType = u"K"_qs;
        form.fill(s);
    }
    return chooseNode(form, u"確定"_qs);
}
