#pragma once
// The words for what a transfer reports: the caption a progress window or the console shows for
// a DspFName or DspRxFName report.
#include "manager/comm/ymtransfer.h"

#include <QString>

QString captionOf(const YmReport &report);

// What the progress bar says while the PC waits for the terminal: a send waits at most the
// first-answer time (the seconds left are shown), a receive for as long as the user lets it.
QString waitingText(bool sending, qint64 waitedMs);
