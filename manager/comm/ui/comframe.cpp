#include "manager/comm/ui/comframe.h"

#include "common/ui/messages.h"
#include "manager/comm/comstate.h"
#include "manager/comm/ui/commain.h"
#include "manager/comm/ui/dspcomerror.h"
#include "manager/comm/ui/ostrelui.h"

#include <QWidget>

namespace {
bool running = false;
}

bool transferCommandRunning() {
    return running;
}

void runTransferCommand(QWidget *window, const QString &port, int speed, int kind,
                        const std::function<int(int handle)> &request, ResultShown shown) {
    running = true;
    if (window)
        window->setEnabled(false);
    const int handle = OpenCom(window, port.toLatin1(), speed);
    if (handle == -1) {
        Messages::current()->show(window, QStringLiteral("通信ポート") + port, port + QStringLiteral("をオープンできません"),
                                  MsgIcon::Stop);
    } else {
        const int result = request(handle);
        const bool peerAborted = progressWindow() && progressWindow()->peerAborted();
        if (shown == ResultShown::Always || result != comresult::Ok)
            DspComError(window, kind, result, peerAborted, ComState::instance().detail);
        CloseCom(handle);
    }
    if (window)
        window->setEnabled(true);
    running = false;
}
