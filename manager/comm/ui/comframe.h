#pragma once
// The frame of every transfer command: the calling window disabled, the port opened, the request
// run, its result shown, the port closed and the window enabled again.
#include <QString>

#include <functional>

class PortSession;
class QWidget;

// request: runs on the open port session and returns a result code (it may ask the user for a
// file first; cancelling gives 1). kind: the operation kind of the result message.
// FailuresOnly: the caller looks at what arrived and reports a success itself.
enum class ResultShown { Always, FailuresOnly };
void runTransferCommand(QWidget *window, const QString &port, int speed, int kind,
                        const std::function<int(PortSession &session)> &request, ResultShown shown = ResultShown::Always);

// True while a command runs: windows ignore close requests then (a disabled window still
// receives one from the window manager).
bool transferCommandRunning();
