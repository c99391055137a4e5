/*
 * Real clock: ticks count milliseconds from the first ticks() call, sleep treats a negative wait
 * as zero, and system() returns one shared SystemClock.
 */
#include "common/clock.h"

#include <QElapsedTimer>
#include <QThread>

qint64 SystemClock::ticks() const {
    static const QElapsedTimer started = [] { QElapsedTimer t; t.start(); return t; }();
    return started.elapsed();
}

void SystemClock::sleep(int ms) {
    QThread::msleep(ms > 0 ? ulong(ms) : 0);
}

void SystemClock::yield() {
    QThread::yieldCurrentThread();
}

Clock &Clock::system() {
    static SystemClock clock;
    return clock;
}
