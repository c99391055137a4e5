// KanbanCheck1300: the settings program of the kanban inspection add-in, started by the manager.
#include "addins/KanbanCheck1300/kanbanform.h"
#include "common/ui/fonts.h"
#include "common/ui/translations.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    app.setFont(ui::japaneseFont(9));
    ui::installQtJapanese(app);
    QCoreApplication::setApplicationName(addinprograms::kanbanCheck().applicationTitle);
    kanban::TKanbanMainForm form(storeHandshakeKey());
    if (!form.start())
        return 0;
    form.show();
    return app.exec();
}
