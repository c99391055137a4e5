#pragma once
// Qt's own texts in Japanese: the buttons of message boxes ("はい"/"いいえ"), the file dialog's
// labels, the context menus of edit fields. The programs' own texts are Japanese already.
class QCoreApplication;

namespace ui {
// Loads Qt's Japanese translations from the folder Qt was installed with; false when they are not
// there (Debian: package qt6-translations-l10n), and Qt's texts stay English.
bool installQtJapanese(QCoreApplication &app);
}
