#include "tools/gallery/gallery.h"

#include "common/ui/fonts.h"
#include "manager/comm/comstate.h"
#include "manager/comm/link/memorylink.h"
#include "manager/comm/ui/setcommode.h"
#include "manager/comm/ui/setcompara.h"

#include <QMessageBox>

namespace {

// Every port probes fine, so the picture shows the dialog as the user first sees it.
class AlwaysOpens final : public SerialLinkOpener {
public:
    LinkOpenResult open(const QString &, qint32) override {
        return {std::move(MemoryLink::pair().first), LinkOpenStep::Ok};
    }
};

} // namespace

GALLERY_ENTRY(comm-port-settings) {
    static AlwaysOpens opener;
    return new TSetComForm({1, 115200, 1, 1}, nullptr, &opener);
}

GALLERY_ENTRY(comm-mode-settings) {
    TComMode &mode = ComState::instance().mode;
    mode = TComMode();
    mode.LogEnable = true;
    mode.LogFolder = QStringLiteral("/home/user/zel1300/log/");
    mode.DefRxFolder = QStringLiteral("/home/user/zel1300/rx/");
    mode.DefTxFolder = QStringLiteral("/home/user/zel1300/tx/");
    return new TSetComModeForm;
}

GALLERY_ENTRY(comm-mode-settings-incomplete) {
    ComState::instance().mode = TComMode();
    return new TSetComModeForm;
}

GALLERY_ENTRY(comm-port-busy-message) {
    auto *box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Ostrel通信ﾌﾟﾛｸﾞﾗﾑ"),
                                QStringLiteral("COM3 は既に使用されているか\r\n使用不可の状態です。"), QMessageBox::Ok);
    box->setFont(ui::japaneseFont());
    return box;
}
