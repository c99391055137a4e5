#include "manager/comm/ymodemcsv.h"

#include "common/sjis.h"

#include <cstring>

namespace {

// A quoted value from line at pos (on its opening quote) into value: to the closing quote, ""
// as one quote, then whatever stands between the closing quote and the next comma.
void takeQuoted(QByteArrayView line, qsizetype &pos, QByteArray &value) {
    value.resize(0);
    ++pos;
    while (pos < line.size()) {
        const char *from = line.data() + pos;
        const void *quote = std::memchr(from, '"', size_t(line.size() - pos));
        const qsizetype end = quote ? static_cast<const char *>(quote) - line.data() : line.size();
        value.append(from, end - pos);
        pos = end + 1;
        if (!quote)
            break;
        if (pos >= line.size() || line[pos] != '"')
            break;
        value.append('"');
        ++pos;
    }
    pos = std::min(pos, line.size());
    const void *comma = std::memchr(line.data() + pos, ',', size_t(line.size() - pos));
    const qsizetype end = comma ? static_cast<const char *>(comma) - line.data() : line.size();
    value.append(line.data() + pos, end - pos);
    pos = end;
}

// A plain value: up to the next comma.
QByteArrayView takePlain(QByteArrayView line, qsizetype &pos) {
    const qsizetype start = pos;
    const void *comma = std::memchr(line.data() + start, ',', size_t(line.size() - start));
    pos = comma ? static_cast<const char *>(comma) - line.data() : line.size();
    return line.sliced(start, pos - start);
}

// The value cut to width bytes without splitting a double-byte character, padded with spaces.
// A lead byte whose trail byte is cut off, or missing at the end of the value, becomes a space.
void appendField(QByteArray &record, QByteArrayView value, int width) {
    qsizetype take = 0;
    while (take < value.size()) {
        const qsizetype w = sjis::isLeadByte(uchar(value[take])) ? 2 : 1;
        if (take + w > width || take + w > value.size())
            break;
        take += w;
    }
    record.append(value.data(), take);
    record.append(width - take, ' ');
}

} // namespace

QByteArray csvLineToRecord(QByteArrayView line, const QList<int> &widths, bool dblQuoted) {
    QByteArray record;
    qsizetype size = 0;
    for (int width : widths)
        size += width;
    record.reserve(size);
    QByteArray quoted;
    qsizetype pos = 0;
    for (int width : widths) {
        // Past the end of a short line every value is empty.
        if (dblQuoted && pos < line.size() && line[pos] == '"') {
            takeQuoted(line, pos, quoted);
            appendField(record, quoted, width);
        } else {
            appendField(record, takePlain(line, pos), width);
        }
        if (pos < line.size())
            ++pos;   // the comma
    }
    return record;
}
