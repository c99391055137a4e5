/*
 * Turns transfer reports and states into the Japanese texts that a progress window or the console
 * shows. captionOf picks one text for each report stage, and the other functions build the
 * waiting, receiving and failure messages. In the send steps, a file whose termExtension is ".BNF"
 * is named "業務設定" instead of by its terminal name.
 */
#include "manager/comm/ymwording.h"

#include "manager/comm/filekind.h"
#include "manager/comm/translog.h"
#include "manager/comm/ymodem.h"

#include <algorithm>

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
    // Reached only for a stage value that matches none of the enumerators.
    return {};
}

QString waitingText(bool sending, qint64 waitedMs) {
    if (!sending)
        return QStringLiteral("ハンディターミナルからの送信待ち");
    // The seconds left are rounded up. With a first-answer time of 30000 ms and 29001 ms waited,
    // (999 + 999) / 1000 gives 1. Once the wait has passed, the quotient is zero or negative and
    // the clamp shows 0.
    const qint64 left = std::max<qint64>(0, (ymodem::FIRST_WAIT_MS - waitedMs + 999) / 1000);
    return QStringLiteral("ハンディターミナルの応答待ち（あと %1 秒）").arg(left);
}

QString receivingText(const QString &termName, qint64 bytes) {
    return QStringLiteral("%1 受信中 %2 バイト").arg(termName).arg(bytes);
}

QString tempFileFailureText(const QString &tempName, const QString &why) {
    return QStringLiteral("受信データを一時ファイル\n") + tempName + QStringLiteral("\nに書き込めません。\n") + why;
}

QString sendFileFailureText(const QString &path) {
    return QStringLiteral("ファイルアクセスエラー\n") + path;
}
