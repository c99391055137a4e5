// The whole job set checked in a fixed order; the first problem wins.
#include "manager/model/checkbnf.h"

#include <algorithm>
#include <optional>

namespace rules {

namespace {

// Every failure carries this same caption.
const QString kCaption = QStringLiteral("入力エラー");

TCheckResult failure(const QString &text, TFocus focus) {
    return {kCaption, text, focus};
}

// Job-level problems name no item.
TFocus jobFocus(int job, FieldId field) {
    return {Page::Job, job, false, -1, field};
}

TFocus itemFocus(int job, bool group, int item, FieldId field) {
    return {Page::Job, job, group, item, field};
}

// GyCollect and GyItemQty collect data and have group lists. hasItems adds GyBarInfo, which has
// data items only.
bool collects(int mode) {
    return mode == GyCollect || mode == GyItemQty;
}

bool hasItems(int mode) {
    return collects(mode) || mode == GyBarInfo;
}

// This checks the texts on screen, not the model, in a fixed order. The first empty field fails
// with focus on the base page and no job.
std::optional<TCheckResult> checkBaseScreen(const TScreenTexts &s) {
    const std::pair<const QString *, FieldId> fields[] = {
        {&s.APOffTime, FieldId::APOffTimeNE}, {&s.Bar2Read, FieldId::Bar2ReadNE},
        {&s.DspErrTime, FieldId::DspErrTimeNE}, {&s.BzHz, FieldId::BzHzNE},
        {&s.BzCount, FieldId::BzCountNE}, {&s.BzOnTime, FieldId::BzOnTimeNE},
        {&s.BzOffTime, FieldId::BzOffTimeNE},
    };
    for (const auto &[text, field] : fields)
        if (text->isEmpty())
            return failure(emptyBaseFieldMessage(field), {Page::Base, -1, false, -1, field});
    return std::nullopt;
}

// The fields of the current job and item as the editor shows them.
std::optional<TCheckResult> checkJobScreen(const TJobSet &set, const TScreenTexts &s) {
    // GyCount is clamped to 1..kMaxGy first, so a set with no jobs still checks job 0. With
    // GyCount 3 and TmpGyNo 5, j is 2.
    const int j = std::clamp(s.TmpGyNo, 0, std::clamp(set.GyCount, 1, kMaxGy) - 1);
    const TGyData &job = set.GyData[j];
    if (s.GyName.isEmpty())
        return failure(QStringLiteral("業務名を入力してください。"), jobFocus(j, FieldId::GNameSE));
    if (!hasItems(job.GyMode))
        return std::nullopt;
    // The group list counts as shown only when the editor flag is set, the mode is not GyBarInfo
    // and groups exist. Otherwise the data list is checked.
    const bool group = s.shown.TmpGrFlg && job.GyMode != GyBarInfo && job.GrCount > 0;
    const int count = std::clamp(group ? job.GrCount : job.DaCount, 1, kMaxKo);
    // With an empty list, count becomes 1 and k becomes 0, so the focus still names the first
    // item.
    const int k = std::clamp(group ? s.shown.TmpGrNo : s.shown.TmpDaNo, 0, count - 1);
    auto at = [&](FieldId f) { return itemFocus(j, group, k, f); };
    if (s.KName.isEmpty())
        return failure(QStringLiteral("項目名表示文字列を入力してください。"), at(FieldId::KNameSE));
    if (s.KDLen.isEmpty())
        return failure(job.GyMode == GyBarInfo ? QStringLiteral("データ桁数を入力してください。")
                                               : QStringLiteral("データ保存桁数を入力してください。"),
                       at(FieldId::KDLenNE));
    if (!collects(job.GyMode))
        return std::nullopt;
    // The type comes from the model while the texts come from the screen. Types up to KdDigits
    // need digit counts, and types up to KdAmount need value limits. Later types need neither.
    const int t = (group ? job.GrKoDa : job.DaKoDa)[k].KDType;
    if (t <= KdDigits) {
        if (s.KDMax.isEmpty())
            return failure(QStringLiteral("入力最大桁数を入力してください。"), at(FieldId::KDMaxNE));
        if (s.KDMin.isEmpty())
            return failure(QStringLiteral("入力最小桁数を入力してください。"), at(FieldId::KDMinNE));
    } else if (t <= KdAmount) {
        if (s.KDMax.isEmpty())
            return failure(QStringLiteral("入力制限の最大値を入力してください。"), at(FieldId::KDMaxNE));
        if (s.KDMin.isEmpty())
            return failure(QStringLiteral("入力制限の最小値を入力してください。"), at(FieldId::KDMinNE));
    }
    return std::nullopt;
}

// The items of one list: each passes the item check and moves on within the list.
std::optional<TCheckResult> checkItems(const TJobSet &set, int j, bool group) {
    const TGyData &job = set.GyData[j];
    // A list with no items passes without any check.
    const int count = std::clamp(group ? job.GrCount : job.DaCount, 0, kMaxKo);
    const auto &items = group ? job.GrKoDa : job.DaKoDa;
    for (int k = 0; k < count; ++k) {
        if (auto p = ChkKoDa(job.GyMode, set.BaseSet, group, items[k]))
            return failure(p->text, itemFocus(j, group, k, p->field));
        // KDNext must index an item of the same list. With three items, only 0 to 2 pass.
        if (items[k].KDNext < 0 || items[k].KDNext > count - 1)
            return failure(QStringLiteral("入力後移動の設定をしてください。"),
                           itemFocus(j, group, k, FieldId::KDNextCB));
    }
    return std::nullopt;
}

// GetTermFld and the upper-casing run before the empty test, so they apply even to jobs without a
// save file. When no file is named, nothing else here is checked.
std::optional<TCheckResult> checkSaveFile(TGyData &job, int j) {
    GetTermFld(job);
    job.FName = job.FName.toUpper();
    if (job.FName.isEmpty())
        return std::nullopt;
    const TTermFileFld &fld = job.TermFileFld;
    // A file is named but no group or data item is marked for saving.
    if (fld.GKFldCnt + fld.DKFldCnt == 0)
        return failure(QStringLiteral("保存項目がありません。ﾌｧｲﾙ名を削除してください。"),
                       jobFocus(j, FieldId::FNameSE));
    // In GyItemQty the first two data items must both be saved.
    if (job.GyMode == GyItemQty)
        for (int k = 0; k < 2; ++k)
            if (!job.DaKoDa[k].KDSaveFlg)
                return failure(QStringLiteral("「") + job.DaKoDa[k].KName + QStringLiteral("」項目の")
                                   + QStringLiteral("データ保存を設定してください。"),
                               itemFocus(j, false, k, FieldId::KDSaveChk));
    return std::nullopt;
}

std::optional<TCheckResult> checkJob(TJobSet &set, int j, const AddInSettingsLookup &hasSettings) {
    TGyData &job = set.GyData[j];
    if (job.GyName.isEmpty())
        return failure(QStringLiteral("業務名を入力してください。"), jobFocus(j, FieldId::GNameSE));
    const int mode = job.GyMode;
    // For collecting modes the order is: the save file, then the group items, then at least one
    // saved data item, then the data items.
    if (collects(mode)) {
        if (auto r = checkSaveFile(job, j))
            return r;
        if (auto r = checkItems(set, j, true))
            return r;
        if (!job.FName.isEmpty() && job.TermFileFld.DKFldCnt == 0)
            return failure(QStringLiteral("１つ以上のデータ項目を保存設定してください。"),
                           itemFocus(j, false, 0, FieldId::KDSaveChk));
    }
    if (hasItems(mode))
        if (auto r = checkItems(set, j, false))
            return r;
    // Send, receive and remote modes need RName. Receive and remote share the same message.
    if (mode == GySend || mode == GyReceive || mode == GyRemote) {
        job.RName = job.RName.toUpper();
        if (job.RName.isEmpty())
            return failure(mode == GySend ? QStringLiteral("送信ファイル名を入力してください。")
                                          : QStringLiteral("受信ファイル名を入力してください。"),
                           jobFocus(j, FieldId::RNameSE));
    }
    if (mode == GyAddIn) {
        job.PName = job.PName.toUpper();
        if (job.PName.isEmpty())
            return failure(QStringLiteral("プログラムファイル名を入力してください。"),
                           jobFocus(j, FieldId::PNameSE));
        // This is tested after upper-casing, so "prog.pd4" passes as "PROG.PD4", while "PROG" or
        // "PROG.PD" fails.
        const qsizetype dot = job.PName.lastIndexOf(u'.');
        if (dot < 0 || job.PName.mid(dot) != QLatin1String(".PD4"))
            return failure(QStringLiteral("プログラムファイル名を再入力してください。"),
                           jobFocus(j, FieldId::PNameSE));
        // An empty lookup skips this check.
        if (hasSettings && hasSettings(job.PName) && job.AddInCount == 0)
            return failure(QStringLiteral("アドインプログラムの設定をしてください。"),
                           jobFocus(j, FieldId::AddInBtn));
    }
    return std::nullopt;
}

} // namespace

// The order is: the base page texts, then the current job's texts, then every job's model data.
// The first problem found is returned.
TCheckResult CheckBnfDat(TJobSet &set, const TScreenTexts &screen,
                         const AddInSettingsLookup &hasSettingsProgram) {
    if (auto r = checkBaseScreen(screen))
        return *r;
    if (auto r = checkJobScreen(set, screen))
        return *r;
    // As in checkJobScreen, a GyCount of 0 still checks job 0.
    const int jobs = std::clamp(set.GyCount, 1, kMaxGy);
    for (int j = 0; j < jobs; ++j)
        if (auto r = checkJob(set, j, hasSettingsProgram))
            return *r;
    // The default result has empty text, so ok() is true.
    return {};
}

} // namespace rules
