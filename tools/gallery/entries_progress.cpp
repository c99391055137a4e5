/*
 * Gallery entries for the communication progress window, the master send window and two result
 * messages. Each progress entry creates a TComForm for COM1 at a fixed position and replays
 * YmReport values through showReport() to reach its state. The message entries build their caption
 * and text from comOperationCaption and comResultMessage, using the operation and result numbers
 * given.
 */
#include "tools/gallery/gallery.h"

#include "manager/comm/ui/commain.h"
#include "manager/comm/ymtransfer.h"

GALLERY_ENTRY(progress-waiting) {
    return new TComForm(nullptr, QStringLiteral("通信ポート COM1 115200 bps"), QStringLiteral("COM1"), QPoint(100, 100));
}

GALLERY_ENTRY(progress-waiting-to-send) {
    auto *w = new TComForm(nullptr, QStringLiteral("通信ポート COM1 115200 bps"), QStringLiteral("COM1"), QPoint(100, 100));
    // A single transmit-start report; the sending entry below begins with the same one.
    w->showReport({YmReportKind::DspTxStart, 0, {}, {}, 0});
    return w;
}

GALLERY_ENTRY(progress-waiting-to-receive) {
    auto *w = new TComForm(nullptr, QStringLiteral("通信ポート COM1 115200 bps"), QStringLiteral("COM1"), QPoint(100, 100));
    w->showReport({YmReportKind::DspRxWait, 0, {}, {}, 0});
    return w;
}

GALLERY_ENTRY(progress-sending) {
    auto *w = new TComForm(nullptr, QStringLiteral("通信ポート COM1 115200 bps"), QStringLiteral("COM1"), QPoint(100, 100));
    w->showReport({YmReportKind::DspTxStart, 0, {}, {}, 0});
    // Reports are replayed in order: transmit start, the file name for the send stage, the gauge
    // maximum and then the gauge value, here 26 of 40.
    w->showReport({YmReportKind::DspFName, 0, YmStage::Send, QStringLiteral("NYUKA.DAT"), 0});
    w->showReport({YmReportKind::DspGaugeMax, 40, {}, {}, 0});
    w->showReport({YmReportKind::DspGauge, 26, {}, {}, 0});
    return w;
}

#include "manager/comm/ui/sendmst.h"

GALLERY_ENTRY(master-send) {
    // Takes a temporary file path, the master name, its field widths, the port and the speed.
    return new TSendMstForm(QStringLiteral("/tmp/master.tmp"), QStringLiteral("SHOHIN.DAT"), QStringLiteral("13,20,6"),
                            QStringLiteral("COM1"), 115200);
}

#include "common/ui/messages.h"
#include "manager/comm/comresult.h"
#include "manager/comm/ui/dspcomerror.h"

#include <QMessageBox>

GALLERY_ENTRY(message-receive-result) {
    ResultDetail detail;
    detail.rxFolder = QStringLiteral("/home/user/受信データ/");
    detail.storedFiles = {QStringLiteral("NYUKA.DAT"), QStringLiteral("SHUKKA.DAT")};
    // The receive folder appears in the detail and is passed again as the last argument of build.
    return QtMessages::build(nullptr, comOperationCaption(6), comResultMessage(6, 0, false, detail), MsgIcon::Information,
                             MsgButtons::Ok, detail.rxFolder);
}

GALLERY_ENTRY(message-send-without-widths) {
    ResultDetail detail;
    // Only the width file path is set in the detail for this message.
    detail.fldFile = QStringLiteral("/home/user/送信データ/NYUKA.fld");
    return QtMessages::build(nullptr, comOperationCaption(5), comResultMessage(5, 7, false, detail), MsgIcon::Stop,
                             MsgButtons::Ok);
}
