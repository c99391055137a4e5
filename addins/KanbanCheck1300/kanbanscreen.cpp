/*
 * Builds the preview of the kanban inspection screen as a TTermScreen. Text goes on even
 * half-lines: the delivery note number and part number with dot placeholders sized by their
 * lengths, then the quantity, the three counts at the bottom and two key labels.
 */
#include "addins/KanbanCheck1300/kanbanscreen.h"

#include <algorithm>

namespace kanban {

namespace {

// A part number may run over two rows.
constexpr int kMaxPartChars = 2 * kTermColumns;

QByteArray bytes(const QString &text) {
    return termtext::bytes(text);
}

TTermLabel line(int halfLine, const QByteArray &text, int fColor = TermBlack, int bColor = TermWhite) {
    return {true, halfLine, 0, termtext::left(text), fColor, bColor};
}

QByteArray dots(int n) {
    // Never wider than one row, and never negative.
    return QByteArray(std::clamp(n, 0, kTermColumns), '\xa5');   // "･"
}

// The first 2e bytes of a row of full-width characters: e of them.
QByteArray fullWidth(const QString &row, int e) {
    // Each full-width character takes two bytes, and e is clamped to the row's length.
    return bytes(row).left(2 * std::clamp(e, 0, int(row.size())));
}

} // namespace

TTermScreen DspTermGamen(const ScreenInput &in) {
    TTermScreen s;
    const QString title = in.jobName.isEmpty() ? u"入出荷検品"_qs : in.jobName;
    s.TitleLabel = line(kTermTitleHalfLine, termtext::centre(bytes(title)), TermBlack, TermGreen);

    s.KLabel[0] = line(0, bytes(u"納品書番号"_qs), TermWhite, TermBlue);
    s.DLabel[0] = line(2, dots(in.noteNoLength));
    s.KLabel[1] = line(4, bytes(u"品番"_qs));
    const int part = std::clamp(in.partLength, 0, kMaxPartChars);
    s.DLabel[1] = line(6, dots(part));
    int next = 8;
    // A part longer than one row spills onto a second dot line, which pushes the quantity down by
    // two half-lines.
    if (part > kTermColumns) {
        s.DLabel[2] = line(next, dots(part - kTermColumns));
        next += 2;
    }
    const int e = std::clamp(in.quantityLength, 0, 8);
    // The quantity's dots are right-aligned in 16 bytes: with e = 3 that gives 10 spaces and 6
    // bytes of dots.
    const QByteArray quantity = in.inputCount
        ? bytes(u"数量"_qs) + QByteArray(16 - 2 * e, ' ') + fullWidth(u"・・・・・・・・"_qs, e)
        : bytes(u"数量              １"_qs);
    s.DLabel[3] = line(next, quantity);

    // The three counts go on the last three text lines.
    s.DLabel[4] = line(2 * (kTermTextLines - 3), bytes(u"検品数"_qs) + termtext::right(fullWidth(u"・・・・・・・"_qs, 7), 14));
    s.DLabel[5] = line(2 * (kTermTextLines - 2), bytes(u"未処理数"_qs) + termtext::right(fullWidth(u"・・・・・・"_qs, 6), 12));
    s.DLabel[6] = line(2 * (kTermTextLines - 1), bytes(u"未処理総数９９９９９"_qs));

    s.GLabel[0] = {true, kTermKeyHalfLine, 0, termtext::left(bytes(u"Ｍ１"_qs), 4), TermWhite, TermBlue};
    s.GLabel[1] = {true, kTermKeyHalfLine, 16, termtext::left(bytes(u"終了"_qs), 4), TermWhite, TermBlue};
    return s;
}

} // namespace kanban
