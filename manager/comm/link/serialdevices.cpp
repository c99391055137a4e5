/*
 * Builds the list of devices to offer: the by-id links sorted by path first, then the kernel names
 * that match ttyUSB, ttyACM or ttyS with a number and are not idle UARTs, sorted by kind and then
 * by numeric value. Each kernel name is offered as a /dev path with an empty target.
 */
#include "manager/comm/link/serialdevices.h"

#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace {

struct KernelName {
    int kind;      // position in the offered order
    qint64 number;
    QString name;
};

} // namespace

QList<SerialDevice> offeredSerialDevices(const SerialDeviceListing &listing) {
    QList<SerialDevice> offered = listing.byId;
    std::sort(offered.begin(), offered.end(), [](const SerialDevice &a, const SerialDevice &b) { return a.path < b.path; });

    // At most nine digits, so toLongLong cannot overflow; numbers compare as values, so ttyUSB2
    // precedes ttyUSB10.
    static const QRegularExpression pattern(QStringLiteral("^tty(USB|ACM|S)(\\d{1,9})$"));
    static const QStringList kinds{QStringLiteral("USB"), QStringLiteral("ACM"), QStringLiteral("S")};
    QList<KernelName> names;
    for (const QString &name : listing.devNames) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch() || listing.idleUarts.contains(name))
            continue;
        // Kind is the capture's index in kinds: USB 0, ACM 1, S 2.
        names.append({int(kinds.indexOf(m.captured(1))), m.captured(2).toLongLong(), name});
    }
    std::sort(names.begin(), names.end(), [](const KernelName &a, const KernelName &b) {
        return std::tie(a.kind, a.number) < std::tie(b.kind, b.number);
    });
    for (const KernelName &n : names)
        offered.append({QStringLiteral("/dev/") + n.name, {}});
    return offered;
}
