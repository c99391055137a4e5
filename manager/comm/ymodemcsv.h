#pragma once
// CSV lines into the terminal's fixed-length records, for sending a ".CSV" file.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// One CSV line (CP932 bytes, without its line end) as a record of the given field widths, without
// CR LF. Each value is padded with spaces or cut to its width by bytes; a cut never leaves half a
// double-byte character (the freed byte becomes a space). Values missing at the end of a short
// line are spaces; text after the last field is ignored.
// dblQuoted off: a value runs to the next comma, quotes are ordinary characters.
// dblQuoted on: a value that starts with a double quote runs to its closing quote, "" inside it is
// one quote, and commas inside it are data.
QByteArray csvLineToRecord(QByteArrayView line, const QList<int> &widths, bool dblQuoted);
