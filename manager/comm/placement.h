#pragma once
// Placing a completely received file into the receive folder. The old file of the same name is
// never deleted first: the new content (or the old content followed by the new) is written to a
// temporary file in the receive folder and renamed over the target only when complete. The
// received temporaries may lie on another volume, so their bytes are copied, never renamed.
#include "manager/comm/ymodem.h"

#include <QDate>
#include <QString>
#include <QStringView>

struct PlacementRequest {
    QString rxFolder;        // the receive folder (with or without a separator at its end)
    QString termName;        // terminal-side name as announced, upper case
    TFileType fileType = TFileType::DATA;
    QString sourceFile;      // record files: temporary file 1; whole files: temporary file 2
    qint64 size = 0;         // whole files: the size block 0 announced
    bool append = false;     // record files: append to an existing file instead of replacing it
    QDate today;             // for "YYMMDD" in record file names
};

struct PlacementResult {
    int result = comresult::Ok;   // 0, or 12 (comresult::FileAccess)
    QString placedName;          // the name stored (after "YYMMDD" was replaced); empty for FLD
    QString error;               // what went wrong, for the transfer's message; empty on success
};

// Every "YYMMDD" in the name replaced by the date as "yymmdd".
QString replaceDatePattern(QStringView termName, QDate today);

// Record files: the replaced name, replaced or appended (CR LF first when the old file does not
// end in one). Whole files: exactly `size` bytes of the source (fewer is a failure). Field
// definition files are not stored. A name that is not a plain file name is a failure; on any
// failure the old file stays as it was and no partial file is left behind.
PlacementResult placeReceivedFile(const PlacementRequest &request);
