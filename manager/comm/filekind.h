#pragma once
// How a file travels, decided by the extension of its terminal-side name: the kind table.
#include "manager/comm/ymodem.h"

#include <QString>
#include <QStringView>

// Whole files are copied byte for byte; record files travel as a field definition file followed
// by fixed-length records; a field definition file only ever arrives, as the layout of the next
// record file.
enum class TransferForm : quint8 { WholeFile, RecordFile, FieldDefinition };

struct TFileKind {
    const char16_t *ext;      // upper case with its dot; nullptr for "any other extension"
    TFileType type;           // the kind when sent (and received, unless CSV receiving applies)
    TransferForm form;
    bool needsWidths;         // a field width list is required to send it (a ".FLD" goes as data)
    const char16_t *sendSuffix;   // caption while sending: name + suffix
    const char16_t *rcvSuffix;    // caption while receiving: name + suffix
};

namespace filekind {

// The row for an extension (any case, with its dot); the "any other" row when none matches.
const TFileKind &kindOf(QStringView ext);

// The kind a file of that name is sent as (".FLD" is never sent on its own; it counts as data).
TFileType sendType(QStringView termName);

// The kind a received file of that name is stored as: whole-file kinds as they are, ".FLD" as
// FLD, ".CSV" as CSV, any other as CSV when csvRcvDat is on (never a ".BNF"), else DATA.
TFileType receiveType(QStringView termName, bool csvRcvDat);

bool isWholeFile(TFileType type);

// Label texts of the progress window ("DATA.TXT ﾃﾞｰﾀ送信", "業務設定 送信", "業務設定受信", …).
QString sendCaption(QStringView termName);
QString receiveCaption(QStringView termName);

} // namespace filekind
