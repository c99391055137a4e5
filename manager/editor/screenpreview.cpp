#include "manager/editor/screenpreview.h"

namespace {
ScreenPreview::Factory &factorySlot() {
    static ScreenPreview::Factory factory;
    return factory;
}
} // namespace

ScreenPreview::ScreenPreview(QWidget *parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void ScreenPreview::showJob(const TGyData &) {}

ScreenPreview *ScreenPreview::create(QWidget *parent) {
    return factorySlot() ? factorySlot()(parent) : new ScreenPreview(parent);
}

void ScreenPreview::setFactory(Factory factory) {
    factorySlot() = std::move(factory);
}
