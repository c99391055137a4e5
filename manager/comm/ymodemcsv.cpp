#include "manager/comm/ymodemcsv.h"

#include "common/sjis.h"

#include <cstring>

namespace {

// A quoted value from line at pos (on its opening quote): to the closing quote, "" as one quote,
// then whatever stands between the closing quote and the next comma.
QByteArray takeQuoted(QByteArrayView line, qsizetype &pos) {
    QByteArray value;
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
    while (pos < line.size() && line[pos] != ',')
        value += line[pos++];
    return value;
}

// A plain value: up to the next comma.
QByteArrayView takePlain(QByteArrayView line, qsizetype &pos) {
    const qsizetype start = pos;
    const void *comma = std::memchr(line.data() + start, ',', size_t(line.size() - start));
    pos = comma ? static_cast<const char *>(comma) - line.data() : line.size();
    return line.sliced(start, pos - start);
}

// The value cut to width bytes without splitting a double-byte character, padded with spaces.
void appendField(QByteArray &record, QByteArrayView value, int width) {
    qsizetype take = 0;
    while (take < value.size()) {
        const qsizetype w = sjis::isLeadByte(uchar(value[take])) ? 2 : 1;
        if (take + w > width)
            break;
        take += w;
    }
    take = std::min(take, value.size());
    record.append(value.data(), take);
    record.append(width - take, ' ');
}

} // namespace

QByteArray csvLineToRecord(QByteArrayView line, const QList<int> &widths, bool dblQuoted) {
    QByteArray record;
    qsizetype pos = 0;
    for (int width : widths) {
        // Past the end of a short line every value is empty.
        if (dblQuoted && pos < line.size() && line[pos] == '"')
            appendField(record, takeQuoted(line, pos), width);
        else
            appendField(record, takePlain(line, pos), width);
        if (pos < line.size())
            ++pos;   // the comma
    }
    return record;
}
