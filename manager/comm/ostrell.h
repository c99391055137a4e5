#pragma once
// Opening and closing the one port of the library, without any window: the checks, the line
// settings, the temporary files and the log file. The message for the user comes back as a value;
// manager/comm/ui/ostrelui.h shows it and adds the progress window.
#include "manager/comm/link/seriallink.h"

#include <QByteArrayView>
#include <QDate>
#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ComState;

namespace ostrel {

// Caption of every message of opening and starting the library.
QString caption();

// "COM1" … "COM9" from a narrow port name: 4 or 5 bytes whose bytes from the 4th on are a number
// from 1 to 9, any case ("com2", "COM01" -> "COM2", "COM1"); nothing for anything else.
std::optional<int> portNumber(QByteArrayView portName);

// The two temporary files, "ostrx1.tmp" and "ostrx2.tmp", in a folder of their own made new in
// the user's temporary folder ("Pelcor-" and random characters, readable by the user only), so
// nobody else can plant a link under their names and two transfers never share them. The lock
// inside tells a folder in use from one left by a run that was killed; those are swept by
// sweepTempFolders. Everything is empty when the folder cannot be made.
struct TempFiles {
    QString folder;
    QString tmp1;
    QString tmp2;
    std::unique_ptr<QLockFile> lock;   // held while the folder is in use
};
TempFiles makeTempFiles(const QString &tempFolder);
// Removes the folders of makeTempFiles in tempFolder that no running process holds.
void sweepTempFolders(const QString &tempFolder);
// Removes a folder of makeTempFiles with what it holds, and lets its lock go.
void removeTempFiles(TempFiles &files);

struct OpenOutcome {
    int handle = -1;
    QString error;   // what to tell the user when handle is -1; empty when nothing is to be said
};

struct OpenEnvironment {
    SerialLinkOpener &opener;
    QString tempFolder;     // the user's temporary folder
    QDate today;
    // The device "COMn" stands for.
    std::function<QString(int portNumber)> devicePath;
    // How messages name the port when the user knows it by another name than "COMn" (a device
    // given by its path); empty: "COMn".
    QString shownName = {};
};

// Steps of OpenCom: refuse when not initialised; hand back an open port's handle; check the
// name and speed; open and configure the device (a refusal's message gets a line saying which
// device and why, when the platform could tell); sweep temporary folders left behind and create
// both temporary files empty in a new one; work out and touch the log file. On success the port,
// its name, the handle and the paths are in the state.
OpenOutcome openPort(ComState &state, QByteArrayView portName, qint32 speed, const OpenEnvironment &env);

// Steps of CloseCom: 3 when not initialised or the handle is not the open one, 1 for -1;
// while a transfer runs (at most 10 s), ask it to end and wait for it, calling pumpEvents and
// sleeping 50 ms between checks; 2 when it is still running; otherwise close the port and 0.
// closeWindow is called just before the port is closed.
int closePort(ComState &state, int handle, const std::function<void()> &pumpEvents,
              const std::function<void()> &closeWindow);

} // namespace ostrel
