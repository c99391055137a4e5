/*
 * Turns terminal screen data into text. `screenLines` writes each visible label into a grid of
 * half-width byte rows and decodes the rows. `messageLine` builds the label for the terminal's
 * message line, and `recordText` splits a record by the job's field widths.
 */
#include "manager/rehearsal/screentext.h"

#include "common/sjis.h"

#include <algorithm>

namespace rehearsal {

QStringList screenLines(const TTermScreen &screen) {
    // Rows: the title (half-line -2), the text lines (0, 2, ... 20) and the keys (22).
    constexpr int rows = kTermTextLines + 2;
    QList<QByteArray> grid(rows, QByteArray(kTermColumns, ' '));
    for (const TTermLabel *label : screen.labels()) {
        if (!label->visible)
            continue;
        // Half-lines map to rows as -2→0, 0→1, 20→11, 22→12. Labels outside the grid are skipped,
        // and a later label overwrites an earlier one where they overlap.
        const int row = label->halfLine / 2 + 1;
        if (row < 0 || row >= rows || label->column < 0 || label->column >= kTermColumns)
            continue;
        // The text is cut to the columns left in its row, so it never runs past column
        // `kTermColumns`.
        const QByteArray text = sjis::cutBytes(label->text, kTermColumns - label->column);
        grid[row].replace(label->column, text.size(), text);
    }
    QStringList lines;
    for (const QByteArray &row : grid)
        lines.append(sjis::decodeLenient(row));
    return lines;
}

TTermLabel messageLine(const QString &text, MessageKind kind) {
    TTermLabel line;
    line.visible = !text.isEmpty();
    // Sits on the last text line, two half-lines per text line.
    line.halfLine = 2 * (kTermTextLines - 1);
    line.text = termtext::left(termtext::bytes(text));
    line.fColor = kind == MessageKind::Refusal ? TermWhite : TermBlack;
    line.bColor = kind == MessageKind::Refusal ? TermRed : TermYellow;
    return line;
}

QString recordText(const TTermFileFld &layout, QByteArrayView record) {
    QString text = QStringLiteral("|");
    qsizetype at = 0;
    // Walks at most `Count` fields, never more than `Width` holds, and stops when the record runs
    // out; a short last field is taken as far as it goes. Negative widths count as zero.
    for (int i = 0; i < std::clamp(layout.Count, 0, int(layout.Width.size())) && at < record.size(); ++i) {
        const qsizetype width = std::max(layout.Width[size_t(i)], 0);
        text += sjis::decodeLenient(record.sliced(at, std::min(width, record.size() - at))) + u'|';
        at += width;
    }
    if (at < record.size())
        text += sjis::decodeLenient(record.sliced(at)) + u'|';
    return text;
}

} // namespace rehearsal
