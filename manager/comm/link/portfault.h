#pragma once
// Why a device could not be opened as a port, and the line that tells the user so. The platform
// halves find the reason (posixserialport.cpp from errno and the processes holding the device,
// win32serialport.cpp from the system's error code); the words are here, for both.
#include <QString>

enum class PortFault {
    None,        // no reason known (or nothing failed)
    Missing,     // no such device, or no port behind the device node
    Busy,        // another program holds it
    Forbidden,   // the user may not open it
    NotAPort,    // it exists but is not a serial device
    Other,       // anything else: the system's own words say what
};

struct PortOpenFailure {
    PortFault fault = PortFault::None;
    QString systemMessage;   // the system's words for the error, for Other
    QString holder;          // for Busy: the program that holds the device, when it can be found
};

// The reason an errno value of opening or locking a device stands for.
PortFault portFaultFromErrno(int error);

// The program holding a device as the user is told it: "minicom（プロセス番号 4711）".
QString holderDescription(const QString &command, qint64 processId);

// One line naming the device and the reason, added below the message that the port cannot be
// used; empty when no reason is known.
QString portFaultDetail(const QString &device, const PortOpenFailure &failure);

// A message that a port cannot be used, with the detail line below it (after CR LF) when there is
// one.
QString withFaultDetail(const QString &message, const QString &device, const PortOpenFailure &failure);
