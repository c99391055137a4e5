#pragma once
// Placing a completely received file into the receive folder. The old file of the same name is
// never deleted first: the new content (or the old content followed by the new) is written to a
// new file in the receive folder, every write checked, and renamed over the target's entry only
// when complete and on the disk. A link under the target's name is replaced, never written
// through. The received temporaries may lie on another volume, so their bytes are copied.
// While a file is placed, its name is locked in the receive folder: another receive of the same
// name (this program or another) waits until the rename, so an append never loses records.
#include "manager/records/filetype.h"
#include "manager/records/resultcodes.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <functional>

struct PlacementRequest {
    QString rxFolder;        // the receive folder (with or without a separator at its end)
    QString termName;        // terminal-side name as announced, upper case
    TFileType fileType = TFileType::DATA;
    QString sourceFile;      // record files: temporary file 1; whole files: temporary file 2
    qint64 size = 0;         // whole files: the size block 0 announced
    bool append = false;     // record files: append to an existing file instead of replacing it
    QDate today;             // for "YYMMDD" in record file names
    // Called while another receive holds the name, once per try; it waits a little and answers
    // whether to go on waiting. Without it, a held name fails at once.
    std::function<bool(const QString &placedName)> waitForName;
};

struct PlacementResult {
    int result = comresult::Ok;   // 0, 12 (comresult::FileAccess), or 2 (comresult::Stopped: the wait was given up)
    QString placedName;          // the name stored (after "YYMMDD" was replaced); empty for FLD
    QString error;               // what went wrong, for the user; empty on success
};

namespace platform { struct FileError; }

// Why a file could not be written or read, as the user is told (one sentence).
QString describeFileError(const platform::FileError &error);

// Every "YYMMDD" in the name replaced by the date as "yymmdd".
QString replaceDatePattern(QStringView termName, QDate today);

// The name a received file is stored under ("YYMMDD" replaced in record file names), with
// whether it is a plain file name that stays in the receive folder.
struct PlacedName {
    QString name;
    bool safe = false;
};
PlacedName placedName(const PlacementRequest &request);

// Record files: the replaced name, replaced or appended (CR LF first when the old file does not
// end in one). Whole files: exactly `size` bytes of the source (fewer is a failure). Field
// definition files are not stored. A name that is not a plain file name is a failure; on any
// failure the old file stays as it was and no partial file is left behind.
PlacementResult placeReceivedFile(const PlacementRequest &request);
