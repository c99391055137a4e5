/*
 * Converts TStockIOSetting to and from the two fixed-layout strings. buildPara appends fields with
 * ParaBuilder, and padTo fixes where each block starts. readPara reads the same 1-based positions
 * back. For example, padTo(20) puts the 'o'/'i' mode at position 21, where readPara looks for it.
 * Both start from defaults, so anything not read keeps its default value. GetSaveFDef describes
 * the result-row fields that the current settings allow, and both directions use it to filter
 * rows.
 */
#include "addins/StockIO1300/stockiopara.h"

#include "addins/common/inspectionbar.h"
#include "addins/common/inspectionclass.h"
#include "addins/common/parabuilder.h"
#include "addins/common/paraslot.h"
#include "addins/common/saverows.h"
#include "common/para.h"

#include <algorithm>

namespace stockio {

namespace {

using inspectionbar::Form;
using saverows::lengthOf;

// Only the maximum and the first length are set; every other field keeps TBarDat's own defaults.
TBarDat initBarDat(int length) {
    TBarDat bar;
    bar.BMax = inspectionbar::kDigitLimit;
    bar.DLen[0] = length;
    return bar;
}

std::optional<QByteArray> barcode(const TBarDat &bar) {
    return inspectionbar::GetBarDat(Form::StockIO, bar);
}

// SetBarDat takes the barcode text and its 8-byte digit range as one buffer, with bar as the
// starting record.
TBarDat parsed(QByteArrayView string, QByteArrayView range, const TBarDat &bar) {
    return inspectionbar::SetBarDat(Form::StockIO, string.toByteArray() + range.toByteArray(), bar);
}

} // namespace

TStockIOSetting defaults() {
    TStockIOSetting s;
    s.DKBarDat = initBarDat(10);
    s.DpBarDat = initBarDat(10);
    s.LocBarDat = initBarDat(14);
    s.SCBarDat = initBarDat(20);
    s.ok = {bzdat::kDefaultDspTime, TBzDat{QString(), 1, 1, 5, 1, 0}};
    s.ng = {bzdat::kDefaultDspTime, TBzDat{QString(), 2, 3, 1, 1, 0}};
    // Ten result rows, each holding "H".
    s.rows = QList<QByteArray>(10, "H");
    return s;
}

SaveFieldList GetSaveFDef(const TStockIOSetting &s) {
    savefields::StockIOSettings f;
    f.shipping = s.shipping;
    f.dataClass = {s.dataClass.used, s.dataClass.name, lengthOf(s.dataClass.most)};
    f.voucher = {s.voucher.used, s.voucher.name, lengthOf(s.voucherLen)};
    f.location = s.location;
    f.locationLen = lengthOf(s.locationLen);
    f.productLen = lengthOf(s.productLen);
    f.perBoxLen = lengthOf(s.perBoxLen);
    f.boxesLen = lengthOf(s.boxesLen);
    f.productInfo = s.productInfo;
    f.productInfoLen = lengthOf(s.infoLen);
    return saverows::fitting(savefields::stockIO(f));
}

std::optional<QList<QByteArray>> buildPara(const TStockIOSetting &s) {
    const auto dkBar = barcode(s.DKBarDat);
    // Only the data-class barcode makes the whole build fail here; the other barcodes are handed
    // on as optionals.
    if (!dkBar)
        return std::nullopt;
    ParaBuilder p0;
    // Saving flag at 1, result file at 2 to 13, or twelve spaces when not saving. readPara reads
    // the file only when the flag is set.
    p0.flag(s.saving).add(s.saving ? PutParaStr(s.resultFile, 12) : QByteArray(12, ' ')).padTo(20);
    // Mode at 21, then the location, compare and product-information flags at 22 to 24.
    p0.add(s.shipping ? "o" : "i").flag(s.location).flag(s.locationCompare).flag(s.productInfo).padTo(30);
    p0.add(inspectionclass::put(DataClassLayout::stockIO(), s.dataClass, DataTypeList::eleven(), *dkBar)).padTo(180);
    // From 321: info file (15 bytes), then lengths at 336, 338, 340, 342 (3 bytes), 345 and 347.
    // After the pad to 350, the two 8-byte digit ranges sit at 351 and 359, which are the slots
    // readPara reads.
    p0.add(inspectionclass::putVoucher(s.voucher, 20, barcode(s.DpBarDat)))
        .padTo(320)
        .add(PutParaStr(s.infoFile, 15))
        .add(PutParaNum(s.voucherLen, 2))
        .add(s.location ? PutParaNum(s.locationLen, 2) : QByteArray("06"))
        .add(PutParaNum(s.productLen, 2))
        .add(PutParaNum(s.infoLen, 3))
        .add(PutParaNum(s.perBoxLen, 2))
        .add(PutParaNum(s.boxesLen, 2))
        .padTo(350)
        .add(inspectionbar::digitRange(s.DKBarDat))
        .add(inspectionbar::digitRange(s.DpBarDat));

    ParaBuilder p1;
    // Location barcode from 1 (read as 104 bytes), product barcode from 111, then the box-input
    // and by-products flags at 215 and 216.
    p1.add(barcode(s.LocBarDat)).padTo(110).add(barcode(s.SCBarDat));
    p1.flag(s.boxInput).flag(s.byProducts).padTo(360);
    // Buzzers at 361 and 386, 25 bytes each as readPara reads them. Result rows start at 421, and
    // the digit ranges sit at 461 and 469.
    p1.add(GetBzDat(s.ok, kWavWidth)).add(GetBzDat(s.ng, kWavWidth)).padTo(420);
    // The count index is stored one-based; readPara subtracts one and clamps to 0 to 9. For
    // example, "03" reads back as index 2, and "00" as 0.
    p1.add(saverows::put(GetSaveFDef(s), s.rows, s.countIndex + 1, s.saving, "S01")).padTo(460);
    p1.add(inspectionbar::digitRange(s.LocBarDat)).add(inspectionbar::digitRange(s.SCBarDat)).padTo(500);

    const auto para0 = p0.para0(addinprograms::stockIO());
    const auto para1 = p1.result();
    if (!para0 || !para1)
        return std::nullopt;
    // Para2 is empty, as stockiopara.h describes.
    return QList<QByteArray>{*para0, *para1, QByteArray()};
}

TStockIOSetting readPara(QByteArrayView p0, QByteArrayView p1) {
    TStockIOSetting s = defaults();
    s.shipping = GetParaStr(p0, 21, 1) == u"o"_qs;
    s.location = paraslot::isOne(p0, 22);
    s.locationCompare = paraslot::isOne(p0, 23);
    s.productInfo = paraslot::isOne(p0, 24);

    const DataClassLayout &layout = DataClassLayout::stockIO();
    s.dataClass = inspectionclass::get(layout, p0, DataTypeList::eleven());
    // The class barcode is parsed only when the class is used and read by barcode; otherwise
    // DKBarDat keeps its default.
    if (s.dataClass.used && s.dataClass.barcode)
        s.DKBarDat = parsed(inspectionclass::barString(layout, p0), paraslot::slot(p0, 351, 8), s.DKBarDat);

    s.voucher = inspectionclass::getVoucher(p0, 181, 20, 20);
    if (s.voucher.barcode)
        s.DpBarDat = parsed(paraslot::slot(p0, inspectionclass::voucherBarStart(181, 20), 104), paraslot::slot(p0, 359, 8), s.DpBarDat);

    s.infoFile = paraslot::textAt(p0, 321, 15);
    s.voucherLen = inspectionclass::lengthAt(p0, 336, 2, 8, 20);
    s.locationLen = inspectionclass::lengthAt(p0, 338, 2, 6, 20);
    s.productLen = inspectionclass::lengthAt(p0, 340, 2, 13, 40);
    s.infoLen = inspectionclass::lengthAt(p0, 342, 3, 40, 120);
    s.perBoxLen = inspectionclass::lengthAt(p0, 345, 2, 6, 6);
    s.boxesLen = inspectionclass::lengthAt(p0, 347, 2, 6, 6);

    s.LocBarDat = parsed(paraslot::slot(p1, 1, 104), paraslot::slot(p1, 461, 8), s.LocBarDat);
    s.SCBarDat = parsed(paraslot::slot(p1, 111, 104), paraslot::slot(p1, 469, 8), s.SCBarDat);
    s.boxInput = paraslot::isOne(p1, 215);
    s.byProducts = paraslot::isOne(p1, 216);
    s.ok = SetBzDat(paraslot::slot(p1, 361, 25), kWavWidth);
    s.ng = SetBzDat(paraslot::slot(p1, 386, 25), kWavWidth);

    // Read last because GetSaveFDef needs the lengths and flags above already filled. The stored
    // row codes are kept only if the current settings allow them.
    s.saving = paraslot::isOne(p0, 1);
    if (s.saving) {
        s.resultFile = paraslot::textAt(p0, 2, 12);
        s.countIndex = std::clamp(GetParaInt(p1, 421, 2, 1) - 1, 0, 9);
        s.rows = saverows::allowedCodes(GetSaveFDef(s), saverows::lettersOf(paraslot::slot(p1, 423, 30)));
    } else {
        s.rows = saverows::allowedCodes(GetSaveFDef(s), {});
    }
    return s;
}

} // namespace stockio
