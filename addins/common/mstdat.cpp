/*
 * Writes and reads the 20-byte master display string and turns the dialog's typed fields into a
 * record. Writing fails whole when any slot overflows. Reading copes with a short or bad string by
 * falling back to defaults field by field.
 */
#include "addins/common/mstdat.h"

#include "addins/common/paraslot.h"
#include "common/para.h"

std::optional<QByteArray> PutMstDat(const addin::TMstDat &mst) {
    const auto name = PutParaStr(mst.FName, 15);
    const auto key = PutParaInt(mst.KeyFld, 2);
    const auto dsp = PutParaInt(mst.DspFld, 2);
    if (!name || !key || !dsp)
        return std::nullopt;
    // Any KeyChk other than '1' is written as '0', so the last byte is always one of these two.
    return *name + *key + *dsp + (mst.KeyChk == '1' ? '1' : '0');
}

addin::TMstDat GetMstDatPara(QByteArrayView s) {
    addin::TMstDat mst;
    mst.FName = paraslot::textAt(s, 1, 15);
    if (mst.FName.isEmpty())
        return mst;
    // Slots are 1-based: name 1-15, key 16-17, display 18-19, check 20. A key below 1 becomes 1.
    mst.KeyFld = std::max(1, GetParaInt(s, 16, 2, 1));
    const int dsp = GetParaInt(s, 18, 2, 2);
    mst.DspFld = dsp < 1 ? 2 : dsp;
    // s[19] is byte 20 and is read only from a full-length string; a shorter string gets '0'.
    mst.KeyChk = s.size() >= mstdat::kLength ? s[19] : '0';
    return mst;
}

std::optional<MstProblem> checkMstInput(const MstInput &in) {
    if (in.FName.isEmpty())
        return std::nullopt;
    if (in.KeyFld.isEmpty())
        return MstProblem{MstField::KeyFld, u"検索キーフィールドを入力してください。"_qs};
    if (in.DspFld.isEmpty())
        return MstProblem{MstField::DspFld, u"表示データフィールドを入力してください。"_qs};
    return std::nullopt;
}

addin::TMstDat mstFromInput(const MstInput &in) {
    bool keyOk = false, dspOk = false;
    const int key = in.KeyFld.toInt(&keyOk);
    const int dsp = in.DspFld.toInt(&dspOk);
    // Numbers that parse are kept as they are; only text that does not parse gets the defaults 1
    // and 2.
    return {in.FName, keyOk ? key : 1, dspOk ? dsp : 2, in.KeyChk ? '1' : '0'};
}
