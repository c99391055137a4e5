#pragma once
// The add-in parameter strings: CP932 byte strings made of fixed-width fields. Positions are
// 1-based byte positions, widths count bytes. Built on the fixed-field helpers, so a cut never
// splits a double-byte character and a number never loses digits.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// The bytes pos ... pos+len-1 of s (fewer where s ends before them), decoded, with trailing
// blanks removed. Leading blanks are kept. A double-byte character cut by the slot's edge
// decodes as U+FFFD.
QString GetParaStr(QByteArrayView s, int pos, int len);

// The same bytes as a decimal integer with an optional sign; def when they are anything else,
// blanks around the digits included ("1 " gives def).
int GetParaInt(QByteArrayView s, int pos, int len, int def);

// The text left-aligned in width bytes, padded with spaces. A longer text is cut at the last
// character boundary within width, so a one-byte slot takes exactly one CP932 byte or a space.
// Nothing when the text holds a control character or one without a CP932 form.
std::optional<QByteArray> PutParaStr(QStringView text, int width);

// n right-aligned and zero-padded. Nothing when n is negative or has more digits than width.
std::optional<QByteArray> PutParaInt(qint64 n, int width);

// The text of a numeric edit: empty gives width zeros; a leading "+" or "-" stays in the first
// byte and the rest is zero-padded in width - 1 bytes. Nothing when it does not fit.
std::optional<QByteArray> PutParaNum(QStringView text, int width);

// s padded with spaces or cut to exactly length bytes; a cut falls on a character boundary and
// the freed byte becomes a space.
QByteArray PadPara(QByteArrayView s, int length);
