#include "common/ui/fonts.h"
#include "common/ui/translations.h"
#include "manager/app/startup.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // Lets the desktop match the window to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZEL_APP_ID));
    app.setFont(ui::japaneseFont(9));
    ui::installQtJapanese(app);
    return runManager();
}
