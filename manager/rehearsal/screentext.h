#pragma once
// The terminal's screen as text: the title, the eleven text lines and the key line, each 20
// half-width columns, for transcripts and tests.
#include "common/terminal/termscreen.h"

#include <QStringList>

namespace rehearsal {

QStringList screenLines(const TTermScreen &screen);

} // namespace rehearsal
