#pragma once
// The serial devices a system offers, in the order a user looks for them: a USB adapter by its
// stable name first, then the kernel's own names. The platform halves list what is there; the
// order and the choice are here.
#include <QList>
#include <QString>
#include <QStringList>

struct SerialDevice {
    QString path;     // what to open: "/dev/serial/by-id/usb-…-port0", "/dev/ttyUSB0", "COM3"
    QString target;   // for a link by name, the device it stands for ("/dev/ttyUSB0"); else empty

    friend bool operator==(const SerialDevice &, const SerialDevice &) = default;
};

// What a POSIX system shows of its serial devices.
struct SerialDeviceListing {
    QList<SerialDevice> byId;   // the links of /dev/serial/by-id, with their targets
    QStringList devNames;       // names in /dev; only ttyUSB<n>, ttyACM<n> and ttyS<n> count
    QStringList idleUarts;      // the ttyS<n> names the kernel knows no UART for
};

// The links by name first (by name), then ttyUSB, ttyACM and ttyS devices, each kind in number
// order (ttyUSB2 before ttyUSB10); a ttyS without a UART is left out.
QList<SerialDevice> offeredSerialDevices(const SerialDeviceListing &listing);
