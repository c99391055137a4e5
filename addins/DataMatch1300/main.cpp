// DataMatch1300: the settings program of the data-matching add-in, started by the manager.
#include "addins/DataMatch1300/dmmain.h"
#include "common/ui/fonts.h"
#include "common/ui/translations.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    app.setFont(ui::japaneseFont(9));
    ui::installQtJapanese(app);
    app.setApplicationName(addinprograms::dataMatch().applicationTitle);
    datamatch::TDataMatchForm form(storeHandshakeKey());
    if (!form.start())
        return 0;
    form.show();
    return app.exec();
}
