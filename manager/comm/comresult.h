#pragma once
// What a transfer's result code means to the user, and the caption of each kind of command.
#include <QString>

// Operation kinds: 0 program, 1 job settings send, 2 job settings receive, 3 master file,
// 5 data send, anything else data receive.
QString comOperationCaption(int kind);
// The text for a result; empty for results that show nothing (1 and 2).
QString comResultText(int result);
