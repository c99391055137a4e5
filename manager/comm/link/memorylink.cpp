/*
 * Two MemoryLink ends made by pair() share one Shared block: a mutex, a wait condition and one End
 * record per side, where side_ picks this end and 1 - side_ its peer. A write logs the bytes in
 * this end's written and, if the peer is open, appends them to the peer's inbox and wakes waiters;
 * read() takes from this end's own inbox. The setters shape this end's behaviour and the counters
 * record calls for tests. Every method holds the mutex, so each end can be driven from its own
 * thread.
 */
#include "manager/comm/link/memorylink.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

struct MemoryLink::Shared {
    struct End {
        QByteArray inbox;        // bytes waiting for this end
        QByteArray written;      // everything this end wrote
        bool open = true;
        bool failReads = false;
        bool failWrites = false;
        // Negative means writes take everything.
        qint64 writeLimit = -1;
        // Negative makes outputFree() report OutQueueSize.
        int outputFree = -1;
        int purges = 0;
        int errorClears = 0;
        int inputWaits = 0;
    };
    mutable QMutex mutex;
    QWaitCondition arrived;
    // Indexed by side: 0 for the first end of pair(), 1 for the second.
    End ends[2];
};

std::pair<std::unique_ptr<MemoryLink>, std::unique_ptr<MemoryLink>> MemoryLink::pair() {
    // Shared pointer keeps the block alive until both ends are destroyed, whichever goes first.
    auto shared = std::make_shared<Shared>();
    return {std::unique_ptr<MemoryLink>(new MemoryLink(shared, 0)),
            std::unique_ptr<MemoryLink>(new MemoryLink(shared, 1))};
}

MemoryLink::MemoryLink(std::shared_ptr<Shared> shared, int side) : shared_(std::move(shared)), side_(side) {}

// Once this end is closed, the peer's writes still succeed and are logged but no longer reach this
// inbox.
MemoryLink::~MemoryLink() { close(); }

std::optional<int> MemoryLink::bytesWaiting() {
    QMutexLocker lock(&shared_->mutex);
    const auto &me = shared_->ends[side_];
    if (!me.open)
        return std::nullopt;
    return int(me.inbox.size());
}

std::optional<int> MemoryLink::outputFree() {
    QMutexLocker lock(&shared_->mutex);
    const auto &me = shared_->ends[side_];
    if (!me.open)
        return std::nullopt;
    return me.outputFree < 0 ? OutQueueSize : me.outputFree;
}

std::optional<QByteArray> MemoryLink::read(int maxBytes) {
    QMutexLocker lock(&shared_->mutex);
    auto &me = shared_->ends[side_];
    if (!me.open || me.failReads)
        return std::nullopt;
    // With 3000 bytes waiting and the default request, 2047 are taken and 953 stay; a negative
    // request takes none.
    const int n = int(std::min<qsizetype>(me.inbox.size(), std::clamp(maxBytes, 0, MaxRead)));
    QByteArray out = me.inbox.left(n);
    me.inbox.remove(0, n);
    return out;
}

void MemoryLink::waitForInput(int ms) {
    QMutexLocker lock(&shared_->mutex);
    auto &me = shared_->ends[side_];
    if (me.open && me.inbox.isEmpty()) {
        ++me.inputWaits;
        // Releases the mutex while waiting; a peer write or the deadline ends the wait, a close
        // does not.
        shared_->arrived.wait(&shared_->mutex, QDeadlineTimer(ms));
    }
}

qint64 MemoryLink::write(QByteArrayView bytes) {
    QMutexLocker lock(&shared_->mutex);
    auto &me = shared_->ends[side_];
    if (!me.open || me.failWrites)
        return -1;
    // With a limit of 4, writing 10 bytes passes 4 to the peer and returns 4.
    const qint64 n = me.writeLimit < 0 ? bytes.size() : std::min<qint64>(bytes.size(), me.writeLimit);
    const QByteArrayView taken = bytes.first(n);
    me.written.append(taken);
    auto &peer = shared_->ends[1 - side_];
    if (peer.open) {
        peer.inbox.append(taken);
        shared_->arrived.wakeAll();
    }
    return n;
}

void MemoryLink::purge() {
    QMutexLocker lock(&shared_->mutex);
    auto &me = shared_->ends[side_];
    me.inbox.clear();
    ++me.purges;
}

void MemoryLink::drainOutputPurgeInput() {
    purge();   // what this end wrote is already with its peer
}

void MemoryLink::clearErrors() {
    QMutexLocker lock(&shared_->mutex);
    ++shared_->ends[side_].errorClears;
}

void MemoryLink::close() {
    QMutexLocker lock(&shared_->mutex);
    // The inbox is kept, but bytesWaiting() and read() now report failure.
    shared_->ends[side_].open = false;
}

bool MemoryLink::isOpen() const {
    QMutexLocker lock(&shared_->mutex);
    return shared_->ends[side_].open;
}

void MemoryLink::setFailReads(bool fail) {
    QMutexLocker lock(&shared_->mutex);
    shared_->ends[side_].failReads = fail;
}

void MemoryLink::setFailWrites(bool fail) {
    QMutexLocker lock(&shared_->mutex);
    shared_->ends[side_].failWrites = fail;
}

void MemoryLink::setWriteLimit(qint64 maxBytes) {
    QMutexLocker lock(&shared_->mutex);
    shared_->ends[side_].writeLimit = maxBytes;
}

void MemoryLink::setOutputFree(int bytes) {
    QMutexLocker lock(&shared_->mutex);
    shared_->ends[side_].outputFree = bytes;
}

QByteArray MemoryLink::written() const {
    QMutexLocker lock(&shared_->mutex);
    return shared_->ends[side_].written;
}

int MemoryLink::purges() const {
    QMutexLocker lock(&shared_->mutex);
    return shared_->ends[side_].purges;
}

int MemoryLink::errorClears() const {
    QMutexLocker lock(&shared_->mutex);
    return shared_->ends[side_].errorClears;
}

int MemoryLink::inputWaits() const {
    QMutexLocker lock(&shared_->mutex);
    return shared_->ends[side_].inputWaits;
}
