#include "tools/linesim/relay.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <poll.h>

namespace linesim {

namespace {

// A driver's output queue: the relay stops reading a writer that is this far ahead of the line,
// so the writer's own queue fills as it would before a real UART.
constexpr std::size_t QueueBytes = 4096;
// Bytes due within this much of each other go out in one write; keeps wake-ups near 5000 a second.
constexpr std::int64_t QuantumNs = 200'000;
// How long a device end keeps its line after the last bytes of an ended command reached it.
constexpr std::int64_t LingerNs = 200'000'000;
constexpr std::int64_t GiveUpNs = 5'000'000'000;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

Relay::Relay(Endpoint &a, Endpoint &b, int bitsPerSecond, const LineFaults &faults)
    : a_(a), b_(b), aToB_(bitsPerSecond, faults, 1), bToA_(bitsPerSecond, faults, 2) {}

int Relay::run(const volatile std::sig_atomic_t &stop) {
    const bool commands = a_.isCommand() || b_.isCommand();
    // A real line stays when the program at one end ends: its last bytes (the answer to the end of
    // a batch) still reach a device end, which is given time to read them before its
    // pseudo-terminal goes. Between two commands there is nobody to wait for.
    const std::int64_t linger = a_.isCommand() && b_.isCommand() ? 0 : LingerNs;
    // Everything on its way to an end has gone out to it.
    const auto drainedTowards = [](const Endpoint &end, const Wire &wire) { return !wire.queued() && !end.hasPending(); };
    bool aEnded = false, bEnded = false;    // a command's output reached its end
    std::optional<std::int64_t> goneAt, drainedAt;   // every command ended / its last bytes out
    while (!stop) {
        const bool aGone = a_.isCommand() && aEnded && a_.exited();
        const bool bGone = b_.isCommand() && bEnded && b_.exited();
        if (commands && (aGone || !a_.isCommand()) && (bGone || !b_.isCommand())) {
            const std::int64_t now = nowNs();
            if (!goneAt)
                goneAt = now;
            if (!drainedAt && (a_.isCommand() || drainedTowards(a_, bToA_)) && (b_.isCommand() || drainedTowards(b_, aToB_)))
                drainedAt = now;
            // A device end that reads nothing more does not hold the relay for ever.
            if ((drainedAt && now - *drainedAt >= linger) || now - *goneAt >= GiveUpNs)
                break;
        }
        // A command that has ended hangs up: once its last bytes are through, the far end sees
        // the end of its input.
        if (aGone && drainedTowards(b_, aToB_))
            b_.closeInput();
        if (bGone && drainedTowards(a_, bToA_))
            a_.closeInput();
        const std::int64_t now = nowNs();
        if (QByteArray out = aToB_.take(now); !out.isEmpty())
            b_.write(out);
        if (QByteArray out = bToA_.take(now); !out.isEmpty())
            a_.write(out);

        pollfd fds[4];
        nfds_t n = 0;
        struct Source {
            Endpoint *end;
            Wire *wire;
            bool *ended;
        } sources[2];
        int sourceCount = 0;
        for (Source s : {Source{&a_, &aToB_, &aEnded}, Source{&b_, &bToA_, &bEnded}}) {
            if (*s.ended || s.wire->queued() >= QueueBytes)
                continue;
            fds[n++] = {s.end->readFd(), POLLIN, 0};
            sources[sourceCount++] = s;
        }
        for (Endpoint *e : {&a_, &b_})
            if (e->hasPending() && e->writeFd() >= 0)
                fds[n++] = {e->writeFd(), POLLOUT, 0};

        std::int64_t waitNs = 50'000'000;   // also how soon an ended command is noticed
        for (const Wire *w : {&aToB_, &bToA_})
            if (const auto due = w->nextDue())
                waitNs = std::min(waitNs, std::max(*due - now, QuantumNs));
        const timespec timeout{time_t(waitNs / 1'000'000'000), long(waitNs % 1'000'000'000)};
        if (ppoll(fds, n, &timeout, nullptr) <= 0)
            continue;

        const std::int64_t readAt = nowNs();
        for (int i = 0; i < sourceCount; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            if (const std::optional<QByteArray> bytes = sources[i].end->read(int(QueueBytes)))
                sources[i].wire->push(*bytes, readAt);
            else
                *sources[i].ended = true;
        }
        // The line went away in one direction: the cable is gone both ways.
        if (aToB_.isCut() != bToA_.isCut()) {
            aToB_.cut();
            bToA_.cut();
        }
        a_.flush();
        b_.flush();
    }
    for (Endpoint *e : {&a_, &b_})
        if (const auto status = e->exited(); status && *status != 0)
            return *status;
    return 0;
}

} // namespace linesim
