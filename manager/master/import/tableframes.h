#pragma once
// What the table reader program writes to its standard output and the manager reads back: a
// stream of frames, each a kind byte, a 32-bit little-endian length and that many bytes of
// strings (each a 32-bit little-endian length and UTF-8). The reader is a separate process, so
// whatever arrives is checked as untrusted input.
#include "manager/master/import/tablesource.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace tableframes {

enum class Kind : char {
    Tables = 'T',   // the table names
    Columns = 'C',  // name and kind ("N" numeric, "T" text) per column
    Row = 'R',      // one value per column
    Error = 'E',    // the message of the reader's failure; nothing follows
    End = 'Z',      // the answer is complete
};

struct Frame {
    Kind kind = Kind::End;
    QStringList strings;
};

// The largest frame a reader may send: far above any row a sheet or table can hold.
constexpr quint32 MaxFrameBytes = 64u << 20;

QByteArray encode(Kind kind, const QStringList &strings);

QStringList encodeColumns(const QList<SourceColumn> &columns);
// Throws SourceError when the strings are no column list.
QList<SourceColumn> decodeColumns(const QStringList &strings);

// Takes bytes as they arrive and hands out complete frames.
class FrameDecoder {
public:
    void feed(const QByteArray &bytes);
    // The next complete frame, or nullopt until more bytes arrive. Throws SourceError for a
    // frame that cannot be one: an unknown kind, a length beyond MaxFrameBytes, strings that
    // overrun their frame or are no UTF-8.
    std::optional<Frame> next();
    // Bytes received that do not yet make a frame.
    bool pending() const;

private:
    QByteArray buffer_;
    qsizetype start_ = 0;
};

} // namespace tableframes
