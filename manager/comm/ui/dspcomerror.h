#pragma once
// The message that reports the result of every transfer command.
#include "manager/comm/comresult.h"

class QWidget;

// Shows the result: an information box for 0, nothing for 1 and 2, an error box otherwise.
// peerAborted: the terminal ended the transfer (result 2 that the user did not ask for) —
// said in an error box, since the data did not arrive.
void DspComError(QWidget *parent, int kind, int result, bool peerAborted = false);
