/*
 * Checks the data-matching settings and builds the entries of the condition dialog's lists.
 * CheckData calls the item, side, condition and save checks in a fixed order and stops at the
 * first failure, which it returns as a Problem naming the spot to show. cmpChoices builds the
 * lists, and ChkCmpDat checks conditions against those same lists. CheckSaveDat repairs the save
 * rows against the SaveFieldList from GetSaveDef. The master functions convert between the
 * dialog's text edits and TMstDat, pulling numbers into their ranges.
 */
#include "addins/DataMatch1300/dmcheck.h"

#include <algorithm>

namespace datamatch {

namespace {

// Gives 'A' for 0 and 'E' for 4, the suffix of each list entry.
QString letter(int i) {
    return QString(QChar(u'A' + i));
}

int dataCount(const TBarDat &bar) {
    // A barcode always offers at least one datum, so a DCN of 0 counts as 1.
    return std::clamp(bar.DCN, 1, kBarRows);
}

int masterCount(const TMstDat &mst) {
    // A master without a file name supplies no data, whatever its SdCn says.
    return mst.FName.isEmpty() ? 0 : std::clamp(mst.SdCn, 0, kMasterData);
}

bool positionValid(int top) {
    // The value 9999 stands outside the 1-3000 range because the terminal fills that position
    // itself.
    return (top >= 1 && top <= kPositionLimit) || top == kAppended;
}

// Checks in this order: the name, then the digit edits for types with typed digits, then the
// barcode. The additional flag and the index are passed into the Problem so the caller can find
// the item.
std::optional<Problem> itemProblem(const TItem &item, bool additional, int index) {
    const auto problem = [&](Spot spot, const QString &text) {
        return std::optional(Problem{spot, additional, index, text});
    };
    if (item.name.isEmpty())
        return problem(Spot::Name, u"項目名を入力してください。"_qs);
    if (DataTypeList::seven().typed(item.type)) {
        if (item.most.isEmpty())
            return problem(Spot::Most, u"入力最大桁数を入力してください。"_qs);
        if (item.fewest.isEmpty())
            return problem(Spot::Fewest, u"入力最小桁数を入力してください。"_qs);
        const int limit = kMatchDigits.limit(item.wide);
        // toInt gives 0 for text that is not a number. For example, most "5" and fewest "8" pass
        // the limit checks but fail the last one, which is reported at Fewest.
        const int most = item.most.toInt(), fewest = item.fewest.toInt();
        if (most > limit)
            return problem(Spot::Most, u"入力最大桁数を再入力してください。"_qs);
        if (fewest > limit)
            return problem(Spot::Fewest, u"入力最小桁数を再入力してください。"_qs);
        if (most < fewest)
            return problem(Spot::Fewest, u"入力最大/最小桁数を再入力してください。"_qs);
    }
    // An item's barcode is in the short form, so only its single row is checked.
    if (item.readsBarcode())
        if (const auto text = barProblem(item.bar, 1))
            return problem(Spot::BarcodeBox, *text);
    return std::nullopt;
}

std::optional<Problem> saveProblem(const TSaveSet &save) {
    if (!save.on)
        return std::nullopt;
    if (save.file.isEmpty())
        return Problem{Spot::SaveFile, false, 0, u"保存ファイル名を入力してください。"_qs};
    const QString again = u"保存データを再設定してください。"_qs;
    // Only the first fields rows are checked; rows beyond the count are ignored.
    const int fields = std::clamp(save.fields, 1, kSaveFields);
    for (int i = 0; i < fields; ++i) {
        if (save.SaveDat[i].top == 0)
            return Problem{Spot::SaveTop, false, i, again};
        if (save.SaveDat[i].len <= 0)
            return Problem{Spot::SaveLen, false, i, again};
    }
    // Only one row may be the count field 'T'. The second 'T' found is reported at its own index.
    bool counted = false;
    for (int i = 0; i < fields; ++i) {
        if (save.SaveDat[i].type != 'T')
            continue;
        if (counted)
            return Problem{Spot::SaveType, false, i, u"照合数の設定は１つにしてください。"_qs};
        counted = true;
    }
    // DSaveNG is a 1-based row number. With fields 2, a DSaveNG of 3 fails. A row in range also
    // fails unless its type is M, S or 1-5.
    if (save.DSaveNG > 0
        && (save.DSaveNG > fields || !QByteArrayView("MS12345").contains(save.SaveDat[save.DSaveNG - 1].type)))
        return Problem{Spot::DSaveNG, false, 0, u"重複保存拒否設定が違います。"_qs};
    return std::nullopt;
}

} // namespace

// Codes follow TCmpDat: source data from 0, source master from 5, destination master from 15. For
// example, a source DCN of 2, a source master with SdCn 3 and an unset destination master give
// right entries A, B (codes 0, 1) and A, B, C (codes 5, 6, 7).
CmpChoices cmpChoices(const TSide &source, const TSide &destination) {
    CmpChoices out;
    for (int i = 0; i < dataCount(destination.bar); ++i)
        out.left << u"照合先ﾃﾞｰﾀ"_qs + letter(i);
    const auto group = [&](const QString &caption, int count, int firstCode) {
        for (int i = 0; i < count; ++i) {
            out.right << caption + letter(i);
            out.codes << firstCode + i;
        }
    };
    group(u"照合元ﾃﾞｰﾀ"_qs, dataCount(source.bar), 0);
    group(u"照合元ﾏｽﾀｰ"_qs, masterCount(source.mst), 5);
    group(u"照合先ﾏｽﾀｰ"_qs, masterCount(destination.mst), 15);
    return out;
}

bool ChkCmpDat(const TCmpDat &cmp, const TSide &source, const TSide &destination) {
    // The mode's index plus one gives the number of conditions: '*' gives 1, 'A' gives 2 and 'D'
    // gives 5. A letter that is not found gives 0 and fails the check.
    const int conditions = int(QByteArrayView("*ABCD").indexOf(cmp.CmpMode)) + 1;
    if (conditions == 0 || cmp.CmpMode == '\0')
        return false;
    const CmpChoices choices = cmpChoices(source, destination);
    // Cmp1 is an index into the left list, but Cmp2 is a code that must appear in codes.
    for (int i = 0; i < conditions; ++i)
        if (cmp.Cmp1[i] < 0 || cmp.Cmp1[i] >= choices.left.size() || !choices.codes.contains(cmp.Cmp2[i]))
            return false;
    return true;
}

// The order is: a type or user barcode, a format character, a complete data check when its mode is
// on, and then each matching row's position and length.
std::optional<QString> barProblem(const TBarDat &bar, int rows) {
    if (bar.BarType.isEmpty() && bar.BarUser.isEmpty())
        return u"読取バーコードを設定してください。"_qs;
    if (bar.BFmt.isNull())
        return u"読取ﾊﾞｰｺｰﾄﾞﾃﾞｰﾀﾌｫｰﾏｯﾄを設定してください。"_qs;
    if (bar.BChkMode != 0 && (bar.BChkTop < 1 || bar.BChkStr.isEmpty()))
        return u"読取ﾊﾞｰｺｰﾄﾞのﾃﾞｰﾀﾁｪｯｸを再設定してください。"_qs;
    for (int i = 0; i < std::clamp(rows, 1, kBarRows); ++i) {
        if (!positionValid(bar.DTop[i]))
            return u"読取ﾊﾞｰｺｰﾄﾞの照合元ﾃﾞｰﾀを再設定してください。"_qs;
        if (bar.DLen[i] < 1 || bar.DLen[i] > kPositionLimit)
            return u"読取ﾊﾞｰｺｰﾄﾞの照合ﾃﾞｰﾀを再設定してください。"_qs;
    }
    return std::nullopt;
}

SaveFieldList GetSaveDef(const Settings &s) {
    // The result letter goes through SetSaveType and GetSaveType, so an unknown letter is treated
    // as 'O'.
    return savefields::dataMatch({s.dataClassItems, s.additionalData, GetSaveType(SetSaveType(s.save.result))});
}

void CheckSaveDat(TSaveSet &save, const SaveFieldList &allowed) {
    // The fallback for result rows is the last of O, N and W that is allowed, or 'O' when none is.
    char result = 'O';
    for (char c : {'O', 'N', 'W'})
        if (allowed.allows(QByteArray(1, c)))
            result = c;
    for (TSaveDat &f : save.SaveDat) {
        if (QByteArrayView("ONW").contains(f.type) && !allowed.allows(QByteArray(1, f.type)))
            f.type = result;
        // A letter that is still not allowed becomes 'M', which also catches a fallback that is
        // itself not allowed.
        if (!allowed.allows(QByteArray(1, f.type)))
            f.type = 'M';
        const int kind = allowed.indexOf(QByteArray(1, f.type));
        const SaveFieldKind k = kind >= 0 ? allowed.at(kind) : SaveFieldKind{};
        // A kind with a fixed position overrides the row's position, and also its length when the
        // kind gives one.
        if (k.position != 0) {
            f.top = k.position;
            if (k.length != 0)
                f.len = k.length;
            continue;
        }
        if (f.top != kAppended)
            f.top = std::clamp(f.top, 1, kPositionLimit);
        f.len = std::clamp(f.len, 1, kPositionLimit);
    }
}

int lengthWithin(int top, int len) {
    if (top == kAppended || top < 1)
        return len;
    // For example, top 2990 with len 20 gives min(20, 11) = 11, ending at 3000.
    return std::min(len, kPositionLimit - top + 1);
}

bool rowTyped(char type) {
    return QByteArrayView("H123MCabcT").contains(type);
}

bool rowPositionFixed(char type) {
    return type == 'H' || type == 'T';
}

std::optional<Problem> CheckData(const Settings &s) {
    // Only the first dataClassItems items are checked, and never more than three.
    for (int i = 0; i < std::min(s.dataClassItems, kItems); ++i)
        if (auto p = itemProblem(s.DK[i], false, i))
            return p;
    if (s.MK.name.isEmpty())
        return Problem{Spot::SourceName, false, 0, u"項目名を入力してください。"_qs};
    if (const auto text = barProblem(s.MK.bar, dataCount(s.MK.bar)))
        return Problem{Spot::SourceBarcode, false, 0, *text};
    if (s.CK.name.isEmpty())
        return Problem{Spot::DestinationName, false, 0, u"項目名を入力してください。"_qs};
    if (const auto text = barProblem(s.CK.bar, dataCount(s.CK.bar)))
        return Problem{Spot::DestinationBarcode, false, 0, *text};
    // The conditions are checked only after both sides have a name and a valid barcode, because
    // their lists come from those barcodes.
    if (!ChkCmpDat(s.CmpDat, s.MK, s.CK))
        return Problem{Spot::Conditions, false, 0, u"照合条件を設定してください。"_qs};
    for (int i = 0; i < std::min(s.additionalData, kItems); ++i)
        if (auto p = itemProblem(s.SK[i], true, i))
            return p;
    if (s.OkDspTime.isEmpty())
        return Problem{Spot::OkTime, false, 0, u"OK表示時間を入力してください。"_qs};
    if (s.NgDspTime.isEmpty())
        return Problem{Spot::NgTime, false, 0, u"NG表示時間を入力してください。"_qs};
    return saveProblem(s.save);
}

std::optional<MasterProblem> checkMasterInput(const MasterInput &in) {
    // A master with no file name is not used, so its other edits are not checked.
    if (in.FName.isEmpty())
        return std::nullopt;
    if (in.KeyFld.isEmpty())
        return MasterProblem{MasterField::KeyFld, 0, u"検索キーフィールドを入力してください。"_qs};
    if (in.display && in.DspFld.isEmpty())
        return MasterProblem{MasterField::DspFld, 0, u"表示データフィールドを入力してください。"_qs};
    // Data field edits beyond SdCn are not checked.
    for (int i = 0; i < std::clamp(in.SdCn, 0, kMasterData); ++i)
        if (in.SdFld[i].isEmpty())
            return MasterProblem{MasterField::SdFld, i, u"照合データフィールドを入力してください。"_qs};
    return std::nullopt;
}

TMstDat masterFromInput(const MasterInput &in) {
    TMstDat mst;
    mst.FName = in.FName;
    // An empty or non-numeric edit falls back to 1 for the key and 2 for the data fields.
    mst.KeyFld = numberOr(in.KeyFld, 1);
    mst.KeyDat = std::clamp(in.KeyDat, 0, kBarRows - 1);
    mst.KeyChk = in.KeyChk ? '1' : '0';
    // With display off, DspFld is stored as 0, which means none.
    mst.DspFld = in.display ? numberOr(in.DspFld, 2) : 0;
    mst.SdCn = std::clamp(in.SdCn, 0, kMasterData);
    // All five data fields are converted, including those beyond SdCn.
    for (int i = 0; i < kMasterData; ++i)
        mst.SdFld[i] = numberOr(in.SdFld[i], 2);
    return mst;
}

MasterInput masterToInput(const TMstDat &mst, int barData) {
    MasterInput in;
    in.FName = mst.FName;
    in.KeyFld = QString::number(mst.KeyFld);
    // KeyDat is bounded by the barcode's rows. For example, barData 2 limits KeyDat to 1 (datum
    // B).
    in.KeyDat = std::clamp(mst.KeyDat, 0, std::clamp(barData, 1, kBarRows) - 1);
    in.KeyChk = mst.KeyChk == '1';
    in.display = mst.DspFld > 0;
    // A DspFld of 0 shows the box unticked and the edit empty.
    in.DspFld = mst.DspFld > 0 ? QString::number(mst.DspFld) : QString();
    in.SdCn = std::clamp(mst.SdCn, 0, kMasterData);
    for (int i = 0; i < kMasterData; ++i)
        in.SdFld[i] = QString::number(mst.SdFld[i]);
    return in;
}

} // namespace datamatch
