#include "manager/comm/ymthread.h"

#include "common/clock.h"
#include "manager/comm/commerror.h"
#include "manager/comm/link/seriallink.h"
#include "manager/comm/translog.h"

#include <QMetaType>

#include <array>

const QString TYmThread::ErrorCaption = QStringLiteral("YModem通信プログラム");
const QString TYmThread::RxFailuresCaption = QStringLiteral("受信エラー");

TYmThread::TYmThread(SerialLink &link, Clock &clock, YmTransferLog *log, QObject *parent)
    : QThread(parent), link_(link), clock_(clock), log_(log), io_(link, clock), engine_(clock, sink_) {
    qRegisterMetaType<YmReport>();
}

TYmThread::~TYmThread() {
    wait();
}

void TYmThread::StopCom() { engine_.requestStop(); }
void TYmThread::EndCom() { engine_.requestEnd(); }

void TYmThread::Sink::write(QByteArrayView bytes) {
    t_.io_.WriteBlock(bytes);
}

void TYmThread::Sink::report(const YmReport &r) {
    emit t_.report(r);
}

// An abort's CAN pair may still be on its way: it goes out before the input is dropped.
void TYmThread::Sink::discardInput() {
    t_.link_.drainOutputPurgeInput();
}

void TYmThread::Sink::log(const YmLogEntry &entry) {
    if (t_.logOpen_)
        t_.log_->write(entry);
}

bool TYmThread::openLog() {
    if (!LogFlag)
        return true;
    if (log_ && log_->open()) {
        logOpen_ = true;
        return true;
    }
    const QString name = log_ ? log_->fileName() : QString();
    emit message(QStringLiteral("ファイル作成／アクセスエラー"),
                 name + u'\n' + QStringLiteral("の通信履歴保存ファイル作成／アクセスできません。"));
    return false;
}

void TYmThread::run() {
    emit report({TxFlag ? YmReportKind::DspTxStart : YmReportKind::DspRxWait, 0, {}});
    link_.purge();
    if (!openLog()) {
        errorNo_ = comresult::FileAccess;
    } else {
        prepare();
        loop();
        errorNo_ = engine_.errorNo();
        rcvFile_ = engine_.RcvFile();
        reportFailedFiles();
    }
    if (errorNo_ != 0)
        rcvFile_.clear();
    engine_.releaseFiles();
    if (logOpen_) {
        log_->close();
        logOpen_ = false;
    }
    link_.drainOutputPurgeInput();
    emit transferEnded(errorNo_, rcvFile_);
    clock_.sleep(10);
}

void TYmThread::prepare() {
    engine_.watchEndFlag(endFlag);
    if (!TxFlag) {
        engine_.startReceive(receive);
        return;
    }
    try {
        TxPrepared prepared = TxPrepare(request, sink_);
        if (prepared.result > 0)
            engine_.finish(prepared.result);
        else
            engine_.startSend(std::move(prepared.job));
    } catch (const std::exception &e) {
        emit message(ErrorCaption, QString::fromLocal8Bit(e.what()));
        engine_.fail(comresult::FileAccess);
    }
}

void TYmThread::loop() {
    std::array<char, SerialLink::MaxRead + 1> buffer{};
    while (!engine_.ended()) {
        if (endFlag && endFlag->load())
            engine_.requestEnd();
        try {
            const int n = io_.ReadCom(buffer.data());
            engine_.step(QByteArrayView(buffer.data(), n));
        } catch (const ECommReadWriteError &e) {
            emit message(ErrorCaption, e.text());
            engine_.fail(e.number() == ECommReadWriteError::Read ? ComIo::ReadFailed : ComIo::WriteFailed);
        } catch (const YmFileError &e) {
            emit message(ErrorCaption, e.text());
            engine_.fail(comresult::FileAccess);
        } catch (const std::exception &e) {
            // Nothing else may leave the worker: any other failure ends the transfer as a file error.
            emit message(ErrorCaption, QString::fromLocal8Bit(e.what()));
            engine_.fail(comresult::FileAccess);
        }
    }
}

// A continuous receive goes on after a failed file; when it ends, the user learns which files did
// not arrive.
void TYmThread::reportFailedFiles() {
    if (TxFlag || !receive.RcvMode || engine_.failedFiles().isEmpty())
        return;
    QString text = QStringLiteral("受信できなかったファイルがあります。");
    for (const YmFailedFile &f : engine_.failedFiles())
        text += u'\n' + f.termName + QStringLiteral(": ") + LogResultText(f.result);
    emit message(RxFailuresCaption, text);
}
