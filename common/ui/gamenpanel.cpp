#include "common/ui/gamenpanel.h"

#include "common/sjis.h"
#include "common/ui/fonts.h"

#include <QPainter>

namespace {

// The colour table drawn as the pure colours of its names.
QColor colourOf(int code) {
    static const QColor colours[] = {Qt::black, Qt::white, QColor(255, 0, 0), QColor(0, 255, 0),
                                     QColor(0, 0, 255), QColor(0, 255, 255), QColor(255, 0, 255),
                                     QColor(255, 255, 0)};
    return colours[termColour(code, TermBlack)];
}

constexpr int kMargin = 2;

} // namespace

GamenPanel::GamenPanel(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("GamenPanel"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // A full-width character a pixel inside its two cells, so that neighbours and lines stay apart.
    setFont(ui::japaneseFixedFont(kLineHeight - 2));
}

void GamenPanel::setScreen(const TTermScreen &screen) {
    screen_ = screen;
    update();
}

int GamenPanel::left() const {
    return (width() - kTermColumns * kCellWidth) / 2;
}

QRect GamenPanel::labelRect(const TTermLabel &label) const {
    return QRect(left() + label.column * kCellWidth, kTextTop + label.halfLine * kHalfLine,
                 label.width() * kCellWidth, kLineHeight);
}

QSize GamenPanel::sizeHint() const {
    return QSize(kTermColumns * kCellWidth + 2 * (frameWidth() + kMargin + 3),
                 kTextTop + (kTermKeyHalfLine * kHalfLine) + kLineHeight + frameWidth() + kMargin);
}

void GamenPanel::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    for (const TTermLabel *label : screen_.labels())
        paintLabel(painter, *label);
}

// Character by character, each centred in its own cells, so that the grid holds whatever the font.
void GamenPanel::paintLabel(QPainter &painter, const TTermLabel &label) const {
    if (!label.visible)
        return;
    const QRect rect = labelRect(label);
    // Key captions meet one another: a pixel of the panel parts them.
    const bool key = label.halfLine == kTermKeyHalfLine;
    painter.fillRect(key ? rect.adjusted(0, 0, -1, 0) : rect, colourOf(label.bColor));
    painter.setPen(colourOf(label.fColor));
    const QByteArray &text = label.text;
    int x = rect.left();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = sjis::isLeadByte(uchar(text[i])) && i + 1 < text.size() ? 2 : 1;
        // 0x5C is the yen sign of the terminal's font.
        const QString ch = text[i] == '\\' ? QStringLiteral("¥") : sjis::decodeLenient(text.mid(i, n));
        const QRect cell(x, rect.top(), int(n) * kCellWidth, kLineHeight);
        if (ch != QStringLiteral(" "))
            painter.drawText(cell, Qt::AlignCenter, ch);
        x += cell.width();
        i += n;
    }
}
