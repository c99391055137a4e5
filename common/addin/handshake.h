#pragma once
// The settings program's side of the handshake: loading the job's parameter strings from the
// key and saving them back so that the manager can never take a half-written set.
#include "common/addin/addinprogram.h"
#include "common/addin/handshakekey.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A message for the user, shown with a warning icon in the order given.
struct HandshakeNotice {
    QString title;
    QString text;
    bool operator==(const HandshakeNotice &) const = default;
};

struct LoadedPara {
    enum class Outcome {
        Loaded,     // caption set; fill the pages from para (none for a new job)
        Defaults,   // the lenient program: open with the defaults
        Refused,    // end the program; nothing was written
    };
    Outcome outcome = Outcome::Refused;
    QString caption;
    QString jobName;            // empty without one
    int setCount = -1;
    QList<QByteArray> para;     // CP932 bytes, Para0 first
    QList<HandshakeNotice> notices;
};

// Reads the key as the program's descriptor says. Never writes.
LoadedPara LoadPara(const AddinProgram &program, const HandshakeKeyOpener &open);

// Writes Result 0, SetCount and the strings (Para0 upward), reads them back from a fresh opening
// of the key, and only when all of it matches writes Result 1 and reads that back. Para0 must be
// 468 bytes ending with the program's data identifier, and every string valid CP932.
// False when anything failed. Result is then 0, unless only its own read-back failed after the
// verified set and Result 1 had been written.
bool SavePara(const AddinProgram &program, const HandshakeKeyOpener &open, int setCount,
              const QList<QByteArray> &para);

// Para0 as written: the fields padded or cut to 465 bytes, then the data identifier.
QByteArray finishPara0(const AddinProgram &program, QByteArrayView fields);

namespace handshake {
inline constexpr int kPara0Length = 468;
inline constexpr int kJobNameBytes = 15;   // a job name's slot in the job settings file
inline constexpr int kTermType = 1300;
QString errorTitle();       // "設定エラー"
QString saveFailed();       // "設定データの一時保存ができません"
QString paraName(int index);
// Why a job name cannot be taken (longer than its slot); nothing when it can.
std::optional<QString> jobNameProblem(const QString &name);
} // namespace handshake
