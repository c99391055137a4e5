#include "manager/comm/ui/ostrelui.h"

#include "common/ui/messages.h"
#include "manager/comm/commsettings.h"
#include "manager/comm/comstate.h"
#include "manager/comm/link/seriallink.h"
#include "manager/comm/ostrell.h"
#include "manager/comm/ui/setcommode.h"

#include <QApplication>
#include <QDir>

bool LoadComMode(QWidget *parent) {
    ComState &state = ComState::instance();
    state.mode = commsettings::loadComMode();
    const QString missing = commsettings::incompleteMessage(state.mode);
    if (missing.isEmpty())
        return true;
    Messages::current()->show(parent, ostrel::caption(), missing, MsgIcon::Warning);
    return false;
}

int InitCom(QWidget *parentForDialogs) {
    if (!LoadComMode(parentForDialogs)) {
        TSetComModeForm form(parentForDialogs);
        form.exec();
    }
    ComState &state = ComState::instance();
    state.initialised = true;
    state.handle = -1;
    return 0;
}

int OpenCom(QWidget *parent, QByteArrayView portName, int speed) {
    ComState &state = ComState::instance();
    SerialLinkOpener &opener = *SerialLinkOpener::current();
    const bool wasOpen = state.handle != -1;
    const ostrel::OpenOutcome out = ostrel::openPort(
        state, portName, speed, {opener, QDir::tempPath(), QDate::currentDate(), commsettings::devicePath});
    if (out.handle == -1) {
        if (!out.error.isEmpty())
            Messages::current()->show(parent, ostrel::caption(), out.error, MsgIcon::Stop);
        return -1;
    }
    ProgressWindow *window = ProgressWindow::current();
    if (!wasOpen && window) {
        const std::optional<QPoint> position =
            state.mode.DspMode ? commsettings::windowPosition(state.portName) : std::nullopt;
        window->create(parent, QStringLiteral("通信ポート %1 %2 bps").arg(state.portName).arg(speed), position);
    }
    return out.handle;
}

int CloseCom(int handle) {
    return ostrel::closePort(ComState::instance(), handle, [] { QCoreApplication::processEvents(); },
                             [] {
                                 if (ProgressWindow *window = ProgressWindow::current())
                                     window->close();
                             });
}

bool ShowComModeForm(QWidget *parent) {
    if (!ComState::instance().initialised)
        return false;
    TSetComModeForm form(parent);
    form.exec();
    return true;
}
