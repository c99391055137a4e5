/*
 * Implements the main window's transfer buttons. Each one builds a request lambda over a
 * PortSession and hands it to runTransferCommand with the form's port, speed and a command kind.
 * Commands that send a shipped file check that it exists before anything is run and report a
 * missing one with its native path. The data send remembers the chosen file and folder on the
 * form, so the next dialog starts there.
 */
#include "manager/app/transfercommands.h"

#include "common/ui/filedialogs.h"
#include "common/ui/messages.h"
#include "manager/app/mainform.h"
#include "manager/app/programfolder.h"
#include "manager/comm/portsession.h"
#include "manager/comm/requests.h"
#include "manager/comm/ui/comframe.h"
#include "manager/comm/ui/dspcomerror.h"
#include "manager/comm/ui/ostrelui.h"

#include <QDir>
#include <QFileInfo>

namespace transfercommands {
namespace {

// Command kinds passed to runTransferCommand and comOperationCaption; the program sends and the
// data sends use different kinds.
constexpr int KindProgram = 0;
constexpr int KindDataSend = 5;
constexpr int KindDataReceive = 6;

// The terminal's programs are not shipped with the manager: say which file is missing and where.
bool shippedFileExists(TMainForm &form, int kind, const QString &path) {
    if (QFileInfo::exists(path))
        return true;
    // Result text 6 heads the message, and the missing file's path follows on the next line.
    Messages::current()->show(&form, comOperationCaption(kind),
                              comResultText(6) + QStringLiteral("\r\n") + QDir::toNativeSeparators(path), MsgIcon::Stop);
    return false;
}

QString termName(const QString &path) {
    return QFileInfo(path).fileName().toUpper();
}

void run(TMainForm &form, int kind, const std::function<int(PortSession &)> &request) {
    runTransferCommand(&form, form.ComPort, form.ComSpeed, kind, request);
}

} // namespace

bool isUnsendableExtension(const QString &extension) {
    static const QStringList refused = {QStringLiteral(".FLD"), QStringLiteral(".BNF"), QStringLiteral(".TMP"),
                                        QStringLiteral(".EXE"), QStringLiteral(".BAT"), QStringLiteral(".DLL")};
    // The argument is upper-cased before the lookup, so ".exe" is refused too; an empty extension
    // is never in the list.
    return refused.contains(extension.toUpper());
}

void ZelPrgBtnClick(TMainForm &form) {
    const QString path = programFolder() + QStringLiteral("Prog/ZelPk130.PD4");
    // The check comes before run, so a missing program never reaches runTransferCommand.
    if (!shippedFileExists(form, KindProgram, path))
        return;
    run(form, KindProgram, [&](PortSession &session) { return SendTermFile(session, path, QStringLiteral("ZELPK130.PD4"), QString()); });
}

void AddinProgBtnClick(TMainForm &form) {
    run(form, KindProgram, [&](PortSession &session) {
        // The dialog is shown from inside the request; an empty path (the dialog was cancelled)
        // returns comresult::Cancelled instead of sending.
        const QString path = FileDialogs::current()->openFile(&form, QStringLiteral("送信アドインプログラム選択"),
                                                              programFolder() + QStringLiteral("AddInPrg"),
                                                              QStringLiteral("*.PD4;*.FN3;*.FN4 (*.PD4 *.FN3 *.FN4 *.pd4 *.fn3 *.fn4)"));
        if (path.isEmpty())
            return comresult::Cancelled;
        return SendTermFile(session, path, termName(path), QString());
    });
}

void AiCdTblBtnClick(TMainForm &form) {
    const QString path = programFolder() + QStringLiteral("AiCode.Tbl");
    if (!shippedFileExists(form, KindDataSend, path))
        return;
    // Only the table is sent with the extra argument "4,1,2"; the other sends pass an empty
    // string.
    run(form, KindDataSend, [&](PortSession &session) { return SendTermFile(session, path, QStringLiteral("AICODE.TBL"), QStringLiteral("4,1,2")); });
}

void SendBtnClick(TMainForm &form) {
    run(form, KindDataSend, [&](PortSession &session) {
        // A remembered file that no longer exists is forgotten, so the dialog falls back to the
        // remembered folder, then to DefTxFolder.
        if (!form.SendFile.isEmpty() && !QFileInfo::exists(form.SendFile))
            form.SendFile.clear();
        // Before the first send, the send folder of the communication settings.
        const QString start = !form.SendFile.isEmpty()     ? form.SendFile
                              : !form.SendFolder.isEmpty() ? form.SendFolder
                                                           : session.mode().DefTxFolder;
        const QString path = FileDialogs::current()->openFile(&form, QStringLiteral("送信ファイル選択"), start,
                                                              QStringLiteral("*.* (*)"));
        if (path.isEmpty())
            return comresult::Cancelled;
        const QFileInfo info(path);
        const QString suffix = info.suffix();
        // Builds "." plus the upper-cased last suffix, e.g. "run.bat" gives ".BAT"; a file with no
        // suffix gives an empty extension, which is never refused.
        const QString extension = suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix.toUpper();
        if (isUnsendableExtension(extension)) {
            Messages::current()->show(&form, QStringLiteral("データ送信"),
                                      QStringLiteral("拡張子") + extension + QStringLiteral("のファイルは送信できません"),
                                      MsgIcon::Stop);
            return comresult::Cancelled;
        }
        // The folder and file are remembered only once the extension has passed, and before the
        // send, so they stay set even if the send fails.
        form.SendFolder = QDir::toNativeSeparators(info.absolutePath()) + QDir::separator();
        form.SendFile = path;
        return SendTermFile(session, path, termName(path), QString());
    });
}

void RcvBtnClick(TMainForm &form) {
    run(form, KindDataReceive, [&](PortSession &session) {
        QString received;
        // The form's receive and write modes become the two flags, with any non-zero value meaning
        // on.
        return RcvTermFiles(session, QString(), form.RcvMode != 0, form.WrMode != 0, &received);
    });
}

} // namespace transfercommands
