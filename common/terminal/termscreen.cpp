/*
 * Maps stored colour codes onto the colour table, lists a screen's labels in drawing order and
 * fits label texts to the column grid as CP932 bytes. The fitting helpers clamp a negative width
 * to zero and cut through the sjis helpers, so a double-byte character is never split.
 */
#include "common/terminal/termscreen.h"

#include "common/sjis.h"

#include <algorithm>

int termColour(int code, int fallback) {
    return code >= TermBlack && code <= TermYellow ? code : fallback;
}

QList<const TTermLabel *> TTermScreen::labels() const {
    // The painter draws in this order, so a later label covers an earlier one; MsgLabel, appended
    // last, lies over the text lines.
    QList<const TTermLabel *> all{&TitleLabel};
    for (const TTermLabel &l : KLabel)
        all.append(&l);
    for (const TTermLabel &l : DLabel)
        all.append(&l);
    all << &S1Label << &TotalLabel;
    for (const TTermLabel &l : GLabel)
        all.append(&l);
    all.append(&MsgLabel);
    return all;
}

namespace termtext {

QByteArray bytes(QStringView text) {
    return sjis::encodeLenient(text);
}

QByteArray left(QByteArrayView text, int width) {
    width = std::max(width, 0);
    return sjis::cutBytes(text, width).leftJustified(width, ' ');
}

QByteArray right(QByteArrayView text, int width) {
    width = std::max(width, 0);
    return sjis::lastBytes(text, width).rightJustified(width, ' ');
}

QByteArray centre(QByteArrayView text, int width) {
    width = std::max(width, 0);
    const QByteArray cut = sjis::cutBytes(text, width);
    // For example, 5 bytes in 20 columns get (20 - 5) / 2 = 7 spaces before and 8 after.
    const qsizetype before = (width - cut.size()) / 2;
    return (QByteArray(before, ' ') + cut).leftJustified(width, ' ');
}

} // namespace termtext
