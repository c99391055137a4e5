#pragma once
// Wraps a link and spoils the bytes going through it by a plan drawn from a seed: dropped,
// flipped, duplicated or delayed bytes. The same seed and the same bytes give the same faults.
#include "manager/comm/link/seriallink.h"

#include <QList>
#include <QRandomGenerator>

struct FaultPlan {
    quint32 seed = 1;
    // Chances per byte, 0..1.
    double drop = 0;
    double flip = 0;        // one random bit inverted
    double duplicate = 0;
    double delay = 0;       // incoming only: this byte and the rest of the read come one read later
};

class FaultyLink final : public SerialLink {
public:
    enum class Direction { In, Out };
    enum class Kind { Drop, Flip, Duplicate, Delay };
    struct Fault {
        Direction direction;
        qint64 offset;      // position of the byte in its direction's stream
        Kind kind;
        bool operator==(const Fault &) const = default;
    };

    FaultyLink(SerialLink &inner, FaultPlan plan);

    std::optional<int> bytesWaiting() override;
    std::optional<int> outputFree() override { return inner_.outputFree(); }
    std::optional<QByteArray> read(int maxBytes = MaxRead) override;
    void waitForInput(int ms) override {
        if (held_.isEmpty())
            inner_.waitForInput(ms);
    }
    // Reports the caller's full count when the spoiled bytes went out, as a line would.
    qint64 write(QByteArrayView bytes) override;
    void purge() override;
    void drainOutputPurgeInput() override;
    void clearErrors() override { inner_.clearErrors(); }
    void close() override { inner_.close(); }
    bool isOpen() const override { return inner_.isOpen(); }

    const QList<Fault> &faults() const { return faults_; }

private:
    // Spoils one byte; returns what goes on instead (empty when dropped). Sets delayed for a
    // delay fault.
    QByteArray spoil(char byte, Direction direction, qint64 offset, QRandomGenerator &random, bool *delayed);

    SerialLink &inner_;
    FaultPlan plan_;
    QRandomGenerator inRandom_;
    QRandomGenerator outRandom_;
    qint64 inOffset_ = 0;
    qint64 outOffset_ = 0;
    QByteArray held_;       // delayed incoming bytes, already spoiled
    QList<Fault> faults_;
};
