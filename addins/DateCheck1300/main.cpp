// DateCheck1300: the settings program of the GS1 date inspection add-in, started by the manager.
#include "addins/DateCheck1300/datecheckform.h"
#include "common/ui/fonts.h"
#include "common/ui/translations.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    app.setFont(ui::japaneseFont(9));
    ui::installQtJapanese(app);
    QCoreApplication::setApplicationName(addinprograms::dateCheck().applicationTitle);
    // The program lives in the manager's folder, beside the AI table it reads.
    datecheck::TDateCheckMainForm form(storeHandshakeKey(), QCoreApplication::applicationDirPath());
    form.start();
    form.show();
    return app.exec();
}
