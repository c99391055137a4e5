/*
 * Holds the program-wide communication settings and opens and closes port sessions for the
 * windows, telling the user when something fails. InitCom must run first, because OpenCom refuses
 * while comSetup().initialised is false. The mode dialog edits the same ComSetup that OpenCom
 * reads. A session's progress window comes from the installed ProgressWindow and is closed only
 * after the session's transfers have finished.
 */
#include "manager/comm/ui/ostrelui.h"

#include "common/ui/messages.h"
#include "manager/comm/commsettings.h"
#include "manager/comm/portsession.h"
#include "manager/comm/link/seriallink.h"
#include "manager/comm/ostrell.h"
#include "manager/comm/ui/setcommode.h"

#include <QApplication>
#include <QDir>

ComSetup &comSetup() {
    // A function-local static, so there is one instance, created on first use.
    static ComSetup setup;
    return setup;
}

bool LoadComMode(QWidget *parent) {
    ComSetup &setup = comSetup();
    setup.mode = commsettings::loadComMode();
    const QString missing = commsettings::incompleteMessage(setup.mode);
    if (missing.isEmpty())
        return true;
    Messages::current()->show(parent, ostrel::caption(), missing, MsgIcon::Warning);
    return false;
}

int InitCom(QWidget *parentForDialogs) {
    // The dialog appears only for incomplete settings; initialised is set afterwards either way,
    // and InitCom returns 0 in both cases.
    if (!LoadComMode(parentForDialogs)) {
        TSetComModeForm form(parentForDialogs);
        form.exec();
    }
    comSetup().initialised = true;
    return 0;
}

std::unique_ptr<PortSession> OpenCom(QWidget *parent, QByteArrayView portName, int speed) {
    const ComSetup &setup = comSetup();
    if (!setup.initialised)
        return nullptr;
    SerialLinkOpener &opener = *SerialLinkOpener::current();
    PortSession::Opened opened = PortSession::open(
        setup.mode, portName, speed, {opener, QDir::tempPath(), QDate::currentDate(), commsettings::devicePath});
    if (!opened.session) {
        if (!opened.error.isEmpty())
            Messages::current()->show(parent, ostrel::caption(), opened.error, MsgIcon::Stop);
        return nullptr;
    }
    PortSession &session = *opened.session;
    // Without an installed ProgressWindow the session is returned with no host. A stored position
    // is used only when display mode is on; otherwise the window is centred on parent.
    if (ProgressWindow *window = ProgressWindow::current()) {
        const std::optional<QPoint> position =
            setup.mode.DspMode ? commsettings::windowPosition(session.portName()) : std::nullopt;
        session.setHost(window->create(parent, QStringLiteral("通信ポート %1 %2 bps").arg(session.portName()).arg(speed),
                                       session.portName(), position));
    }
    return std::move(opened.session);
}

int CloseCom(std::unique_ptr<PortSession> &session) {
    if (!session)
        return 1;
    // finish pumps the event loop while it waits; on failure nothing is closed and the caller
    // keeps the session.
    if (session->finish([] { QCoreApplication::processEvents(); }) != 0)
        return 2;
    if (ProgressWindow *window = ProgressWindow::current())
        window->close(session->host());
    session.reset();
    return 0;
}

bool ShowComModeForm(QWidget *parent) {
    if (!comSetup().initialised)
        return false;
    TSetComModeForm form(parent);
    form.exec();
    return true;
}
