#pragma once
// Moves bytes between the two ends through one wire each way, waking when the next byte is due.
#include "tools/linesim/endpoint.h"
#include "tools/linesim/wire.h"

#include <csignal>

namespace linesim {

class Relay {
public:
    Relay(Endpoint &a, Endpoint &b, int bitsPerSecond, const LineFaults &faults);
    // Runs until stop is set or, when an end is a command, every command has ended. Returns the
    // first non-zero exit status of the commands (a, then b), else 0.
    int run(const volatile std::sig_atomic_t &stop);
    const Wire &aToB() const { return aToB_; }
    const Wire &bToA() const { return bToA_; }

private:
    Endpoint &a_;
    Endpoint &b_;
    Wire aToB_;
    Wire bToA_;
};

} // namespace linesim
