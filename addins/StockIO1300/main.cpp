// StockIO1300: the settings of the stock receiving and shipping inspection add-in.
#include "addins/StockIO1300/mainform.h"
#include "common/ui/fonts.h"
#include "common/ui/translations.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    app.setFont(ui::japaneseFont(9));
    ui::installQtJapanese(app);
    QApplication::setApplicationDisplayName(addinprograms::stockIO().applicationTitle);
    stockio::TMainForm form;
    if (!form.start())
        return 0;
    form.show();
    return app.exec();
}
