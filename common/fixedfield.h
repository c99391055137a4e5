#pragma once
// Fixed-width fields of CP932 byte lines: the layout of the job settings file and of the
// add-in parameter strings. Widths and columns count bytes; columns are 1-based.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace fixedfield {

// Text field: the bytes left-aligned and padded with spaces to width. A longer text is cut
// after byte width, or one byte earlier when that byte would split a double-byte character.
QByteArray text(QByteArrayView bytes, int width);

// Number field: decimal digits right-aligned and padded with "0". Nothing when the value is
// negative or has more digits than the field holds (a cut would change the value).
std::optional<QByteArray> number(qint64 value, int width);
// The same appended to out without a temporary; false (and out unchanged) when it does not fit.
bool appendNumber(QByteArray &out, qint64 value, int width);

// Signed-text field: a leading "+" or "-" goes in the first column and the rest is right-aligned
// and zero-padded in the remaining width - 1 columns; without a sign the whole text is.
// An empty text gives width zeros. Nothing when the text does not fit.
std::optional<QByteArray> signedText(QByteArrayView text, int width);

// "1" or "0".
char flag(bool value);

// The bytes of a field; shorter (or empty) where the line ends before it.
QByteArrayView field(QByteArrayView line, int column, int width);

// The bytes without surrounding blanks (spaces and control characters).
QByteArrayView trimmed(QByteArrayView bytes);

// A 32-bit integer written as optional blanks, an optional sign and decimal digits.
std::optional<int> toInt(QByteArrayView bytes);

// The number in a field, or def when the field does not hold a valid integer.
int numberAt(QByteArrayView line, int column, int width, int def);

// The text of a text field: cut on a character boundary, trimmed, decoded.
// Nothing when the bytes are not valid CP932.
std::optional<QString> textAt(QByteArrayView line, int column, int width);

// Leading "0" characters removed; "0" when nothing else remains, and a "0" put back before a
// result that starts with ".".
QString removeLeadingZeros(QStringView text);

} // namespace fixedfield
