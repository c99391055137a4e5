/*
 * Checks which serial devices offeredSerialDevices offers from a listing of by-id links, device
 * names and idle UARTs, and in what order; an empty listing offers nothing.
 */
#include "manager/comm/link/serialdevices.h"

#include <gtest/gtest.h>

TEST(SerialDevices, NamesByIdFirstThenUsbAcmAndUartsInNumberOrder) {
    SerialDeviceListing listing;
    listing.byId = {
        {QStringLiteral("/dev/serial/by-id/usb-Serial_Adapter_A5-if00-port0"), QStringLiteral("/dev/ttyUSB10")},
        {QStringLiteral("/dev/serial/by-id/usb-Maker_Cradle_0002-if00"), QStringLiteral("/dev/ttyACM0")},
    };
    listing.devNames = {QStringLiteral("ttyS1"),   QStringLiteral("ttyUSB10"), QStringLiteral("ttyS0"),
                        QStringLiteral("ttyACM0"), QStringLiteral("ttyUSB2"),  QStringLiteral("ttySTM"),
                        QStringLiteral("ttyS10"),  QStringLiteral("ttyS2"),    QStringLiteral("ttyUSB")};
    listing.idleUarts = {QStringLiteral("ttyS1"), QStringLiteral("ttyS2")};

    // By-id links come first, sorted by path, each paired with its target, and their targets are
    // listed again by their own names. Then come ttyUSB, ttyACM and ttyS names in numeric order,
    // so ttyUSB2 precedes ttyUSB10. Idle UARTs ttyS1 and ttyS2 are left out, as are ttySTM and
    // ttyUSB.
    const QList<SerialDevice> expected = {
        {QStringLiteral("/dev/serial/by-id/usb-Maker_Cradle_0002-if00"), QStringLiteral("/dev/ttyACM0")},
        {QStringLiteral("/dev/serial/by-id/usb-Serial_Adapter_A5-if00-port0"), QStringLiteral("/dev/ttyUSB10")},
        {QStringLiteral("/dev/ttyUSB2"), {}},
        {QStringLiteral("/dev/ttyUSB10"), {}},
        {QStringLiteral("/dev/ttyACM0"), {}},
        {QStringLiteral("/dev/ttyS0"), {}},
        {QStringLiteral("/dev/ttyS10"), {}},
    };
    EXPECT_EQ(offeredSerialDevices(listing), expected);
    EXPECT_TRUE(offeredSerialDevices({}).isEmpty());
}
