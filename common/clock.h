#pragma once
// Time as the transfer code sees it: millisecond ticks, sleeping and yielding.
// Tests install a FakeClock and move time by hand.
#include <QtGlobal>

class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 ticks() const = 0;   // milliseconds, monotonic
    virtual void sleep(int ms) = 0;
    virtual void yield() = 0;           // give other threads (or the event loop) a turn

    static Clock &system();
};

class SystemClock final : public Clock {
public:
    qint64 ticks() const override;
    void sleep(int ms) override;
    void yield() override;
};

// Time moves only through advance() and sleep().
class FakeClock final : public Clock {
public:
    explicit FakeClock(qint64 start = 0) : now_(start) {}
    qint64 ticks() const override { return now_; }
    void sleep(int ms) override { now_ += ms; ++sleeps_; }
    void yield() override { ++yields_; }
    void advance(qint64 ms) { now_ += ms; }
    int sleeps() const { return sleeps_; }
    int yields() const { return yields_; }

private:
    qint64 now_;
    int sleeps_ = 0;
    int yields_ = 0;
};
