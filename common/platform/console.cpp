/*
 * Keeps two sig_atomic_t globals shared with the signal handlers. catchInterrupt resets the flag
 * and installs the handlers. onInterrupt sets the flag, restores the default action and, outside
 * Windows, starts an alarm whose handler exits with the stored code. StandardOutput writes
 * straight to the stdout descriptor in a loop and remembers the first error, so later writes fail
 * too.
 */
#include "common/platform/console.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// How long a noted interrupt may take to end the program in order.
constexpr unsigned InterruptGraceSeconds = 5;

volatile std::sig_atomic_t interrupted = 0;
volatile std::sig_atomic_t lateExitCode = 1;

extern "C" void onInterrupt(int sig) {
    interrupted = 1;
    std::signal(sig, SIG_DFL);
#ifndef _WIN32
    alarm(InterruptGraceSeconds);
#endif
}

#ifndef _WIN32
extern "C" void onGraceOver(int) {
    // _Exit skips atexit handlers and stream flushing, which is why it may be called from inside a
    // signal handler.
    std::_Exit(lateExitCode);
}
#endif

} // namespace

namespace platform {

bool stderrIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

void setStdoutBinary() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

StandardOutput::StandardOutput() {
    setStdoutBinary();
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 StandardOutput::writeData(const char *data, qint64 len) {
    if (!failure_.isEmpty())
        return -1;
    qint64 done = 0;
    while (done < len) {
#ifdef _WIN32
        // Each Windows write is capped at 1 GiB because _write takes an unsigned count; the loop
        // sends the rest.
        const int n = _write(_fileno(stdout), data + done, unsigned(std::min<qint64>(len - done, 1 << 30)));
#else
        const ssize_t n = ::write(fileno(stdout), data + done, size_t(len - done));
#endif
        // A write cut short by a signal before any byte went out is retried; this can happen now
        // that SIGINT and SIGTERM have handlers.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failure_ = n < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("nothing was written");
            setErrorString(failure_);
            return -1;
        }
        done += n;
    }
    return done;
}

void catchInterrupt(int lateExit) {
    interrupted = 0;
    lateExitCode = lateExit;
#ifndef _WIN32
    std::signal(SIGALRM, onGraceOver);
#endif
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
}

bool interruptRequested() {
    return interrupted != 0;
}

} // namespace platform
