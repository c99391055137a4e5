/*
 * Asks for a folder through the system folder dialog, titled by purpose. A network folder is
 * refused with a message, and the dialog opens again without a start folder. Cancelling returns an
 * empty string.
 */
#include "manager/comm/ui/setfolder.h"

#include "common/ui/filedialogs.h"
#include "common/ui/messages.h"
#include "manager/comm/commsettings.h"

QString TSetFolderForm::title(Purpose purpose) {
    switch (purpose) {
    case Purpose::Log: return QStringLiteral("通信履歴保存フォルダ設定");
    case Purpose::Rx: return QStringLiteral("受信デフォルトフォルダ設定");
    case Purpose::Tx: return QStringLiteral("送信デフォルトフォルダ設定");
    }
    return {};
}

QString TSetFolderForm::choose(QWidget *parent, Purpose purpose, const QString &start) {
    // A network start path is not opened: the dialog starts without a folder.
    QString from = commsettings::isNetworkPath(start) ? QString() : start;
    for (;;) {
        const QString chosen = FileDialogs::current()->folder(parent, title(purpose), from);
        if (chosen.isEmpty())
            return {};
        // Network-neighbourhood names are turned into network paths before the check, so they are
        // refused as well.
        const QString path = commsettings::withBackslash(commsettings::netHoodToNetworkPath(chosen));
        if (!commsettings::isNetworkPath(path))
            return path;
        Messages::current()->show(parent, QStringLiteral("ﾌｫﾙﾀﾞ設定ｴﾗｰ"),
                                  QStringLiteral("ﾈｯﾄﾜｰｸ上のPCのﾌｫﾙﾀﾞは設定できません。"), MsgIcon::Stop);
        from.clear();
    }
}
