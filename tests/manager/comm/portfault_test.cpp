/*
 * Checks how errno values from opening a serial device are sorted into PortFault kinds, and how
 * portFaultDetail and withFaultDetail turn a fault into the line the user reads. The first test
 * passes each errno through portFaultFromErrno and then portFaultDetail, so every kind's text is
 * checked against the fault the mapping actually produced. The second test covers a known holding
 * process, a message that gets the detail appended, and faults that carry no reason.
 */
#include "manager/comm/link/portfault.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(PortFault, ErrnoValuesAndTheLineTheUserReads) {
    const QString tty = QStringLiteral("/dev/ttyUSB0");
    struct Case {
        int error;
        PortFault fault;
        QString detail;
    };
    const QString missing = QStringLiteral("デバイス /dev/ttyUSB0 が見つかりません。接続とデバイス名を確認してください。");
    const QString busy = QStringLiteral("デバイス /dev/ttyUSB0 は他のプログラムが使用中です。");
    const QString forbidden = QStringLiteral(
        "デバイス /dev/ttyUSB0 を開く権限がありません。Debianでは dialout グループのユーザーが使用できます"
        "（sudo adduser ユーザー名 dialout の後、ログインし直してください）。");
    // Several errno values share a kind and therefore a text: three give Missing, two give Busy
    // and two give Forbidden. Only EINVAL falls through to Other.
    const Case cases[] = {
        {ENOENT, PortFault::Missing, missing},
        {EIO, PortFault::Missing, missing},   // a ttyS node without a UART
        {ENXIO, PortFault::Missing, missing},
        {EBUSY, PortFault::Busy, busy},       // another opener's exclusive flag
        {EWOULDBLOCK, PortFault::Busy, busy}, // another opener's lock
        {EACCES, PortFault::Forbidden, forbidden},
        {EPERM, PortFault::Forbidden, forbidden},
        {ENOTTY, PortFault::NotAPort, QStringLiteral("/dev/ttyUSB0 はシリアルポートではありません。")},
        {EINVAL, PortFault::Other, QStringLiteral("デバイス /dev/ttyUSB0 を開けません（Invalid argument）。")},
    };
    for (const Case &c : cases) {
        const PortFault fault = portFaultFromErrno(c.error);
        EXPECT_EQ(fault, c.fault) << c.error;
        // Every case passes the same reason string, but only the Other text shows it in
        // parentheses, so the other kinds must ignore it.
        EXPECT_EQ(portFaultDetail(tty, {fault, QStringLiteral("Invalid argument"), {}}), c.detail) << c.error;
    }
}

TEST(PortFault, BusyNamesTheHolderAndTheLineFollowsTheMessage) {
    const QString tty = QStringLiteral("/dev/ttyACM0");
    // A holder description built from a process name and number replaces the generic busy text.
    const PortOpenFailure held{PortFault::Busy, {}, holderDescription(QStringLiteral("minicom"), 4711)};
    EXPECT_EQ(portFaultDetail(tty, held), QStringLiteral("デバイス /dev/ttyACM0 は minicom（プロセス番号 4711）が使用中です。"));

    const QString message = QStringLiteral("COM1 は既に使用されているか\r\n使用不可の状態です。");
    EXPECT_EQ(withFaultDetail(message, tty, held),
              message + QStringLiteral("\r\nデバイス /dev/ttyACM0 は minicom（プロセス番号 4711）が使用中です。"));
    // No reason known (a fake, or a platform that cannot tell): the message stays as it is.
    EXPECT_EQ(withFaultDetail(message, tty, {}), message);
    // With Other and no reason, the parenthesised part is left out instead of appearing empty.
    EXPECT_EQ(portFaultDetail(tty, {PortFault::Other, {}, {}}), QStringLiteral("デバイス /dev/ttyACM0 を開けません。"));
}
