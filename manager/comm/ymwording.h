#pragma once
// The words for what a transfer reports: the caption a progress window or the console shows for
// a DspFName or DspRxFName report, and the texts of the failures a transfer ends with.
#include "manager/comm/ymtransfer.h"

#include <QString>

QString captionOf(const YmReport &report);

// What the progress bar says while the PC waits for the terminal: a send waits at most the
// first-answer time (the seconds left are shown), a receive for as long as the user lets it.
QString waitingText(bool sending, qint64 waitedMs);

// What the progress bar says while a file arrives: its name and the bytes so far.
QString receivingText(const QString &termName, qint64 bytes);

// A receive could not keep the data in its temporary file; why: what the file system said.
QString tempFileFailureText(const QString &tempName, const QString &why);
// The file being sent became shorter or unreadable on the way.
QString sendFileFailureText(const QString &path);
