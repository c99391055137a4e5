#include "manager/app/jobsettransfercom.h"

#include "common/ui/messages.h"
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
constexpr qint64 MaxJobFileBytes = 4 << 20;   // larger than any job settings file
} // namespace

void JobSetTransferCom::send(QWidget *parent, const QString &comPort, int comSpeed, const QByteArray &bnf) {
    // A unique temporary file, removed on every path when it goes out of scope.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/BNFXXXXXX.tmp"));
    if (!file.open() || file.write(bnf) != bnf.size() || !file.flush()) {
        Messages::current()->show(parent, comOperationCaption(KindBnfSend), comResultText(12), MsgIcon::Stop);
        return;
    }
    file.close();
    runTransferCommand(parent, comPort, comSpeed, KindBnfSend, [&](int h) {
        return SendBnfFile(h, file.fileName(), QStringLiteral("CNF1300.BNF"), QStringLiteral("500"));
    });
}

std::optional<QByteArray> JobSetTransferCom::receive(QWidget *parent, const QString &comPort, int comSpeed) {
    // A private folder: whatever the terminal sends lands there and goes with it.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        Messages::current()->show(parent, comOperationCaption(KindBnfReceive), comResultText(12), MsgIcon::Stop);
        return std::nullopt;
    }
    QString received;
    int result = -1;
    runTransferCommand(parent, comPort, comSpeed, KindBnfReceive, [&](int h) {
        result = RcvTermFiles(h, folder.path(), false, false, &received);
        return result;
    });
    if (result != 0 || received.isEmpty())
        return std::nullopt;
    QFile file(QDir(folder.path()).filePath(QFileInfo(received).fileName()));
    if (file.size() > MaxJobFileBytes || !file.open(QIODevice::ReadOnly)) {
        Messages::current()->show(parent, QStringLiteral("ファイル エラー"), QStringLiteral("ファイル読み取りができません。"),
                                  MsgIcon::Stop);
        return std::nullopt;
    }
    return file.readAll();
}
