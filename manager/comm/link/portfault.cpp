#include "manager/comm/link/portfault.h"

#include <cerrno>

PortFault portFaultFromErrno(int error) {
    // Not a switch: EAGAIN and EWOULDBLOCK are one value on some systems and two on others.
    // ENXIO, ENODEV and EIO come from a device node with no port behind it (a ttyS without a UART,
    // an adapter pulled out while its node is still there).
    for (int missing : {ENOENT, ENOTDIR, ENXIO, ENODEV, EIO})
        if (error == missing)
            return PortFault::Missing;
    for (int busy : {EBUSY, EAGAIN, EWOULDBLOCK})
        if (error == busy)
            return PortFault::Busy;
    if (error == EACCES || error == EPERM)
        return PortFault::Forbidden;
    if (error == ENOTTY)
        return PortFault::NotAPort;
    return PortFault::Other;
}

QString holderDescription(const QString &command, qint64 processId) {
    return QStringLiteral("%1（プロセス番号 %2）").arg(command).arg(processId);
}

QString portFaultDetail(const QString &device, const PortOpenFailure &failure) {
    switch (failure.fault) {
    case PortFault::None: return {};
    case PortFault::Missing:
        return QStringLiteral("デバイス %1 が見つかりません。接続とデバイス名を確認してください。").arg(device);
    case PortFault::Busy:
        if (failure.holder.isEmpty())
            return QStringLiteral("デバイス %1 は他のプログラムが使用中です。").arg(device);
        return QStringLiteral("デバイス %1 は %2が使用中です。").arg(device, failure.holder);
    case PortFault::Forbidden:
        return QStringLiteral("デバイス %1 を開く権限がありません。Debianでは dialout グループのユーザーが使用できます"
                              "（sudo adduser ユーザー名 dialout の後、ログインし直してください）。")
            .arg(device);
    case PortFault::NotAPort: return QStringLiteral("%1 はシリアルポートではありません。").arg(device);
    case PortFault::Other:
        if (failure.systemMessage.isEmpty())
            return QStringLiteral("デバイス %1 を開けません。").arg(device);
        return QStringLiteral("デバイス %1 を開けません（%2）。").arg(device, failure.systemMessage);
    }
    return {};
}

QString withFaultDetail(const QString &message, const QString &device, const PortOpenFailure &failure) {
    const QString detail = portFaultDetail(device, failure);
    return detail.isEmpty() ? message : message + QStringLiteral("\r\n") + detail;
}
