/*
 * Gallery entries that open the manager's barcode dialog on one sample collecting job: first with
 * a data check on code item 0, then with a code split by application identifiers. Both entries get
 * the job from sampleJob, which initializes it again on each call before the entry changes item 0.
 */
#include "tools/gallery/gallery.h"

#include "manager/editor/setbarcode.h"

namespace {

// A collecting job: a location group item, then code, lot, expiry and quantity; data item 0 edited.
TGyData &sampleJob() {
    // Static so the returned reference stays valid after the call; InitGyData resets it each time.
    static TGyData job;
    InitGyData(job, TAddGyDat{});
    job.GyName = QStringLiteral("入荷検品");
    job.GrCount = 1;
    InitKoData(job.GrKoDa[0], QStringLiteral("ロケーション"), 'A');
    const char16_t *names[] = {u"商品コード", u"ロット", u"使用期限", u"数量"};
    job.DaCount = 4;
    for (int k = 0; k < job.DaCount; ++k)
        InitKoData(job.DaKoDa[k], QString::fromUtf16(names[k]), 'A');
    TKoData &code = job.DaKoDa[0];
    // Item 0 is the one the dialog edits; its symbology letters and its ITF check-digit setting
    // are set here.
    code.KDInpMode = 3;
    code.KBar = QStringLiteral("AiMQ");
    code.KBItfDelCD = true;
    return job;
}

} // namespace

GALLERY_ENTRY(dialog-barcode-symbologies) {
    TGyData &job = sampleJob();
    TKoData &code = job.DaKoDa[0];
    code.KBDatChk = true;
    code.KBChkTop = 1;
    code.KBChkLen = 2;
    code.KBChkStr = QStringLiteral("49");
    return new TSetBarCodeForm(barrules::BarPlace(job, false, 0), QString());
}

GALLERY_ENTRY(dialog-barcode-ai-split) {
    TGyData &job = sampleJob();
    TKoData &code = job.DaKoDa[0];
    code.KBar = QStringLiteral("K");
    code.KBFmt = 7;
    code.KBDatChk = true;
    code.KBChkAi = QStringLiteral("01");
    code.KBChkLen = 14;
    code.KBCmpID = 'A';
    code.KBChkNgMd = 0;
    code.FWDatChk = true;
    code.FWCount = 3;
    // Three destinations, items 0 to 2, each paired with the AI code at the same index.
    code.FWDstKo = {0, 1, 2};
    code.FWAiCd = {QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("17")};
    return new TSetBarCodeForm(barrules::BarPlace(job, false, 0), QString());
}
