/*
 * Creates the application with a 9-point Japanese font, Qt's Japanese translations and the title.
 * It then makes the form and, if start() refuses, returns 0 without entering the event loop.
 */
#include "addins/common/addinmain.h"

#include "common/ui/fonts.h"
#include "common/ui/translations.h"

#include <QApplication>

int runAddin(int argc, char **argv, const AddinProgram &program,
             const std::function<std::unique_ptr<TAddinMainForm>()> &make) {
    QApplication app(argc, argv);
    app.setFont(ui::japaneseFont(9));
    ui::installQtJapanese(app);
    QApplication::setApplicationName(program.applicationTitle);
    const std::unique_ptr<TAddinMainForm> form = make();
    if (!form->start())
        return 0;
    form->show();
    return app.exec();
}
