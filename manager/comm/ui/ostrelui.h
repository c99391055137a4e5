#pragma once
// The communication library's entry points for the programs' windows: start-up, opening and
// closing a port session with the user told why a port cannot be opened, and the mode dialog.
// Everything runs on the GUI thread; the checks themselves are in manager/comm/portsession.h.
#include "common/installed.h"
#include "manager/comm/commsettings.h"

#include <QByteArrayView>
#include <QPoint>
#include <QString>

#include <memory>
#include <optional>

class PortSession;
class QWidget;
class TransferHost;

// The program's communication settings: loaded by InitCom, edited by the mode dialog, copied into
// each session OpenCom opens (a session keeps its copy while it is open).
struct ComSetup {
    bool initialised = false;
    TComMode mode;
};
ComSetup &comSetup();

// Called once at program start before the main window is used. Loads the mode settings; when they
// are incomplete it says what is missing and shows the mode dialog, which cannot be left before
// they are complete. Then the library is initialised. Returns 0.
int InitCom(QWidget *parentForDialogs = nullptr);

// Loads the mode settings into comSetup(); when incomplete, shows what is missing in a
// warning box and returns false.
bool LoadComMode(QWidget *parent);

// Opens "COM1" … "COM9" (a CP932 name) at the speed as a session of the caller's, with its
// progress window as the host of its transfers; nothing after telling the user why (nothing stays
// open then; no message when the library is not initialised).
std::unique_ptr<PortSession> OpenCom(QWidget *parent, QByteArrayView portName, int speed);

// 0 closed (the session is dropped), 1 no session, 2 a transfer did not end within 10 s
// (everything stays open).
int CloseCom(std::unique_ptr<PortSession> &session);

// Shows the mode dialog modally; false without showing anything while not initialised.
bool ShowComModeForm(QWidget *parent);

// The progress window that opening creates (hidden) for a session and closing closes. Its code
// installs one; without one, no window is made and the session has no host.
class ProgressWindow : public Installed<ProgressWindow> {
public:
    virtual ~ProgressWindow() = default;
    // The window of the port portName, kept until close(); position: where the user left it last
    // time, without one it is centred on parent.
    virtual TransferHost *create(QWidget *parent, const QString &caption, const QString &portName,
                                 std::optional<QPoint> position) = 0;
    virtual void close(TransferHost *window) = 0;
};
