#pragma once
// Reading the slots of a parameter string loaded from the key, which is untrusted: short strings,
// cut double-byte characters and bytes of any value are read without harm.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <optional>

namespace paraslot {

// The bytes from 1-based pos on, at most len of them; fewer or none where s ends.
QByteArrayView slot(QByteArrayView s, int pos, qsizetype len = -1);
// The byte at pos as a character; the null character beyond the end.
QChar byteAt(QByteArrayView s, int pos);
bool isOne(QByteArrayView s, int pos);
// GetParaStr without a double-byte character cut by the slot's edge or a control character, so
// that what is loaded can be saved again.
QString textAt(QByteArrayView s, int pos, int len);
// The same for a slot whose blanks count (characters to delete): the bytes as they are.
QString charsAt(QByteArrayView s, int pos, int len);

// The one CP932 byte of a code letter (the separators include the half-width "･"); nothing for
// a character of two bytes or none.
std::optional<QByteArray> letterByte(QChar letter);

} // namespace paraslot
