/*
 * Builds the raised notice that names the running settings program by file name, centred over the
 * window and shown at once.
 */
#include "manager/editor/addinwaitpanel.h"

#include <QFileInfo>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

AddInWaitPanel::AddInWaitPanel(QWidget *window, const QString &program) : QFrame(window) {
    setObjectName(QStringLiteral("AddInWaitPanel"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    // The window under it is disabled, and so is the panel; it is read all the same.
    QPalette p = palette();
    // The disabled colours are copied from the active ones, so the notice is not greyed out
    // although it is disabled along with the window beneath it.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    // Set after the copy and without a colour group, the pale background applies to every group,
    // the disabled one included.
    p.setColor(QPalette::Window, QColor(0xff, 0xff, 0xe1));
    setPalette(p);

    TextLbl = new QLabel(QStringLiteral("設定プログラム %1 を実行中です。\n終了するまでお待ちください。")
                             .arg(QFileInfo(program).fileName()),
                         this);
    TextLbl->setObjectName(QStringLiteral("TextLbl"));
    TextLbl->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(TextLbl);

    adjustSize();
    // The panel is centred on the window's size at the moment of construction and is not moved
    // afterwards.
    move((window->width() - width()) / 2, (window->height() - height()) / 2);
    raise();
    show();
}
