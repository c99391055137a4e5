/*
 * A white, sunken frame whose showJob does nothing; create returns the installed factory's preview
 * when a factory is installed, or else this plain frame.
 */
#include "manager/editor/screenpreview.h"

ScreenPreview::ScreenPreview(QWidget *parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void ScreenPreview::showJob(const TGyData &) {}

ScreenPreview *ScreenPreview::create(QWidget *parent) {
    ScreenPreviewFactory *factory = ScreenPreviewFactory::current();
    return factory ? factory->create(parent) : new ScreenPreview(parent);
}
