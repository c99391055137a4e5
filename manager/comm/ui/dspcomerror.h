#pragma once
// The message that reports the result of every transfer command.
#include <QString>

class QWidget;

// Operation kinds: 0 program, 1 job settings send, 2 job settings receive, 3 master file,
// 5 data send, anything else data receive.
QString comOperationCaption(int kind);
// The text for a result; empty for results that show nothing (1 and 2).
QString comResultText(int result);

// Shows the result: an information box for 0, nothing for 1 and 2, an error box otherwise.
// peerAborted: the terminal ended the transfer (result 2 that the user did not ask for) —
// said in an error box, since the data did not arrive.
void DspComError(QWidget *parent, int kind, int result, bool peerAborted = false);
