#include "manager/comm/ymwording.h"

#include "manager/comm/filekind.h"
#include "manager/comm/translog.h"

namespace {

// A step of a send: after the name, or after "業務設定" for the job settings file.
QString sendStep(const QString &termName, const QString &step) {
    if (termExtension(termName) == u".BNF")
        return QStringLiteral("業務設定 ") + step;
    return termName + u' ' + step;
}

} // namespace

QString captionOf(const YmReport &r) {
    switch (r.stage) {
    case YmStage::None: return {};
    case YmStage::Name: return r.termName;
    case YmStage::Send: return filekind::sendCaption(r.termName);
    case YmStage::SendStart: return sendStep(r.termName, QStringLiteral("送信開始"));
    case YmStage::SendBusy: return sendStep(r.termName, QStringLiteral("送信中"));
    case YmStage::SendEnd: return sendStep(r.termName, QStringLiteral("送信終了"));
    case YmStage::Receive: return filekind::receiveCaption(r.termName);
    case YmStage::WaitAfterFailure:
        return QStringLiteral("受信待ち（前回 %1: %2）").arg(r.termName, LogResultText(r.result));
    case YmStage::NameHeld: return r.termName + QStringLiteral(" 保存待ち（他の受信が書き込み中）");
    }
    return {};
}
