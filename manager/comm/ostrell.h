#pragma once
// What opening a port needs besides the port itself: the port names, the private temporary files
// and where opening finds the device. PortSession::open uses them; manager/comm/ui/ostrelui.h
// shows its messages and adds the progress window.
#include "manager/comm/link/seriallink.h"

#include <QByteArrayView>
#include <QDate>
#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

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

} // namespace ostrel
