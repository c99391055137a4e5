/*
 * Tests the frames that carry table data through a pipe. encode turns a kind and its strings into
 * bytes. FrameDecoder accumulates fed bytes and yields complete frames from next, and pending
 * reports leftover bytes. encodeColumns and decodeColumns pack column names and kinds into a
 * frame's strings.
 */
#include "manager/master/import/tableframes.h"

#include <gtest/gtest.h>

namespace {

using namespace tableframes;

// Frames come through a pipe in pieces of any size: fed a byte at a time they come out whole
// and in order, with empty, Japanese and empty-list frames intact.
TEST(TableFrames, FramesSurviveAnyChunking) {
    // Covers a Japanese name, an empty name, an empty field, a control character, and an End frame
    // with no strings.
    const std::vector<Frame> frames{{Kind::Columns, encodeColumns({{"コード", ColumnKind::Numeric}, {"", ColumnKind::Text}})},
                                    {Kind::Row, {"42", "", "漢字\x01"}},
                                    {Kind::End, {}}};
    QByteArray stream;
    for (const Frame &f : frames)
        stream += encode(f.kind, f.strings);
    FrameDecoder decoder;
    std::vector<Frame> out;
    for (char c : stream) {
        decoder.feed(QByteArray(1, c));
        while (auto f = decoder.next())
            out.push_back(*f);
    }
    ASSERT_EQ(out.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(out[i].kind, frames[i].kind);
        EXPECT_EQ(out[i].strings, frames[i].strings);
    }
    // The stream ends exactly on a frame boundary, so no bytes remain buffered.
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decodeColumns(out[0].strings), (QList<SourceColumn>{{"コード", ColumnKind::Numeric}, {"", ColumnKind::Text}}));
}

TEST(TableFrames, BrokenAnswersAreErrors) {
    // Builds a frame by hand: a kind byte, a 4-byte body length, then the body. Each string in a
    // row body is a 4-byte length followed by its bytes.
    const auto frame = [](char kind, const QByteArray &body) {
        QByteArray out(1, kind);
        const quint32 n = quint32(body.size());
        out.append(reinterpret_cast<const char *>(&n), 4);  // little-endian hosts only build these tests
        return out + body;
    };
    // A string claiming 9 bytes in a 3-byte remainder, a 2-byte length field, a 0xFF byte that is
    // not UTF-8, and a body length near 2 GiB must each throw. The last throws with no body bytes
    // present at all.
    const std::vector<std::pair<const char *, QByteArray>> cases{
        {"unknown kind", frame('X', {})},
        {"string longer than its frame", frame('R', QByteArray("\x09\0\0\0abc", 7))},
        {"length cut short", frame('R', QByteArray("\x01\0", 2))},
        {"no UTF-8", frame('R', QByteArray("\x01\0\0\0\xff", 5))},
        {"huge frame", QByteArray("R\xff\xff\xff\x7f", 5)},
    };
    for (const auto &[what, bytes] : cases) {
        FrameDecoder decoder;
        decoder.feed(bytes);
        EXPECT_THROW(decoder.next(), SourceError) << what;
    }
    // Column strings come in name-and-kind pairs, so a lone name or an unknown kind code is an
    // error.
    EXPECT_THROW(decodeColumns({"a"}), SourceError);
    EXPECT_THROW(decodeColumns({"a", "X"}), SourceError);
}

} // namespace
