/*
 * Gallery entries for the communication dialogs and the port-error messages. The port dialog gets
 * an opener whose every open succeeds over an in-memory link and whose device list is fixed. The
 * mode dialogs read the shared comSetup mode, which each entry resets before building. The
 * messages are built with the shared message builder from a text and its fault detail.
 */
#include "tools/gallery/gallery.h"

#include "common/ui/messages.h"
#include "manager/comm/link/memorylink.h"
#include "manager/comm/ui/ostrelui.h"
#include "manager/comm/ui/setcommode.h"
#include "manager/comm/ui/setcompara.h"

#include <QMessageBox>

namespace {

// Every port probes fine, so the picture shows the dialog as the user first sees it; the devices
// are those of a PC with a USB cradle plugged in.
class AlwaysOpens final : public SerialLinkOpener {
public:
    // Returns the first end of a fresh in-memory pair with an Ok step, whatever the arguments.
    LinkOpenResult open(const QString &, qint32) override {
        return {std::move(MemoryLink::pair().first), LinkOpenStep::Ok};
    }
    // The list has a by-id link paired with the tty it resolves to, and two plain ports with no
    // second value.
    QList<SerialDevice> devices() override {
        return {{QStringLiteral("/dev/serial/by-id/usb-Serial_Adapter_USB_UART_A50285BI-if00-port0"),
                 QStringLiteral("/dev/ttyUSB0")},
                {QStringLiteral("/dev/ttyUSB0"), {}},
                {QStringLiteral("/dev/ttyS0"), {}}};
    }
};

} // namespace

GALLERY_ENTRY(comm-port-settings) {
    // Static so the pointer passed to the dialog stays valid for as long as the program runs.
    static AlwaysOpens opener;
    return new TSetComForm({1, 115200, 1, 1}, nullptr, &opener);
}

GALLERY_ENTRY(comm-mode-settings) {
    // The mode is shared state, so it is reset first and no earlier entry's values show through.
    TComMode &mode = comSetup().mode;
    mode = TComMode();
    mode.LogEnable = true;
    mode.LogFolder = QStringLiteral("/home/user/zel1300/log/");
    mode.DefRxFolder = QStringLiteral("/home/user/zel1300/rx/");
    mode.DefTxFolder = QStringLiteral("/home/user/zel1300/tx/");
    return new TSetComModeForm;
}

GALLERY_ENTRY(comm-mode-settings-incomplete) {
    // Only reset, so the dialog shows none of the folders or the logging that the entry above
    // sets.
    comSetup().mode = TComMode();
    return new TSetComModeForm;
}

GALLERY_ENTRY(comm-port-busy-message) {
    // A busy fault whose holder description is built from a program name and a process number.
    const PortOpenFailure held{PortFault::Busy, {}, holderDescription(QStringLiteral("minicom"), 4711)};
    return QtMessages::build(nullptr, QStringLiteral("Ostrel通信ﾌﾟﾛｸﾞﾗﾑ"),
                               withFaultDetail(QStringLiteral("COM3 は既に使用されているか\r\n使用不可の状態です。"),
                                               QStringLiteral("/dev/ttyUSB0"), held),
                               MsgIcon::Stop, MsgButtons::Ok);
}

GALLERY_ENTRY(comm-port-forbidden-message) {
    // A forbidden fault with empty second and third fields, so the detail has no holder to
    // describe.
    return QtMessages::build(nullptr, QStringLiteral("Ostrel通信ﾌﾟﾛｸﾞﾗﾑ"),
                               withFaultDetail(QStringLiteral("COM1 は既に使用されているか\r\n使用不可の状態です。"),
                                               QStringLiteral("/dev/ttyUSB0"), {PortFault::Forbidden, {}, {}}),
                               MsgIcon::Stop, MsgButtons::Ok);
}
