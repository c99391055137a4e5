#include "manager/comm/ui/dspcomerror.h"

#include "common/ui/messages.h"
#include "manager/comm/comresult.h"

void DspComError(QWidget *parent, int kind, int result, bool peerAborted) {
    const QString caption = comOperationCaption(kind);
    if (result == comresult::Stopped && peerAborted) {
        Messages::current()->show(parent, caption, QStringLiteral("ハンディターミナル側で通信が中断されました。"),
                                  MsgIcon::Stop);
        return;
    }
    const QString text = comResultText(result);
    if (text.isEmpty())
        return;
    Messages::current()->show(parent, caption, text, result == 0 ? MsgIcon::Information : MsgIcon::Stop);
}
