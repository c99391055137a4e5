/*
 * Holds the one process-wide state, created on first use, and its reset back to start values.
 */
#include "manager/comm/comstate.h"

#include "common/clock.h"

ComState &ComState::instance() {
    static ComState state;
    return state;
}

// Without an injected clock the system clock is used.
Clock &ComState::time() const { return clock ? *clock : Clock::system(); }

void ComState::reset() {
    if (link)
        link->close();
    link.reset();
    initialised = false;
    handle = -1;
    portName.clear();
    busy = false;
    endRequested = false;
    result = 0;
    receivedName.clear();
    detail = ResultDetail();
    fieldList.clear();
    mode = TComMode();
    tmp1File.clear();
    tmp2File.clear();
    // Removes the private temporary folder besides clearing the file names.
    ostrel::removeTempFiles(tempFiles);
    logFile.clear();
    clock = nullptr;
}
