/*
 * Paints a TermPicture inside a sunken white frame whose size is fixed from sizeHint. From the top
 * it draws a black title bar, the rows stacked by their declared heights, a divider at the end of
 * the row budget, the status lines and up to six grey soft keys. setPicture stores a copy and
 * schedules a repaint. paintText advances by each character's CP932 byte count, so full-width
 * characters take two cells.
 */
#include "addins/common/termpreview.h"

#include "common/sjis.h"
#include "common/ui/fonts.h"

#include <QPainter>

namespace {

constexpr int kMargin = 4;
constexpr int kLine = TermPicture::kLineHeight;
// 20 columns × 7 pixels gives 140 pixels.
constexpr int kWidth = TermPicture::kColumns * TermPreview::kCellWidth;

} // namespace

TermPreview::TermPreview(QWidget *parent) : QFrame(parent) {
    setObjectName(u"TermPanel"_qs);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // With 14-pixel lines, the font is 12.
    setFont(ui::japaneseFixedFont(kLine - 2));
    // sizeHint depends on frameWidth(), so the frame style must be set before this line.
    setFixedSize(sizeHint());
}

void TermPreview::setPicture(const TermPicture &picture) {
    picture_ = picture;
    update();
}

QSize TermPreview::sizeHint() const {
    // Three status lines, one key line and 4 pixels of gap: 3×14 + 14 + 4 = 60.
    const int statusAndKeys = 3 * kLine + kLine + 4;
    return {kWidth + 2 * (frameWidth() + kMargin),
            kTitleHeight + TermPicture::kRowBudget + statusAndKeys + 2 * (frameWidth() + kMargin)};
}

int TermPreview::left() const {
    // Centres the 140-pixel grid horizontally in whatever width the frame has.
    return (width() - kWidth) / 2;
}

// Character by character, each centred in its cells, so the grid holds whatever the font.
void TermPreview::paintText(QPainter &painter, QPoint at, const QString &text) const {
    int x = at.x();
    for (const QChar c : text) {
        // A character with no CP932 length still takes one cell; a two-byte character takes 14
        // pixels.
        const int cells = int(std::max<qsizetype>(1, sjis::byteLength(QString(c))));
        const QRect cell(x, at.y(), cells * kCellWidth, kLine);
        // Spaces are not drawn, but they still advance x.
        if (c != u' ')
            painter.drawText(cell, Qt::AlignCenter, QString(c));
        x += cell.width();
    }
}

void TermPreview::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    const int x = left();
    int y = frameWidth() + kMargin;

    painter.fillRect(QRect(x, y, kWidth, kTitleHeight - 2), Qt::black);
    painter.setPen(Qt::white);
    paintText(painter, {x, y}, picture_.title);
    y += kTitleHeight;

    // The status area always starts kRowBudget (112) pixels below the title, whatever the rows'
    // heights add up to.
    const int rowsEnd = y + TermPicture::kRowBudget;
    for (const TermPictureRow &row : picture_.rows) {
        // Each row advances y by its declared height, not by the lines drawn, so height alone sets
        // the spacing.
        int lineY = y;
        if (row.area) {
            painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
            painter.drawRect(QRect(x, y, kWidth - 1, row.height - 1));
        }
        if (!row.label.isEmpty()) {
            // The label background covers only the label's own cells, not the full width.
            const int labelWidth = int(sjis::byteLength(row.label)) * kCellWidth;
            painter.fillRect(QRect(x, lineY, labelWidth, kLine), row.labelInverse ? Qt::blue : Qt::white);
            painter.setPen(row.labelInverse ? Qt::white : Qt::black);
            paintText(painter, {x, lineY}, row.label);
            lineY += kLine;
        }
        painter.setPen(Qt::black);
        for (const QString &line : row.lines) {
            paintText(painter, {x, lineY}, line);
            lineY += kLine;
        }
        y += row.height;
    }

    y = rowsEnd;
    painter.setPen(Qt::darkGray);
    // The divider is drawn on the last pixel row of the row budget.
    painter.drawLine(x, y - 1, x + kWidth - 1, y - 1);
    painter.setPen(Qt::black);
    for (const QString &line : picture_.status) {
        paintText(painter, {x, y}, line);
        y += kLine;
    }
    y += 2;
    // 140 / 6 gives keys 23 pixels wide, leaving the last 2 pixels empty. Captions beyond the
    // sixth are not drawn, and key captions are centred whole rather than laid on the grid.
    const int keyWidth = kWidth / TermPicture::kKeys;
    for (int i = 0; i < picture_.keys.size() && i < TermPicture::kKeys; ++i) {
        const QRect key(x + i * keyWidth, y, keyWidth - 1, kLine);
        painter.fillRect(key, QColor(0xd8, 0xd8, 0xd8));
        painter.drawText(key, Qt::AlignCenter, picture_.keys[i]);
    }
}
