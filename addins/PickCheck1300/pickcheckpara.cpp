/*
 * Converts PickCheck1300's settings to and from its two parameter strings, Para0 and Para1.
 * buildPara writes each block at fixed 1-based offsets that readPara reads back, and GetSendFDef
 * decides which result-row codes the current lengths allow. Both strings must build, or nothing is
 * returned.
 */
#include "addins/PickCheck1300/pickcheckpara.h"

#include "addins/common/inspectionbar.h"
#include "addins/common/inspectionclass.h"
#include "addins/common/parabuilder.h"
#include "addins/common/paraslot.h"
#include "addins/common/saverows.h"
#include "common/para.h"

#include <algorithm>

namespace pickcheck {

namespace {

using inspectionbar::Form;
using saverows::lengthOf;

std::optional<QByteArray> barcode(const TBarDat &bar) {
    return inspectionbar::GetBarDat(Form::PickCheck, bar);
}

} // namespace

TPickCheckSetting defaults() {
    TPickCheckSetting s;
    s.ok = {bzdat::kDefaultDspTime, TBzDat{QString(), 1, 1, 5, 1, 0}};
    s.ng = {bzdat::kDefaultDspTime, TBzDat{QString(), 2, 3, 1, 1, 0}};
    // Ten result rows: the first is "H", the rest "C".
    s.rows = QList<QByteArray>(10, "C");
    s.rows[0] = "H";
    return s;
}

SaveFieldList GetSendFDef(const TPickCheckSetting &s) {
    savefields::PickCheckSettings f;
    f.picking = s.picking;
    // lengthOf turns each length's text into a number for the field list.
    f.dataClass = {s.dataClass.used, s.dataClass.name, lengthOf(s.dataClass.most)};
    f.voucher = {s.voucher.used, s.voucher.name, lengthOf(s.voucherLen)};
    f.productLen = lengthOf(s.productLen);
    f.productInfoLen = lengthOf(s.infoLen);
    f.quantityLen = lengthOf(s.quantityLen);
    return saverows::fitting(savefields::pickCheck(f));
}

std::optional<QList<QByteArray>> buildPara(const TPickCheckSetting &s) {
    // The data class barcode is needed inside the class block, so its failure ends the build.
    const auto dkBar = barcode(s.DKBarDat);
    if (!dkBar)
        return std::nullopt;
    ParaBuilder p0;
    // The save flag is at byte 1, the result file name at 2-15 (spaces when not saving) and the
    // mode letter at 16.
    p0.flag(s.saving).add(s.saving ? PutParaStr(s.resultFile, 14) : QByteArray(14, ' '));
    p0.add(s.picking ? "P" : "K");
    // Padding to 188 makes the voucher block start at byte 189.
    p0.add(inspectionclass::put(DataClassLayout::pickCheck(), s.dataClass, DataTypeList::eleven(), *dkBar)).padTo(188);
    // The information file takes 344-357, then the lengths at 358, 360, 362 (three digits) and
    // 365.
    p0.add(inspectionclass::putVoucher(s.voucher, 22, barcode(s.DpBarDat)))
        .padTo(343)
        .add(PutParaStr(s.infoFile, 14))
        .add(PutParaNum(s.voucherLen, 2))
        .add(PutParaNum(s.productLen, 2))
        .add(PutParaNum(s.infoLen, 3))
        .add(PutParaNum(s.quantityLen, 2));

    ParaBuilder p1;
    // In Para1, the part barcode takes 1-105, quantity input is at 106 and the remote flag at 122.
    // The OK and NG settings follow at 123 and 150, the row count at 201 and the rows from 203.
    p1.add(barcode(s.SCBarDat)).flag(s.quantityInput).padTo(121).flag(s.remote);
    p1.add(GetBzDat(s.ok, kWavWidth)).add(GetBzDat(s.ng, kWavWidth)).padTo(200);
    p1.add(saverows::put(GetSendFDef(s), s.rows, s.countIndex + 1, s.saving, "C01")).padTo(500);

    const auto para0 = p0.para0(addinprograms::pickCheck());
    const auto para1 = p1.result();
    if (!para0 || !para1)
        return std::nullopt;
    return QList<QByteArray>{*para0, *para1};
}

TPickCheckSetting readPara(QByteArrayView p0, QByteArrayView p1) {
    TPickCheckSetting s = defaults();
    // Any mode letter other than "P" reads as inspection.
    s.picking = GetParaStr(p0, 16, 1) == u"P"_qs;

    const DataClassLayout &layout = DataClassLayout::pickCheck();
    s.dataClass = inspectionclass::get(layout, p0, DataTypeList::eleven());
    if (s.dataClass.used && s.dataClass.barcode)
        s.DKBarDat = inspectionbar::SetBarDat(Form::PickCheck, inspectionclass::barString(layout, p0), s.DKBarDat);

    s.voucher = inspectionclass::getVoucher(p0, 189, 22, 20);
    if (s.voucher.barcode)
        s.DpBarDat = inspectionbar::SetBarDat(Form::PickCheck, paraslot::slot(p0, inspectionclass::voucherBarStart(189, 22), 105),
                                              s.DpBarDat);

    s.infoFile = paraslot::textAt(p0, 344, 14);
    // The third number matches the setting's default length and the fourth the edit's limit.
    s.voucherLen = inspectionclass::lengthAt(p0, 358, 2, 8, 20);
    s.productLen = inspectionclass::lengthAt(p0, 360, 2, 13, 40);
    s.infoLen = inspectionclass::lengthAt(p0, 362, 3, 40, 120);
    s.quantityLen = inspectionclass::lengthAt(p0, 365, 2, 6, 6);

    s.SCBarDat = inspectionbar::SetBarDat(Form::PickCheck, paraslot::slot(p1, 1, 105), s.SCBarDat);
    s.quantityInput = paraslot::isOne(p1, 106);
    s.remote = paraslot::isOne(p1, 122);
    s.ok = SetBzDat(paraslot::slot(p1, 123, 27), kWavWidth);
    s.ng = SetBzDat(paraslot::slot(p1, 150, 27), kWavWidth);

    // When not saving, rows are read from "C13" and the count index keeps its default.
    s.saving = paraslot::isOne(p0, 1);
    QByteArrayView piece = "C13";
    if (s.saving) {
        s.resultFile = paraslot::textAt(p0, 2, 14);
        // The stored count is 1-based, and the index is clamped to 0-9 for the ten rows.
        s.countIndex = std::clamp(GetParaInt(p1, 201, 2, 1) - 1, 0, 9);
        piece = paraslot::slot(p1, 203, 30);
    }
    // This must come after every length is read, because GetSendFDef depends on them. Codes the
    // settings no longer allow are replaced.
    s.rows = saverows::allowedCodes(GetSendFDef(s), saverows::lettersOf(piece));
    return s;
}

} // namespace pickcheck
