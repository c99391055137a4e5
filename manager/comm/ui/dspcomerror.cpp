/*
 * Builds the text that reports a transfer command's result and shows it: comResultMessage
 * assembles the text, DspComError picks caption, icon and box.
 */
#include "manager/comm/ui/dspcomerror.h"

#include "common/ui/messages.h"
#include "manager/comm/comresult.h"

QString comResultMessage(int kind, int result, bool peerAborted, const ResultDetail &detail) {
    // A stop caused by the terminal gets its own text instead of the result's standard one.
    QString text = result == comresult::Stopped && peerAborted ? QStringLiteral("ハンディターミナル側で通信が中断されました。")
                                                               : comResultText(result);
    const QString more = comResultDetail(kind, result, detail);
    if (more.isEmpty())
        return text;
    // When the result's own text is empty but detail exists, such as files a stopped receive
    // stored, a fixed heading goes above the detail.
    if (text.isEmpty())
        text = QStringLiteral("受信を終了しました。");
    return text + QStringLiteral("\n\n") + more;
}

void DspComError(QWidget *parent, int kind, int result, bool peerAborted, const ResultDetail &detail) {
    const QString text = comResultMessage(kind, result, peerAborted, detail);
    if (text.isEmpty())
        return;
    const QString caption = comOperationCaption(kind);
    const MsgIcon icon = result == comresult::Ok || result == comresult::Cancelled ? MsgIcon::Information : MsgIcon::Stop;
    // The box with the folder is used only when a receive stored files and named its folder.
    if (!detail.storedFiles.isEmpty() && !detail.rxFolder.isEmpty())
        Messages::current()->showWithFolder(parent, caption, text, icon, detail.rxFolder);
    else
        Messages::current()->show(parent, caption, text, icon);
}
