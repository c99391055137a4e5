#include "common/ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

bool installQtJapanese(QCoreApplication &app) {
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    auto *translator = new QTranslator(&app);
    // qtbase holds the texts of the widgets and dialogs; the "qt" catalogue would also ask for
    // modules the programs do not use.
    if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace ui
