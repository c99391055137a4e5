#pragma once
// PortSession: one open port and everything a transfer on it needs, owned by whoever opened it.
// It holds the link, the private temporary folder with "ostrx1.tmp" and "ostrx2.tmp", the log
// file's name, the mode settings it was opened with and the state of the transfer that runs on
// it; its destructor closes the port and removes the folder. Several sessions on several ports
// may live in one process: nothing here is shared between them.
//
// The port is opened and closed on the GUI thread; between the two only the transfer worker uses
// the link. The flags the two threads share are atomic.
#include "manager/comm/commsettings.h"
#include "manager/comm/comresult.h"
#include "manager/comm/link/seriallink.h"
#include "manager/comm/ostrell.h"

#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class Clock;
class TransferHost;

class PortSession {
public:
    struct Opened {
        std::unique_ptr<PortSession> session;   // nullptr when the port could not be opened
        QString error;   // what to tell the user then; empty when nothing is to be said
    };

    // Steps of OpenCom: check the name and speed; open and configure the device (a refusal's
    // message gets a line saying which device and why, when the platform could tell); sweep
    // temporary folders left behind and create both temporary files empty in a new one; work out
    // and touch the log file. clock: time as the session sees it (the system's when null).
    static Opened open(const TComMode &mode, QByteArrayView portName, qint32 speed,
                       const ostrel::OpenEnvironment &env, Clock *clock = nullptr);

    ~PortSession();   // closes the port and removes the temporary folder
    PortSession(const PortSession &) = delete;
    PortSession &operator=(const PortSession &) = delete;

    // Steps of CloseCom before the session is dropped: while a transfer runs (at most 10 s), ask
    // it to end and wait for it, calling pumpEvents and sleeping 50 ms between checks. 2 when it
    // is still running (the session must stay then), otherwise 0.
    int finish(const std::function<void()> &pumpEvents);

    SerialLink &link() const { return *link_; }
    const QString &portName() const { return portName_; }   // "COM3"
    const TComMode &mode() const { return mode_; }
    TComMode &mode() { return mode_; }
    const QString &tmp1File() const { return temp_.tmp1; }   // received records before they are placed
    const QString &tmp2File() const { return temp_.tmp2; }   // received whole files
    const QString &logFile() const { return logFile_; }      // the transfer log of this port and today
    Clock &time() const;

    // Where this session's transfers run and show their progress; requests refuse without one.
    TransferHost *host() const { return host_; }
    void setHost(TransferHost *host) { host_ = host; }

    // The transfer on this session. A request marks it busy and waits; the host clears busy when
    // the worker has ended and its results are stored here.
    std::atomic<bool> busy{false};
    // Set by finish() (and the command line's interrupt) to end a running transfer: the worker
    // answers at its next step (result 1, CAN, 100 ms, CAN unless idle, a log line). Cleared when
    // a transfer starts.
    std::atomic<bool> endRequested{false};
    // Result and received name of the last transfer; written before busy drops.
    std::atomic<int> result{0};
    QString receivedName;
    ResultDetail detail;          // of the last request; cleared when a request starts
    QString fieldList;            // width list of the current send request, with commas

private:
    PortSession(std::unique_ptr<SerialLink> link, QString portName, const TComMode &mode, ostrel::TempFiles temp,
                QString logFile, Clock *clock);

    std::unique_ptr<SerialLink> link_;
    QString portName_;
    TComMode mode_;
    ostrel::TempFiles temp_;
    QString logFile_;
    Clock *clock_;
    TransferHost *host_ = nullptr;
};
