#include "manager/comm/ui/sendfiledialog.h"

#include "common/ui/filedialogs.h"
#include "manager/comm/requests.h"

#include <QApplication>

void installSendFileDialog() {
    setSendFileChooser([](const QString &startFolder) {
        return FileDialogs::current()->openFile(QApplication::activeWindow(), QStringLiteral("送信ファイル選択"),
                                                startFolder, QStringLiteral("*.* (*)"));
    });
}
