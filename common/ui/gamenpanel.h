#pragma once
// "VAZ－１３００画面": the terminal's screen painted on its grid. A half-width character takes a
// cell of 7 by 14 pixels, a full-width one two cells; the text area starts 16 pixels from the top.
#include "common/terminal/termscreen.h"

#include <QFrame>

class GamenPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kCellWidth = 7;
    static constexpr int kHalfLine = 7;
    static constexpr int kLineHeight = 2 * kHalfLine;
    static constexpr int kTextTop = 16;

    explicit GamenPanel(QWidget *parent = nullptr);

    void setScreen(const TTermScreen &screen);
    const TTermScreen &screen() const { return screen_; }

    // Where a label is painted, in the panel's coordinates.
    QRect labelRect(const TTermLabel &label) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintLabel(QPainter &painter, const TTermLabel &label) const;
    int left() const;

    TTermScreen screen_;
};
