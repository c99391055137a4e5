/*
 * Writes and reads the frames exchanged with the table reader process. encode writes a length
 * placeholder and patches it once the strings are in, and column lists travel as name and kind
 * pairs. FrameDecoder keeps the received bytes in buffer_, with start_ at the first byte not yet
 * handed out. feed() appends bytes, and next() checks and cuts off one whole frame at a time.
 */
#include "manager/master/import/tableframes.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>

namespace tableframes {

namespace {

void putLength(QByteArray &out, qsizetype n) {
    char bytes[4];
    qToLittleEndian<quint32>(quint32(n), bytes);
    out.append(bytes, 4);
}

// Reads four bytes at at without a bounds check, so each caller first makes sure they are there.
quint32 lengthAt(const QByteArray &in, qsizetype at) {
    return qFromLittleEndian<quint32>(in.constData() + at);
}

[[noreturn]] void broken(const QString &why) {
    throw SourceError(QStringLiteral("読み取りプログラムの応答が壊れています（%1）。").arg(why));
}

bool known(char kind) {
    switch (Kind(kind)) {
    case Kind::Tables:
    case Kind::Columns:
    case Kind::Row:
    case Kind::Error:
    case Kind::End:
        return true;
    }
    return false;
}

QStringList strings(const QByteArray &in, qsizetype from, qsizetype end) {
    QStringList out;
    while (from < end) {
        if (end - from < 4)
            broken(QStringLiteral("文字列の長さが欠けています"));
        const quint32 n = lengthAt(in, from);
        from += 4;
        // The check is done in unsigned arithmetic so that a huge declared length cannot wrap the
        // position; each string must end within its frame.
        if (n > quint32(end - from))
            broken(QStringLiteral("文字列がフレームを越えます"));
        // The decoder is stateless, so a UTF-8 sequence cut off at the string's end counts as an
        // error and is not carried into the next string.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString s = utf8.decode(QByteArrayView(in.constData() + from, qsizetype(n)));
        if (utf8.hasError())
            broken(QStringLiteral("UTF-8 ではありません"));
        out.append(std::move(s));
        from += n;
    }
    return out;
}

} // namespace

QByteArray encode(Kind kind, const QStringList &list) {
    QByteArray out;
    out.reserve(5 + 16 * list.size());
    out.append(char(kind));
    putLength(out, 0);  // the body's length, set below
    for (const QString &s : list) {
        // Numbers and dates are ASCII: copied as they stand, without a conversion.
        if (std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            putLength(out, s.size());
            const qsizetype at = out.size();
            out.resize(at + s.size());
            std::transform(s.begin(), s.end(), out.data() + at, [](QChar c) { return char(c.unicode()); });
        } else {
            const QByteArray utf8 = s.toUtf8();
            putLength(out, utf8.size());
            out.append(utf8);
        }
    }
    // The body length is the frame size minus the kind byte and the four length bytes.
    qToLittleEndian<quint32>(quint32(out.size() - 5), out.data() + 1);
    return out;
}

QStringList encodeColumns(const QList<SourceColumn> &columns) {
    QStringList out;
    for (const SourceColumn &c : columns)
        out << c.name << (c.kind == ColumnKind::Numeric ? QStringLiteral("N") : QStringLiteral("T"));
    return out;
}

QList<SourceColumn> decodeColumns(const QStringList &list) {
    // An odd count means a name without its kind.
    if (list.size() % 2 != 0)
        broken(QStringLiteral("列の一覧が欠けています"));
    QList<SourceColumn> out;
    for (qsizetype i = 0; i < list.size(); i += 2) {
        if (list[i + 1] != u"N" && list[i + 1] != u"T")
            broken(QStringLiteral("列の種類が不明です"));
        out.append({list[i], list[i + 1] == u"N" ? ColumnKind::Numeric : ColumnKind::Text});
    }
    return out;
}

void FrameDecoder::feed(const QByteArray &bytes) {
    // Drop what was handed out before the buffer grows again.
    if (start_ > 0) {
        buffer_.remove(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<Frame> FrameDecoder::next() {
    const qsizetype available = buffer_.size() - start_;
    if (available < 1)
        return std::nullopt;
    // The kind is checked as soon as one byte is there, so a stream that is not made of frames
    // fails before its length is waited for.
    if (!known(buffer_[start_]))
        broken(QStringLiteral("不明なフレーム"));
    if (available < 5)
        return std::nullopt;
    const quint32 length = lengthAt(buffer_, start_ + 1);
    if (length > MaxFrameBytes)
        broken(QStringLiteral("フレームが長すぎます"));
    // The sum is widened to 64 bits so that 5 plus the length cannot wrap.
    if (quint64(available) < 5 + quint64(length))
        return std::nullopt;
    Frame frame{Kind(buffer_[start_]), strings(buffer_, start_ + 5, start_ + 5 + qsizetype(length))};
    // start_ moves past the frame. Its bytes stay in buffer_ until the next feed() drops them in
    // one move.
    start_ += 5 + qsizetype(length);
    return frame;
}

bool FrameDecoder::pending() const {
    return buffer_.size() > start_;
}

} // namespace tableframes
