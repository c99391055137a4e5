#include "common/ui/fonts.h"
#include "common/ui/translations.h"
#include "manager/app/startup.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    app.setFont(ui::japaneseFont(9));
    ui::installQtJapanese(app);
    return runManager();
}
