#pragma once
// The words for what a transfer reports: the caption a progress window or the console shows for
// a DspFName or DspRxFName report.
#include "manager/comm/ymtransfer.h"

#include <QString>

QString captionOf(const YmReport &report);
