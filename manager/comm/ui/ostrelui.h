#pragma once
// The communication library's entry points for the programs' windows: start-up, opening and
// closing the port with the user told why a port cannot be opened, and the mode dialog.
// Everything runs on the GUI thread; the checks themselves are in manager/comm/ostrell.h.
#include "common/installed.h"

#include <QByteArrayView>
#include <QPoint>
#include <QString>

#include <optional>

class QWidget;

// Called once at program start before the main window is used. Loads the mode settings; when they
// are incomplete it says what is missing and shows the mode dialog, which cannot be left before
// they are complete. Then the library is initialised with no port open. Returns 0.
int InitCom(QWidget *parentForDialogs = nullptr);

// Loads the mode settings into the library state; when incomplete, shows what is missing in a
// warning box and returns false.
bool LoadComMode(QWidget *parent);

// Opens "COM1" … "COM9" (a CP932 name) at the speed; returns the handle, or -1 after telling
// the user why (nothing stays open then; no message when the library is not initialised).
// While a port is open its handle is returned whatever is asked.
int OpenCom(QWidget *parent, QByteArrayView portName, int speed);

// 0 closed, 1 handle -1, 2 a transfer did not end within 10 s (everything stays open),
// 3 not initialised or not the open handle.
int CloseCom(int handle);

// Shows the mode dialog modally; false without showing anything while not initialised.
bool ShowComModeForm(QWidget *parent);

// The progress window that opening creates (hidden) and closing closes. Its code installs one;
// it reads the temporary files and the log file from ComState. Without one, no window is made.
class ProgressWindow : public Installed<ProgressWindow> {
public:
    virtual ~ProgressWindow() = default;
    // position: where the user left it last time; without one it is centred on parent.
    virtual void create(QWidget *parent, const QString &caption, std::optional<QPoint> position) = 0;
    virtual void close() = 0;
};
