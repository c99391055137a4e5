/*
 * Reads and writes the fixed-width fields of CP932 parameter strings. Readers cut a slot with
 * fixedfield::field, then trim or check blanks before decoding or parsing. Writers encode to CP932
 * first and hand the bytes to the fixedfield formatters, passing on their nothing.
 */
#include "common/para.h"

#include "common/fixedfield.h"
#include "common/sjis.h"

#include <QChar>

namespace {

// Trail bytes of CP932 are 0x40 and above, so dropping low bytes from the end is safe.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

QString GetParaStr(QByteArrayView s, int pos, int len) {
    QByteArrayView bytes = fixedfield::field(s, pos, len);
    // Only trailing bytes are trimmed, and any byte at or below space counts as blank, tabs and
    // NULs included.
    while (!bytes.isEmpty() && isBlank(bytes.back()))
        bytes.chop(1);
    return sjis::decodeLenient(bytes);
}

int GetParaInt(QByteArrayView s, int pos, int len, int def) {
    const QByteArrayView bytes = fixedfield::field(s, pos, len);
    if (bytes.isEmpty() || isBlank(bytes.front()) || isBlank(bytes.back()))
        return def;
    return fixedfield::toInt(bytes).value_or(def);
}

std::optional<QByteArray> PutParaStr(QStringView text, int width) {
    // The control-character check comes first, so such a text gives nothing whatever sjis::encode
    // would make of it.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    const auto bytes = sjis::encode(text);
    if (!bytes)
        return std::nullopt;
    return fixedfield::text(*bytes, width);
}

std::optional<QByteArray> PutParaInt(qint64 n, int width) {
    return fixedfield::number(n, width);
}

std::optional<QByteArray> PutParaNum(QStringView text, int width) {
    const auto bytes = sjis::encode(text);
    if (!bytes)
        return std::nullopt;
    return fixedfield::signedText(*bytes, width);
}

QByteArray PadPara(QByteArrayView s, int length) {
    return fixedfield::text(s, length);
}
