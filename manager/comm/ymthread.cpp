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
    : QThread(parent), link_(link), clock_(clock), log_(log), io_(link, clock), sender_(clock, sink_),
      receiver_(clock, sink_) {
    qRegisterMetaType<YmReport>();
}

TYmThread::~TYmThread() {
    wait();
}

void TYmThread::StopCom() { transfer().requestStop(); }
void TYmThread::EndCom() { transfer().requestEnd(); }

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
    emit report({TxFlag ? YmReportKind::DspTxStart : YmReportKind::DspRxWait, 0, {}, {}, 0});
    link_.purge();
    if (!openLog()) {
        errorNo_ = comresult::FileAccess;
    } else {
        prepare();
        loop();
        errorNo_ = transfer().errorNo();
        rcvFile_ = TxFlag ? QString() : receiver_.RcvFile();
        reportFailedFiles();
    }
    if (errorNo_ != 0)
        rcvFile_.clear();
    transfer().releaseFiles();
    if (logOpen_) {
        log_->close();
        logOpen_ = false;
    }
    link_.drainOutputPurgeInput();
    emit transferEnded(errorNo_, rcvFile_, TxFlag ? QStringList() : receiver_.StoredFiles());
    clock_.sleep(10);
}

void TYmThread::prepare() {
    transfer().watchEndFlag(endFlag);
    if (!TxFlag) {
        receiver_.start(receive);
        return;
    }
    try {
        TxPrepared prepared = TxPrepare(request, sink_);
        if (prepared.result > 0)
            sender_.finish(prepared.result);
        else
            sender_.start(std::move(prepared.job));
    } catch (const std::exception &e) {
        emit message(ErrorCaption, QString::fromLocal8Bit(e.what()));
        sender_.fail(comresult::FileAccess);
    }
}

void TYmThread::loop() {
    std::array<char, SerialLink::MaxRead + 1> buffer{};
    YmTransfer &t = transfer();
    while (!t.ended()) {
        if (endFlag && endFlag->load())
            t.requestEnd();
        try {
            const int n = io_.ReadCom(buffer.data());
            t.step(QByteArrayView(buffer.data(), n));
        } catch (const ECommReadWriteError &e) {
            emit message(ErrorCaption, e.text());
            t.fail(e.number() == ECommReadWriteError::Read ? comresult::ReadError : comresult::WriteError);
        } catch (const std::exception &e) {
            // Nothing else may leave the worker: any other failure ends the transfer as a file error.
            emit message(ErrorCaption, QString::fromLocal8Bit(e.what()));
            t.fail(comresult::FileAccess);
        }
    }
    if (!t.fileError().isEmpty())
        emit message(ErrorCaption, t.fileError());
}

// A continuous receive goes on after a failed file; when it ends, the user learns which files did
// not arrive.
void TYmThread::reportFailedFiles() {
    if (TxFlag || !receive.RcvMode || receiver_.failedFiles().isEmpty())
        return;
    QString text = QStringLiteral("受信できなかったファイルがあります。");
    for (const YmFailedFile &f : receiver_.failedFiles())
        text += u'\n' + f.termName + QStringLiteral(": ") + LogResultText(f.result);
    emit message(RxFailuresCaption, text);
}
