/*
 * Asks for the file to send through the installed FileDialogs, over the active window.
 */
#include "manager/comm/ui/sendfiledialog.h"

#include "common/ui/filedialogs.h"

#include <QApplication>

QString SendFileDialog::choose(const QString &startFolder) {
    return FileDialogs::current()->openFile(QApplication::activeWindow(), QStringLiteral("送信ファイル選択"),
                                            startFolder, QStringLiteral("*.* (*)"));
}
