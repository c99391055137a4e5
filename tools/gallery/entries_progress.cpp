#include "tools/gallery/gallery.h"

#include "manager/comm/ui/commain.h"
#include "manager/comm/ymtransfer.h"

GALLERY_ENTRY(progress-waiting) {
    return new TComForm(nullptr, QStringLiteral("通信ポート COM1 115200 bps"), QStringLiteral("COM1"), {100, 100});
}

GALLERY_ENTRY(progress-sending) {
    auto *w = new TComForm(nullptr, QStringLiteral("通信ポート COM1 115200 bps"), QStringLiteral("COM1"), {100, 100});
    w->showReport({YmReportKind::DspTxStart, 0, {}, {}, 0});
    w->showReport({YmReportKind::DspFName, 0, YmStage::Send, QStringLiteral("NYUKA.DAT"), 0});
    w->showReport({YmReportKind::DspGaugeMax, 40, {}, {}, 0});
    w->showReport({YmReportKind::DspGauge, 26, {}, {}, 0});
    return w;
}

#include "manager/comm/ui/sendmst.h"

GALLERY_ENTRY(master-send) {
    return new TSendMstForm(QStringLiteral("/tmp/master.tmp"), QStringLiteral("SHOHIN.DAT"), QStringLiteral("13,20,6"),
                            QStringLiteral("COM1"), 115200);
}
