#include "manager/comm/rxconvert.h"

#include <cstring>

namespace {

// Spaces and control characters. No CP932 trail byte lies in this range, so trimming bytes
// never splits a double-byte character; the same holds for '"', ',', CR and LF below.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

bool needsQuotes(const char *value, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i) {
        const char c = value[i];
        if (c == '"' || c == ',' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

} // namespace

RxConverter::RxConverter(TFileType type, const fld::FldDefinition &layout, RxOptions options)
    : type_(type), layout_(layout), options_(options) {}

void RxConverter::feed(QByteArrayView data, QByteArray &out) {
    const qsizetype recSize0 = layout_.iRecSize0;
    if (recSize0 <= 0)
        return;
    const char *p = data.data();
    qsizetype left = data.size();
    if (!carry_.isEmpty() && !complete()) {
        const qsizetype take = std::min(left, recSize0 - carry_.size());
        carry_.append(p, take);
        p += take;
        left -= take;
        if (carry_.size() < recSize0)
            return;
        convertRecord(carry_.constData(), out);
        ++written_;
        carry_.clear();
    }
    while (left >= recSize0 && !complete()) {
        convertRecord(p, out);
        ++written_;
        p += recSize0;
        left -= recSize0;
    }
    if (left > 0 && !complete())
        carry_.append(p, left);
}

void RxConverter::convertRecord(const char *record, QByteArray &out) const {
    if (type_ != TFileType::CSV) {
        out.append(record, layout_.iRecSize);
        if (options_.AddZero)
            out.append('0');
        out.append("\r\n", 2);
        return;
    }
    bool first = true;
    for (const fld::TField &f : layout_.Field) {
        if (!first)
            out.append(',');
        first = false;
        const char *value = record + f.start;
        qsizetype size = f.width;
        if (!options_.LastSpace)
            while (size > 0 && isBlank(value[size - 1]))
                --size;
        appendCsvValue(value, size, out);
    }
    if (options_.AddZero)
        out.append(options_.DblQuoted ? QByteArrayView(",\"0\"") : QByteArrayView(",0"));
    out.append("\r\n", 2);
}

// A value with a comma, quote or line break is quoted even without DblQuoted, so that the line
// reads back as the same fields; quotes inside a quoted value are doubled.
void RxConverter::appendCsvValue(const char *value, qsizetype size, QByteArray &out) const {
    if (!options_.DblQuoted && !needsQuotes(value, size)) {
        out.append(value, size);
        return;
    }
    out.append('"');
    const char *end = value + size;
    while (value < end) {
        const char *quote = static_cast<const char *>(std::memchr(value, '"', size_t(end - value)));
        if (!quote) {
            out.append(value, end - value);
            break;
        }
        out.append(value, quote - value + 1);
        out.append('"');
        value = quote + 1;
    }
    out.append('"');
}
