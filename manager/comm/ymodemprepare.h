#pragma once
// Send preparation: checks the file and its layout, works out sizes, block and record counts, and
// builds the block 0 frames and the field definition text of one send.
#include "manager/comm/ymsender.h"

#include <QString>

struct TxRequest {
    QString TxFName;     // PC path of the file to send
    QString TermFName;   // terminal-side name, upper case
    QString FieldsDat;   // field width list, with commas or spaces; unused for whole files
    bool DblQuotFlg = false;   // CSV values may be enclosed in double quotes
    QString tempFolder;        // where a CSV source is converted; empty: the system's
};

struct TxPrepared {
    int result = 0;      // 0, or 6, 7, 8, 9, 12
    YmSendJob job;       // complete when result is 0
    qint64 GaugeMaxValue = 0;
};

// Reports DspFName (the name, then the kind's caption) and, when ready, DspGaugeMax.
// A CSV source is converted here, once, into a temporary fixed-length file: its size and record
// count are what block 0 and the field definition announce, and its bytes are what is sent.
TxPrepared TxPrepare(const TxRequest &request, YmSink &sink);
