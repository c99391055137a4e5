// ScanMatch1300: started by the manager without arguments; the settings store is the interface.
#include "addins/ScanMatch1300/mainform.h"
#include "common/ui/fonts.h"
#include "common/ui/translations.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    app.setFont(ui::japaneseFont(9));
    ui::installQtJapanese(app);
    QApplication::setApplicationName(addinprograms::scanMatch().applicationTitle);
    scanmatch::TScanMatchForm form;
    if (!form.start())
        return 0;
    form.show();
    return app.exec();
}
