#include "tools/gallery/gallery.h"

#include "common/ui/fonts.h"

#include <QMessageBox>

GALLERY_ENTRY(message-box) {
    auto *box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Torvane Pro VAZ-1300 ﾏﾈｰｼﾞｬｰ"),
                                QStringLiteral("既にこのプログラムは起動しています。"), QMessageBox::Ok);
    box->setFont(ui::japaneseFont());
    return box;
}
