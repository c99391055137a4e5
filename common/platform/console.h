#pragma once
// The console of a command-line program: whether standard error is a terminal, and Ctrl-C
// (or a termination request) turned into a flag that the program polls.

namespace platform {

bool stderrIsTerminal();

// Standard output takes bytes as they are (no line-end translation on Windows).
void setStdoutBinary();

// From now on SIGINT and SIGTERM only set the flag (a second one ends the program as usual).
void catchInterrupt();
bool interruptRequested();

} // namespace platform
