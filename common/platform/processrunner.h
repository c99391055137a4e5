#pragma once
// Another program run to its end while the caller's events keep flowing.
#include <QString>

namespace platform {

// Starts the program with an empty command line and waits, with no time limit, until its process
// has ended; the wait goes by the process state, never by an exit code. Its standard input is
// empty and what it prints is thrown away, so it never stalls on a full pipe. False when the
// program could not be started.
bool runToEnd(const QString &program);

} // namespace platform
