#include "manager/rehearsal/screentext.h"

#include "common/sjis.h"

namespace rehearsal {

QStringList screenLines(const TTermScreen &screen) {
    // Rows: the title (half-line -2), the text lines (0, 2, ... 20) and the keys (22).
    constexpr int rows = kTermTextLines + 2;
    QList<QByteArray> grid(rows, QByteArray(kTermColumns, ' '));
    for (const TTermLabel *label : screen.labels()) {
        if (!label->visible)
            continue;
        const int row = label->halfLine / 2 + 1;
        if (row < 0 || row >= rows || label->column < 0 || label->column >= kTermColumns)
            continue;
        const QByteArray text = sjis::cutBytes(label->text, kTermColumns - label->column);
        grid[row].replace(label->column, text.size(), text);
    }
    QStringList lines;
    for (const QByteArray &row : grid)
        lines.append(sjis::decodeLenient(row));
    return lines;
}

} // namespace rehearsal
