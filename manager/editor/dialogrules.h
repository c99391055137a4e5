#pragma once
// The value rules of the job dialogs that the dialogs' windows apply, without widgets.
#include "manager/model/datatype.h"

#include <QChar>
#include <QList>
#include <QString>
#include <optional>

namespace dialogrules {

// The add-job dialog's file name of modes 2, 4, 5: at most 12 single-byte characters, not the
// job runner "ZELPK130.PD4" and not a program, field definition, job settings or temporary file.
// The accepted name upper-cased, or nothing.
std::optional<QString> transferFileName(const QString &proposed);
// The add-job dialog's save file name: as above, without the job runner rule, and also refusing
// ".PD4" and ".FN3".
std::optional<QString> saveFileName(const QString &proposed);
// A program name the add-in settings can be run for: at least 5 bytes and containing ".PD4".
bool programNameUsable(const QString &name);

// One column of the send-data layout: field name, width in bytes, column width in pixels.
struct SendDataColumn {
    QString name;
    int bytes = 0;
    int pixels = 0;
    friend bool operator==(const SendDataColumn &, const SendDataColumn &) = default;
};
// The columns of the job's data record in record order; the job's TermFileFld must be computed.
QList<SendDataColumn> sendDataColumns(const TGyData &job);
int recordLength(const QList<SendDataColumn> &columns);
constexpr int kMaxSendFields = 254;       // more fields show in red
constexpr int kMaxRecordLength = 65535;   // a longer record shows in red

// A key typed into the Bluetooth partner address: a hexadecimal digit, letters upper-cased;
// the null character for any other key.
QChar btAdrKey(QChar key);

} // namespace dialogrules
