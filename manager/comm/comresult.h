#pragma once
// What a transfer's result code means to the user, and the caption of each kind of command.
#include <QString>
#include <QStringList>

// Result codes of a transfer: the request layer's checks and the worker's outcome.
namespace comresult {
constexpr int Ok = 0;
constexpr int Cancelled = 1;      // a file choice cancelled, handle -1, or the port closed while idle
constexpr int Stopped = 2;        // the stop button, or the terminal cancelled
constexpr int BadHandle = 3;
constexpr int NotReady = 4;       // library not initialised, or a transfer is already running
constexpr int FolderMissing = 5;
constexpr int FileMissing = 6;
constexpr int BadWidths = 7;
constexpr int BadTermName = 8;
constexpr int EmptyFile = 9;
constexpr int FileAccess = 12;
constexpr int Timeout = 13;
constexpr int RetryError = 14;
constexpr int BadFld = 15;
constexpr int DataError = 16;
constexpr int ReadError = 17;
constexpr int WriteError = 18;
} // namespace comresult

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
