#include "common/sjis.h"
#include "common/ui/gamenpanel.h"

#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

TTermLabel label(int halfLine, int column, const QString &text, int f, int b) {
    return {true, halfLine, column, sjis::encodeLenient(text), f, b};
}

TEST(GamenPanel, LabelsSitOnTheGrid) {
    GamenPanel panel;
    panel.resize(panel.sizeHint());
    EXPECT_EQ(panel.size(), QSize(152, 187));
    // Twenty columns of 7 pixels, centred; the text area from 16 pixels down, lines of 14.
    EXPECT_EQ(panel.labelRect(label(kTermTitleHalfLine, 0, QString(20, u' '), 0, 1)), QRect(6, 2, 140, 14));
    EXPECT_EQ(panel.labelRect(label(2, 0, QString(20, u' '), 0, 1)), QRect(6, 30, 140, 14));
    EXPECT_EQ(panel.labelRect(label(20, 0, QString(20, u' '), 0, 1)), QRect(6, 156, 140, 14));
    EXPECT_EQ(panel.labelRect(label(kTermKeyHalfLine, 16, QStringLiteral("終了"), 1, 4)), QRect(118, 170, 28, 14));
    const QRect keys = panel.labelRect(label(kTermKeyHalfLine, 0, QString(20, u' '), 0, 1));
    EXPECT_TRUE(panel.contentsRect().contains(keys));
}

// The columns of one row of pixels that are not the background.
QList<int> inkColumns(const QImage &image, int y, QRgb background) {
    QList<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != background)
            xs << x;
    return xs;
}

TEST(GamenPanel, PaintsColoursAndFullWidthCharactersOverTwoCells) {
    GamenPanel panel;
    panel.resize(panel.sizeHint());
    TTermScreen screen;
    screen.TitleLabel = label(kTermTitleHalfLine, 0, QString(20, u' '), TermBlack, TermGreen);
    screen.DLabel[0] = label(0, 0, QStringLiteral("あA") + QString(17, u' '), TermBlack, TermYellow);
    panel.setScreen(screen);
    const QImage image = panel.grab().toImage();

    const QRect title = panel.labelRect(screen.TitleLabel);
    EXPECT_EQ(image.pixel(title.topLeft()), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(title.bottomRight()), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(title.right() + 1, title.center().y()), qRgb(255, 255, 255));

    // The full-width character spans both of its cells and the next one starts after them.
    const QRect line = panel.labelRect(screen.DLabel[0]);
    QList<int> ink;
    for (int y = line.top(); y <= line.bottom(); ++y)
        ink += inkColumns(image.copy(line), y - line.top(), qRgb(255, 255, 0));
    ASSERT_FALSE(ink.isEmpty());
    const auto [first, last] = std::minmax_element(ink.begin(), ink.end());
    EXPECT_LT(*first, 7);
    EXPECT_TRUE(std::any_of(ink.begin(), ink.end(), [](int x) { return x >= 8 && x < 14; }));
    EXPECT_GE(*last, 14);    // "A" in the third cell, and nothing beyond it
    EXPECT_LT(*last, 21);
}

} // namespace
