#pragma once
// The terminal's screen as text: the title, the eleven text lines and the key line, each 20
// half-width columns, for transcripts and tests.
#include "common/terminal/termscreen.h"
#include "manager/model/datatype.h"

#include <QStringList>

namespace rehearsal {

QStringList screenLines(const TTermScreen &screen);

// The terminal's message line, on its last text line: a refusal white on red, other texts
// (a master's display string) black on yellow; an empty text shows none.
enum class MessageKind { Refusal, Display };
TTermLabel messageLine(const QString &text, MessageKind kind);

// A record as its fields, in the job's layout, each between bars: "|2026/12/13|0001|  12|".
// Bytes past the layout's fields follow as one more field.
QString recordText(const TTermFileFld &layout, QByteArrayView record);

} // namespace rehearsal
