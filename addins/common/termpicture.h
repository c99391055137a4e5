#pragma once
// A picture of the terminal's screen as an add-in program draws it in its settings window: a
// title, rows of given heights within a budget of pixel rows, status lines and the soft keys.
// Texts are laid out on the terminal's grid of 20 half-width columns (CP932 bytes).
#include <QList>
#include <QString>
#include <QStringList>

struct TermPictureRow {
    QString label;            // a line of its own above the texts; empty: none
    bool labelInverse = false;  // white on blue instead of black on white
    QStringList lines;        // one line of 14 pixels each
    int height = 14;          // pixel rows the row takes (its label and lines, or an area)
    bool area = false;        // a free area (product information) instead of lines
    friend bool operator==(const TermPictureRow &, const TermPictureRow &) = default;
};

struct TermPicture {
    static constexpr int kColumns = 20;
    static constexpr int kLineHeight = 14;
    static constexpr int kRowBudget = 112;   // pixel rows below the title
    static constexpr int kKeys = 6;

    QString title;
    QList<TermPictureRow> rows;
    QStringList status;       // lines below the rows
    QStringList keys;         // soft-key captions, left to right
    friend bool operator==(const TermPicture &, const TermPicture &) = default;
};
