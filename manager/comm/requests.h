#pragma once
// The library's transfer requests on an open port session: send a file, send the job settings
// file, receive files. Each runs on the GUI thread, checks its arguments, hands a TransferJob to
// the session's TransferHost and waits, with events flowing, until the transfer has ended. Results
// are the codes of the result message; a request never shows a message itself. What a request
// found out beyond its result is in the session's detail.
#include "common/installed.h"
#include "manager/comm/comresult.h"

class PortSession;

#include <QString>

// How a send asks the user for the file when the path names none. The manager installs its
// open-file dialog; without a chooser the choice counts as cancelled.
class SendFileChooser : public Installed<SendFileChooser> {
public:
    virtual ~SendFileChooser() = default;
    // The chosen path, starting in startFolder; empty when cancelled.
    virtual QString choose(const QString &startFolder) = 0;
};

// Sends the file at path under termName (empty: the file name in upper case) with the field width
// list fieldList (commas; empty: the companion ".fld" file's list; unused for whole files).
// A path without a file name asks for the file, starting in its folder or the default send folder;
// a path without a folder means the default send folder.
int SendTermFile(PortSession &session, const QString &path, const QString &termName, const QString &fieldList);

// As SendTermFile, for the job settings file: progress always shown, the CSV options off.
int SendBnfFile(PortSession &session, const QString &path, const QString &termName, const QString &fieldList);

// Receives into folder (empty: the default receive folder), one batch or continuously, replacing
// or appending. 4 while the session runs a transfer or has no host. receivedName gets the terminal-side name of the last file stored, empty unless
// the result is 0.
int RcvTermFiles(PortSession &session, const QString &folder, bool continuous, bool append, QString *receivedName);
