#pragma once
// The communication library's state: one per process, alive for the whole run.
// The port is opened and closed on the GUI thread; between the two only the transfer worker
// uses it. The flags the two threads share are atomic.
#include "manager/comm/commsettings.h"
#include "manager/comm/comresult.h"
#include "manager/comm/link/seriallink.h"
#include "manager/comm/ostrell.h"

#include <QString>

#include <atomic>
#include <memory>

class Clock;

class ComState {
public:
    static ComState &instance();

    bool initialised = false;
    int handle = -1;              // the token OpenCom handed out; -1 when no port is open
    QString portName;             // "COM3" while open, empty otherwise
    std::unique_ptr<SerialLink> link;   // the open port

    // Set by whoever starts a transfer, cleared when its progress window has closed.
    std::atomic<bool> busy{false};
    // Set by CloseCom to end a running transfer: the worker answers at its next step (it sets its
    // result to 1, sends CAN, 100 ms, CAN unless idle, logs). Cleared when a transfer starts.
    std::atomic<bool> endRequested{false};
    // Result and received name of the last transfer; written by the worker before busy drops.
    std::atomic<int> result{0};
    QString receivedName;
    ResultDetail detail;          // of the last request; cleared when a request starts
    QString fieldList;            // width list of the current send request, with commas

    TComMode mode;

    // Fixed at each open; both temporary files exist (empty) while the port is open.
    QString tmp1File;             // "ostrx1.tmp": received records before they are placed
    QString tmp2File;             // "ostrx2.tmp": received whole files
    QString logFile;              // the transfer log of the open port and today
    ostrel::TempFiles tempFiles;  // their private folder, removed when the port closes

    // Time as the library sees it; tests put a FakeClock here.
    Clock *clock = nullptr;
    Clock &time() const;

    // Back to "not initialised, no port" (tests only; the program never goes back).
    void reset();
};
