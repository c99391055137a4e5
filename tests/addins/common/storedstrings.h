#pragma once
// Parameter strings as the key may hold them (cut short, with bytes of any value put in), and
// the check that a job loaded from them still saves its strings in full.
#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>
#include <initializer_list>

struct StoredStrings {
    const char *what;
    QByteArray para0, para1;
};

// s with bytes put at the 1-based position pos.
inline QByteArray placed(QByteArray s, int pos, const QByteArray &bytes) {
    return s.replace(pos - 1, bytes.size(), bytes);
}

// Each case read by read and written by build gives Para0 and Para1 of their full lengths.
template <class Read, class Build>
void expectEachSavesInFull(std::initializer_list<StoredStrings> cases, Read read, Build build) {
    for (const StoredStrings &c : cases) {
        const auto para = build(read(c.para0, c.para1));
        EXPECT_TRUE(para.has_value()) << c.what;
        const QList<QByteArray> strings = para.value_or(QList<QByteArray>{{}, {}});
        EXPECT_EQ(strings.value(0).size(), 468) << c.what;
        EXPECT_EQ(strings.value(1).size(), 500) << c.what;
    }
}
