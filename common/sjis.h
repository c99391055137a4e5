#pragma once
// CP932 (Windows code page 932) conversion: the one place where text becomes terminal bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace sjis {

// The text as CP932 bytes, or nothing when a character has no CP932 form.
std::optional<QByteArray> encode(QStringView text);

// The text as CP932 bytes with "?" for each character that has no CP932 form.
QByteArray encodeLenient(QStringView text);

// Position (in UTF-16 units) of the first character without a CP932 form, or -1.
qsizetype firstUnmappable(QStringView text);

// The bytes as text, or nothing when they are not valid CP932.
std::optional<QString> decode(QByteArrayView bytes);

// Decodes every valid character and puts U+FFFD where a byte is invalid.
QString decodeLenient(QByteArrayView bytes);

// True for a byte that starts a double-byte character.
bool isLeadByte(unsigned char b);

// CP932 byte length of the text; -1 when a character has no CP932 form.
qsizetype byteLength(QStringView text);

// The longest prefix of at most maxBytes bytes that does not end inside a double-byte character.
QByteArray cutBytes(QByteArrayView bytes, qsizetype maxBytes);

// The longest suffix of at most maxBytes bytes that starts at a character boundary.
QByteArray lastBytes(QByteArrayView bytes, qsizetype maxBytes);

// The longest prefix of the text whose CP932 form fits in maxBytes bytes.
QString cutText(QStringView text, qsizetype maxBytes);

} // namespace sjis
