#pragma once
// TermPanel: the terminal's screen painted from a TermPicture, one half-width character a cell of
// 7 by 14 pixels, a full-width one two cells.
#include "addins/common/termpicture.h"

#include <QFrame>

class TermPreview : public QFrame {
    Q_OBJECT
public:
    static constexpr int kCellWidth = 7;
    static constexpr int kTitleHeight = 16;

    explicit TermPreview(QWidget *parent = nullptr);

    void setPicture(const TermPicture &picture);
    const TermPicture &picture() const { return picture_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintText(QPainter &painter, QPoint at, const QString &text) const;
    int left() const;

    TermPicture picture_;
};
