/*
 * Builds two standalone gallery entries: a stop-icon message with one Ok button, and a Qt file
 * dialog opened at the filesystem root.
 */
#include "tools/gallery/gallery.h"

#include "common/ui/messages.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

GALLERY_ENTRY(message-box) {
    return QtMessages::build(nullptr, QStringLiteral("Torvane Pro VAZ-1300 ﾏﾈｰｼﾞｬｰ"),
                               QStringLiteral("既にこのプログラムは起動しています。"), MsgIcon::Stop, MsgButtons::Ok);
}

// Qt's own dialog, in Japanese when Qt's translations are installed.
GALLERY_ENTRY(file-dialog) {
    auto *dialog = new QFileDialog(nullptr, QStringLiteral("送信ファイル選択"), QDir::rootPath(), QStringLiteral("*.* (*)"));
    // Non-native, so the dialog and its translations come from Qt itself.
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    return dialog;
}
