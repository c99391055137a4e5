/*
 * Starts the manager in a fixed order. It refuses an unknown or unsupported system and then a
 * second running copy. It records the program folder and installs the dialog and runner objects
 * that the communication code calls through. It then initialises communication, shows the main
 * window and runs the event loop.
 */
#include "manager/app/startup.h"

#include "common/platform/singleinstance.h"
#include "common/platform/system.h"
#include "common/ui/messages.h"
#include "manager/app/jobsettransfercom.h"
#include "manager/app/mainform.h"
#include "manager/app/programfolder.h"
#include "manager/comm/ui/commain.h"
#include "manager/comm/ui/ostrelui.h"
#include "manager/comm/ui/sendfiledialog.h"
#include "manager/editor/addinsetuprunner.h"

#include <QApplication>

namespace {

// Shows a stop message with no parent window and returns exit code 1, so each refusal ends
// runManager at once.
int refuse(const QString &text) {
    Messages::current()->show(nullptr, QString::fromUtf16(kMainTitle), text, MsgIcon::Stop);
    return 1;
}

} // namespace

int runManager() {
    switch (platform::checkOperatingSystem()) {
    case platform::OsCheck::QueryFailed:
        return refuse(QStringLiteral("Windowsﾊﾞｰｼﾞｮﾝ情報を取得できません！！"));
    case platform::OsCheck::Unsupported:
        return refuse(QStringLiteral("お使いのOSでは本ソフトウェアはご利用できません。"));
    case platform::OsCheck::Supported:
        break;
    }

    SingleInstance instance(QString::fromUtf16(kMainTitle));
    if (!instance.acquire())
        return refuse(QStringLiteral("既にこのプログラムは起動しています。"));

    // The folder must be set here, before AddInSetupRunner is built, because that constructor
    // takes programFolder(); the installed objects are locals that live until QApplication::exec
    // returns.
    setProgramFolder(platform::programFolder());
    installProgressWindow();
    SendFileDialog sendFileDialog;
    SendFileChooser::install(&sendFileDialog);
    JobSetTransferCom jobSetTransfer;
    JobSetTransfer::install(&jobSetTransfer);
    AddInSetupRunner addInSetup(programFolder());
    AddInSetup::install(&addInSetup);
    InitCom(nullptr);

    QApplication::setApplicationName(QStringLiteral("TorvaneVAZ-1300ﾏﾈｰｼﾞｬｰ"));
    TMainForm form;
    // Activation requests from the single-instance guard bring this form to the front.
    QObject::connect(&instance, &SingleInstance::activationRequested, &form, &TMainForm::bringToFront);
    form.show();
    return QApplication::exec();
}
