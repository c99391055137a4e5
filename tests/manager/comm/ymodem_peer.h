#pragma once
// Test doubles around the YMODEM engine: fixture files, a sink that records everything the engine does, and a
// scripted receiver that answers frames as the terminal does and keeps what it received.
#include "common/clock.h"
#include "manager/comm/ymodem.h"
#include "manager/comm/ymreceiver.h"
#include "manager/comm/ymsender.h"
#include "manager/comm/ymwording.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// A file with the given content in the folder; returns its path.
inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

// A report as the user sees it: its kind, its value and the caption the window shows.
struct Shown {
    YmReportKind kind = YmReportKind::DspTxStart;
    qint64 value = 0;
    QString caption;
    friend bool operator==(const Shown &, const Shown &) = default;
    friend void PrintTo(const Shown &s, std::ostream *os) {
        *os << int(s.kind) << " " << s.value << " " << s.caption.toStdString();
    }
};
inline Shown shown(const YmReport &r) { return {r.kind, r.value, captionOf(r)}; }
inline std::vector<Shown> shown(const std::vector<YmReport> &reports) {
    std::vector<Shown> out;
    for (const YmReport &r : reports)
        out.push_back(shown(r));
    return out;
}

struct RecordingSink : YmSink {
    explicit RecordingSink(FakeClock &c) : clock(c) {}
    void write(QByteArrayView bytes) override {
        writes.push_back(bytes.toByteArray());
        writeTimes.push_back(clock.ticks());
    }
    void report(const YmReport &r) override { reports.push_back(r); }
    void log(const YmLogEntry &e) override { logs.push_back(e); }

    int countWrites(QByteArrayView bytes) const {
        int n = 0;
        for (const QByteArray &w : writes)
            n += w == bytes;
        return n;
    }
    std::vector<QString> captions() const {
        std::vector<QString> out;
        for (const YmReport &r : reports)
            if (r.kind == YmReportKind::DspFName)
                out.push_back(captionOf(r));
        return out;
    }

    FakeClock &clock;
    std::vector<QByteArray> writes;
    std::vector<qint64> writeTimes;
    std::vector<YmReport> reports;
    std::vector<YmLogEntry> logs;
};

// A receiver that answers each frame: block 0 with ACK and "C", a data block with ACK, EOT with
// ACK and "C", the null block 0 with ACK. Files are kept by name, cut to their announced size.
struct ScriptedReceiver {
    QByteArray answer(const QByteArray &w) {
        if (w.size() == 1 && w[0] == ymodem::EOT) {
            files[current] = data.left(size);
            return QByteArray(1, ymodem::ACK) + 'C';
        }
        if (w.size() != ymodem::SHORT_FRAME && w.size() != ymodem::LONG_FRAME)
            return {};
        const int blockSize = w.size() - 5;
        const QByteArray payload = w.mid(3, blockSize);
        frames.push_back(w);
        if (quint8(w[1]) == 0) {
            if (payload[0] == 0) {
                batchEnded = true;
                return QByteArray(1, ymodem::ACK);
            }
            current = QByteArray(payload.constData());
            size = QByteArray(payload.constData() + current.size() + 1).toLongLong();
            order.push_back(current);
            data.clear();
            return QByteArray(1, ymodem::ACK) + 'C';
        }
        data += payload;
        return QByteArray(1, ymodem::ACK);
    }

    QMap<QByteArray, QByteArray> files;
    QList<QByteArray> order;
    std::vector<QByteArray> frames;
    QByteArray current;
    QByteArray data;
    qint64 size = 0;
    bool batchEnded = false;
};

// Runs the engine against the receiver until it ends; the receiver starts with "C".
inline void runAgainst(YmSender &engine, RecordingSink &sink, ScriptedReceiver &peer, FakeClock &clock) {
    QByteArray pending = "C";
    size_t seen = sink.writes.size();
    for (int guard = 0; !engine.ended() && guard < 100000; ++guard) {
        engine.step(pending);
        pending.clear();
        while (seen < sink.writes.size())
            pending += peer.answer(sink.writes[seen++]);
        clock.advance(10);
    }
}
