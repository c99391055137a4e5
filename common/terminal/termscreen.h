#pragma once
// The terminal's text screen as the job runner draws it: a title line, eleven text lines that hold
// item labels, data lines or fixed texts, the count and total lines and the function-key captions.
// Texts are CP932 bytes on a grid of 20 half-width columns; a full-width character takes two.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringView>
#include <array>

constexpr int kTermColumns = 20;
constexpr int kTermTextLines = 11;    // D1Label..D11Label
constexpr int kTermItemSlots = 5;     // K1Label..K5Label: items shown at once
constexpr int kTermKeys = 6;          // G1Label..G6Label
// Rows in half-lines from the top of the text area; the title sits above it, the keys below.
constexpr int kTermTitleHalfLine = -2;
constexpr int kTermKeyHalfLine = 2 * kTermTextLines;

// The colour codes of the item colour table (0 black ... 7 yellow).
enum TermColour { TermBlack = 0, TermWhite, TermRed, TermGreen, TermBlue, TermCyan, TermMagenta, TermYellow };
// A colour code as stored; a code outside the table gives the fallback.
int termColour(int code, int fallback);

struct TTermLabel {
    bool visible = false;
    int halfLine = 0;              // top, in half-lines (half a text line)
    int column = 0;                // first column
    QByteArray text;               // exactly the label's width in bytes, aligned with spaces
    int fColor = TermBlack;
    int bColor = TermWhite;

    int width() const { return int(text.size()); }
    friend bool operator==(const TTermLabel &, const TTermLabel &) = default;
};

struct TTermScreen {
    TTermLabel TitleLabel;
    std::array<TTermLabel, kTermItemSlots> KLabel;   // K1Label..K5Label
    std::array<TTermLabel, kTermTextLines> DLabel;   // D1Label..D11Label
    TTermLabel S1Label;                              // count line
    TTermLabel TotalLabel;                           // total line
    std::array<TTermLabel, kTermKeys> GLabel;        // G1Label..G6Label
    TTermLabel MsgLabel;                             // message line, over the text lines

    // Every label, visible or not, title first, then the keys and the message line last.
    QList<const TTermLabel *> labels() const;
};

// Label texts: text becomes CP932 ("?" where a character has none) and is fitted to a width with
// spaces; a longer text is cut, never inside a double-byte character.
namespace termtext {
QByteArray bytes(QStringView text);
QByteArray left(QByteArrayView text, int width = kTermColumns);
// Right-aligned; of a longer text the end is kept.
QByteArray right(QByteArrayView text, int width = kTermColumns);
// Centred; an odd space left over goes to the right.
QByteArray centre(QByteArrayView text, int width = kTermColumns);
} // namespace termtext
