#include "manager/comm/ymodemcsv.h"

#include "common/sjis.h"

namespace {

// Takes one value from line at pos and moves pos past it and its comma (or to the end).
QByteArray takeValue(QByteArrayView line, qsizetype &pos, bool dblQuoted) {
    QByteArray value;
    if (dblQuoted && pos < line.size() && line[pos] == '"') {
        ++pos;
        while (pos < line.size()) {
            const char c = line[pos++];
            if (c != '"') {
                value += c;
            } else if (pos < line.size() && line[pos] == '"') {
                value += '"';
                ++pos;
            } else {
                break;
            }
        }
        // Whatever stands between the closing quote and the comma belongs to the value.
        while (pos < line.size() && line[pos] != ',')
            value += line[pos++];
    } else {
        while (pos < line.size() && line[pos] != ',')
            value += line[pos++];
    }
    if (pos < line.size())
        ++pos;   // the comma
    return value;
}

} // namespace

QByteArray csvLineToRecord(QByteArrayView line, const QList<int> &widths, bool dblQuoted) {
    QByteArray record;
    qsizetype pos = 0;
    for (int width : widths) {
        // Past the end of a short line every value is empty.
        const QByteArray value = sjis::cutBytes(takeValue(line, pos, dblQuoted), width);
        record += value;
        record.append(width - value.size(), ' ');
    }
    return record;
}
