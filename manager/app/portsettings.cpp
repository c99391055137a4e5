/*
 * Loads the port settings from the communication key, storing the default for any value it cannot
 * read, then folds the speed and port into their accepted values.
 */
#include "manager/app/portsettings.h"

#include "common/settingsstore.h"
#include "manager/app/keys.h"

PortSettings loadPortSettings() {
    PortSettings s;
    SettingsStore key(QString::fromUtf16(keys::kCommKey));
    auto read = [&key](const char *name, int &field) {
        const QString value = QString::fromLatin1(name);
        if (const auto v = key.readInteger(value))
            field = *v;
        else
            key.writeInteger(value, field);
    };
    read("ComPort", s.ComP);
    read("ComSpeed", s.ComSpeed);
    read("RcvMode", s.RcvMode);
    read("WrMode", s.WrMode);
    // The folding comes after the write-back, so a stored 9600 stays in the key as it is but loads
    // as 115200.
    if (s.ComSpeed != 460800)
        s.ComSpeed = 115200;
    if (s.ComP < 1 || s.ComP > 9)
        s.ComP = 1;
    return s;
}
