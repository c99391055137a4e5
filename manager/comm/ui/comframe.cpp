/*
 * Runs a transfer command inside a fixed frame and keeps a flag that tells windows a command is in
 * progress. The flag and the window's enabled state are set before the port opens and undone
 * afterwards, on both the open-failure path and the request path.
 */
#include "manager/comm/ui/comframe.h"

#include "common/ui/messages.h"
#include "manager/comm/portsession.h"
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
                        const std::function<int(PortSession &session)> &request, ResultShown shown) {
    running = true;
    if (window)
        window->setEnabled(false);
    std::unique_ptr<PortSession> session = OpenCom(window, port.toLatin1(), speed);
    if (!session) {
        Messages::current()->show(window, QStringLiteral("通信ポート") + port, port + QStringLiteral("をオープンできません"),
                                  MsgIcon::Stop);
    } else {
        const int result = request(*session);
        // The peer abort is known only when the host is the progress window; any other host gives
        // false.
        const auto *progress = dynamic_cast<const TComForm *>(session->host());
        const bool peerAborted = progress && progress->peerAborted();
        // With FailuresOnly, an Ok result shows nothing here.
        if (shown == ResultShown::Always || result != comresult::Ok)
            DspComError(window, kind, result, peerAborted, session->detail);
        // A worker that did not end in time still uses the port: it stays open, as it would
        // have without a session.
        if (CloseCom(session) != 0)
            static_cast<void>(session.release());
    }
    if (window)
        window->setEnabled(true);
    running = false;
}
