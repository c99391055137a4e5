#pragma once
// The message that reports the result of every transfer command.
#include "manager/comm/comresult.h"

class QWidget;

// Shows the result: an information box for 0, nothing for 1 and 2, an error box otherwise, with
// the request's detail below the text (the files a receive stored and where, the width list a
// send looked for, what to check after a time-out). A receive ended by the user (1) that stored
// files lists them too. peerAborted: the terminal ended the transfer (result 2 that the user did
// not ask for) — said in an error box, since the data did not arrive.
// The text of that box; empty when nothing is shown.
QString comResultMessage(int kind, int result, bool peerAborted, const ResultDetail &detail);

void DspComError(QWidget *parent, int kind, int result, bool peerAborted = false, const ResultDetail &detail = {});
