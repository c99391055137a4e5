/*
 * Carries job settings files between the job editor and the terminal. A send writes the bytes to a
 * temporary file and runs SendBnfFile on it under the name "CNF1300.BNF". A receive runs
 * RcvTermFiles into a temporary folder, picks the job file among the stored files, reads it and
 * passes it to take, which may refuse it. Failures are told through Messages::current(); a
 * successful receive ends with DspComError's Ok report.
 */
#include "manager/app/jobsettransfercom.h"

#include "common/ui/messages.h"
#include "manager/comm/portsession.h"
#include "manager/comm/requests.h"
#include "manager/comm/ui/comframe.h"
#include "manager/comm/ui/dspcomerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {
constexpr int KindBnfSend = 1;
constexpr int KindBnfReceive = 2;
// 4 << 20 is 4,194,304 bytes; a stored file above it is refused before it is read.
constexpr qint64 MaxJobFileBytes = 4 << 20;   // larger than any job settings file

// The job settings file among the files a receive stored: the last ".BNF", else the first file.
QString jobFileAmong(const QStringList &stored) {
    // The search runs from the end and ignores case: stored {"A.TXT", "X.BNF", "Y.bnf"} gives
    // "Y.bnf". The list must not be empty, for first(); receive checks that beforehand.
    for (qsizetype i = stored.size() - 1; i >= 0; --i) {
        if (stored[i].endsWith(QLatin1String(".BNF"), Qt::CaseInsensitive))
            return stored[i];
    }
    return stored.first();
}
} // namespace

void JobSetTransferCom::send(QWidget *parent, const QString &comPort, int comSpeed, const QByteArray &bnf) {
    // A unique temporary file, removed on every path when it goes out of scope.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/BNFXXXXXX.tmp"));
    // A failed open, a short write or a failed flush each ends the command with a stop box, before
    // any port is touched.
    if (!file.open() || file.write(bnf) != bnf.size() || !file.flush()) {
        Messages::current()->show(parent, comOperationCaption(KindBnfSend), comResultText(12), MsgIcon::Stop);
        return;
    }
    // Closing flushes the file and leaves it on disk under its name; the QTemporaryFile still
    // removes it when destroyed.
    file.close();
    runTransferCommand(parent, comPort, comSpeed, KindBnfSend, [&](PortSession &session) {
        return SendBnfFile(session, file.fileName(), QStringLiteral("CNF1300.BNF"), QStringLiteral("500"));
    });
}

bool JobSetTransferCom::receive(QWidget *parent, const QString &comPort, int comSpeed, const Take &take) {
    const QString caption = comOperationCaption(KindBnfReceive);
    // A private folder: whatever the terminal sends lands there and goes with it.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        Messages::current()->show(parent, caption, comResultText(comresult::FileAccess), MsgIcon::Stop);
        return false;
    }
    QString received;
    QStringList stored;
    int result = -1;
    runTransferCommand(parent, comPort, comSpeed, KindBnfReceive, [&](PortSession &session) {
        // result and stored are copied out so they can be checked once the command has run.
        result = RcvTermFiles(session, folder.path(), false, false, &received);
        stored = session.detail.storedFiles;
        return result;
    }, ResultShown::FailuresOnly);
    // A failure result ends the receive here with nothing more shown by this method.
    if (result != comresult::Ok)
        return false;
    if (stored.isEmpty()) {
        Messages::current()->show(parent, caption, QStringLiteral("ハンディターミナルから業務設定ファイルが届きませんでした。"),
                                  MsgIcon::Warning);
        return false;
    }
    const QString name = jobFileAmong(stored);
    QFile file(QDir(folder.path()).filePath(name));
    // The size is checked before opening; a file that is not there has size 0 and fails at the
    // open instead.
    if (file.size() > MaxJobFileBytes || !file.open(QIODevice::ReadOnly)) {
        Messages::current()->show(parent, QStringLiteral("ファイル エラー"), QStringLiteral("ファイル読み取りができません。"),
                                  MsgIcon::Stop);
        return false;
    }
    // take answers nothing on acceptance, or an error whose message and icon are shown after the
    // received name.
    if (const std::optional<JobFileError> refused = take({name, file.readAll()})) {
        Messages::current()->show(parent, caption,
                                  QStringLiteral("「%1」を受信しましたが、%2").arg(name, refused->message),
                                  refused->icon == JobFileError::Icon::Stop ? MsgIcon::Stop : MsgIcon::Warning);
        return false;
    }
    // The success report is shown only after take has accepted the file, and it lists every file
    // that was stored.
    ResultDetail detail;
    detail.storedFiles = stored;
    DspComError(parent, KindBnfReceive, comresult::Ok, false, detail);
    return true;
}
