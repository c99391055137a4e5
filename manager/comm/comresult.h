#pragma once
// What a transfer's result code means to the user, and the caption of each kind of command.
#include "manager/records/resultcodes.h"

#include <QString>
#include <QStringList>

// What a request found out beyond its result code, for the lines under the result text.
struct ResultDetail {
    QString fldFile;           // send: the companion width list that is missing or unreadable
    bool fldExists = false;
    bool fldNotRegular = false;   // a pipe, device or folder under the companion's name
    QString rxFolder;          // receive: where files are stored
    QStringList storedFiles;   // receive: the names they were stored under, in order
    QStringList sentFiles;     // send: the terminal-side names of what arrived there
};

// Operation kinds: 0 program, 1 job settings send, 2 job settings receive, 3 master file,
// 5 data send, anything else data receive.
QString comOperationCaption(int kind);
// The text for a result; empty for results that show nothing (1 and 2).
QString comResultText(int result);
// The lines that follow the result text: which files arrived and where, what a send delivered,
// which width list a send looked for, what to check when the terminal did not answer. Empty when there is nothing to add.
QString comResultDetail(int kind, int result, const ResultDetail &detail);
