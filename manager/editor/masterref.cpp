/*
 * Turns an item's master reference and the set's master definitions into the dialogs' working
 * state, and writes them back. MasterList copies the definitions together with their original
 * 1-based places, so additions, changes and deletions stay on the copy. choiceOf converts the
 * item's stored numbers into list positions, fitToMaster keeps those positions within the chosen
 * master, check refuses an incomplete choice, and confirm applies the list, then the item's
 * reference, then recounts. The Definition helpers make the same round trip between a TMstDat and
 * the definition dialog's text fields.
 */
#include "manager/editor/masterref.h"

#include "manager/editor/jobsetdocument.h"

#include <algorithm>

namespace masterref {
namespace {

TKoData &itemAt(TJobSet &set, const ItemPlace &place) {
    TGyData &job = set.GyData[place.job];
    // place is not checked: the caller must give a job and index inside the arrays.
    return place.list == EditList::Group ? job.GrKoDa[place.index] : job.DaKoDa[place.index];
}

// The number of reference data of entry sel: QDNum less the key, 0 without a master.
int referenceCount(const MasterList &list, int sel) {
    if (sel < 0 || sel >= list.count())
        return 0;
    // QDNum counts the key: QDNum 4 offers 3 reference data, 0 or 1 offers none, and anything
    // above kMaxRefs + 1 is capped.
    return std::clamp(list.at(sel).QDNum - 1, 0, kMaxRefs);
}

// A selection kept on a list of n entries: lowered to the last one, none when the list is empty.
int fit(int selection, int n) {
    // fit(7, 3) gives 2, fit(-1, 3) stays -1 and fit(2, 0) gives -1.
    return n <= 0 ? -1 : std::min(selection, n - 1);
}

int sizeOf(const QString &text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Text that is not a number, such as "" or "x", gives 1; "0" also gives 1, and "150" gives
    // kMaxSize.
    return ok ? std::clamp(value, 1, kMaxSize) : 1;
}

} // namespace

MasterList::MasterList(const TJobSet &set, const ItemPlace &place) {
    TJobSet others = set;
    // The edited item's reference is turned off on the copy only, so its own use is left out of
    // every UseCount and a master that only it uses shows 0.
    itemAt(others, place).KMstFlag = false;
    recountUseCount(others);
    const int n = std::clamp(set.BaseSet.MstCount, 0, kMaxMst);
    for (int i = 0; i < n; ++i)
        entries_.append({others.BaseSet.MstDat[i], i + 1});
}

QStringList MasterList::names() const {
    QStringList out;
    for (const Entry &e : entries_)
        out << e.dat.MFName;
    return out;
}

int MasterList::find(const QString &name) const {
    for (int i = 0; i < count(); ++i) {
        if (entries_[i].dat.MFName == name)
            return i;
    }
    return -1;
}

std::optional<int> MasterList::add(const TMstDat &dat) {
    if (full())
        return std::nullopt;
    // origin 0 marks an added entry; applyTo maps no old number to it.
    Entry e{dat, 0};
    e.dat.UseCount = 0;
    entries_.append(e);
    return count() - 1;
}

void MasterList::change(int i, const TMstDat &dat) {
    // The name and UseCount stay as they were.
    TMstDat &d = entries_[i].dat;
    d.KeySize = dat.KeySize;
    d.QDNum = dat.QDNum;
    d.QDSize = dat.QDSize;
}

MasterList::Removal MasterList::remove(int i) {
    // UseCount comes from the constructor, so the edited item's own reference never blocks a
    // deletion.
    if (entries_[i].dat.UseCount > 0)
        return Removal::InUse;
    entries_.removeAt(i);
    return Removal::Removed;
}

void MasterList::applyTo(TJobSet &set) const {
    // Old 1-based place -> new one; 0 for a deleted entry.
    std::array<int, kMaxMst + 1> moved{};
    for (int i = 0; i < count(); ++i) {
        // With old masters 1, 2, 3 and entry 2 removed, moved[1] = 1, moved[3] = 2 and moved[2] =
        // 0.
        if (entries_[i].origin > 0)
            moved[entries_[i].origin] = i + 1;
    }
    const int oldCount = std::clamp(set.BaseSet.MstCount, 0, kMaxMst);
    auto follow = [&](TKoData &item) {
        if (item.KMFNo >= 1 && item.KMFNo <= oldCount)
            item.KMFNo = moved[item.KMFNo];
    };
    // Every job slot is renumbered, including those beyond GyCount.
    for (TGyData &job : set.GyData) {
        for (int k = 0; k < std::clamp(job.GrCount, 0, kMaxKo); ++k)
            follow(job.GrKoDa[k]);
        for (int k = 0; k < std::clamp(job.DaCount, 0, kMaxKo); ++k)
            follow(job.DaKoDa[k]);
    }
    set.BaseSet.MstCount = count();
    // Slots beyond the new count are reset to a default TMstDat.
    for (int i = 0; i < kMaxMst; ++i)
        set.BaseSet.MstDat[i] = i < count() ? entries_[i].dat : TMstDat();
}

QStringList saveItemNames(const TGyData &job, const ItemPlace &place) {
    const bool group = place.list == EditList::Group;
    const int n = std::clamp(group ? job.GrCount : job.DaCount, 0, kMaxKo);
    QStringList out;
    // A negative index starts from item 0.
    for (int k = std::max(place.index, 0); k < n; ++k)
        out << (group ? job.GrKoDa[k] : job.DaKoDa[k]).KName;
    return out;
}

QStringList referenceEntries(const MasterList &list, int sel) {
    QStringList out;
    for (int i = 1; i <= referenceCount(list, sel); ++i)
        out << QStringLiteral("参照データ%1").arg(i);
    return out;
}

QStringList countEntries(const MasterList &list, int sel) {
    QStringList out;
    // Starts at "0", so this list has one entry more than referenceEntries.
    for (int i = 0; i <= referenceCount(list, sel); ++i)
        out << QString::number(i);
    return out;
}

void fitToMaster(Choice &choice, const MasterList &list) {
    // The master is fitted first, because every other limit depends on the master that ends up
    // selected.
    choice.sel = fit(choice.sel, list.count());
    const int n = referenceCount(list, choice.sel);
    choice.displaySel = fit(choice.displaySel, n);
    for (int &q : choice.qdSel)
        q = fit(q, n);
    // countSel is a count, not a position, so it is clamped to 0..n rather than passed through
    // fit.
    choice.countSel = std::clamp(choice.countSel, 0, n);
}

Choice choiceOf(const TKoData &item, int index, const MasterList &list, int saveEntries) {
    Choice c;
    c.keySet = item.KMFKeySet;
    if (c.keySet) {
        c.keyTop = QString::number(item.KMFKeyTop);
        c.keyLen = QString::number(item.KMFKeyLen);
    }
    // A number beyond the list, such as one left by a deletion, leaves no master selected.
    c.sel = item.KMFNo >= 1 && item.KMFNo <= list.count() ? item.KMFNo - 1 : -1;
    const int n = referenceCount(list, c.sel);
    c.missingIsError = item.KMstChk;
    c.display = item.DspQDNo > 0;
    c.displaySel = c.display ? fit(item.DspQDNo - 1, n) : -1;
    c.countSel = std::clamp(item.SaveQDNum, 0, n);
    for (int i = 0; i < c.countSel; ++i) {
        c.qdSel[i] = item.QDNo[i] >= 1 ? fit(item.QDNo[i] - 1, n) : -1;
        const int save = item.SDNo[i] - index;
        // SDNo holds an absolute item index: for an item at index 2, SDNo 5 becomes entry 3, and
        // SDNo 1 becomes -1.
        c.saveSel[i] = save >= 0 ? fit(save, saveEntries) : -1;
    }
    return c;
}

std::optional<Refusal> check(const Choice &c) {
    if (c.keySet && (c.keyTop.isEmpty() || c.keyLen.isEmpty()))
        return Refusal{c.keyTop.isEmpty() ? Field::KeyTop : Field::KeyLen, 0, QStringLiteral("部分検索キーを設定してください。")};
    if (c.sel < 0)
        return Refusal{Field::Master, 0, QStringLiteral("マスターファイルを設定してください。")};
    if (c.display && c.displaySel < 0)
        return Refusal{Field::Display, 0, QStringLiteral("表示文字列参照データを設定してください。")};
    if (c.countSel < 0)
        return Refusal{Field::Count, 0, QStringLiteral("データ参照項目数を設定してください。")};
    // Rows beyond countSel are not checked.
    for (int i = 0; i < std::min(c.countSel, kMaxRefs); ++i) {
        if (c.qdSel[i] < 0)
            return Refusal{Field::Reference, i, QStringLiteral("データ参照の参照データを設定してください。")};
        if (c.saveSel[i] < 0)
            return Refusal{Field::SaveItem, i, QStringLiteral("データ参照の保存項目を設定してください。")};
    }
    return std::nullopt;
}

void confirm(TJobSet &set, const ItemPlace &place, const MasterList &list, const Choice &c) {
    list.applyTo(set);
    TKoData &item = itemAt(set, place);
    item.KMFKeySet = c.keySet;
    if (c.keySet) {
        item.KMFKeyTop = c.keyTop.toInt();
        item.KMFKeyLen = c.keyLen.toInt();
    }
    item.KMFNo = c.sel + 1;
    item.KMstChk = c.missingIsError;
    item.DspQDNo = c.display ? c.displaySel + 1 : 0;
    item.SaveQDNum = c.countSel;
    for (int i = 0; i < std::min(c.countSel, kMaxRefs); ++i) {
        item.QDNo[i] = c.qdSel[i] + 1;
        // The stored numbers are 1-based, the inverse of choiceOf; rows beyond countSel keep their
        // old values.
        item.SDNo[i] = c.saveSel[i] + place.index;
    }
    // Both the renumbering done by applyTo and the new reference change the counts.
    recountUseCount(set);
}

bool keyStartTakes(const QString &result) {
    bool ok = false;
    const int value = result.toInt(&ok);
    // "3500" and "9999" are taken, "3501" is refused, and so is text that is not a number.
    return ok && (value <= 3500 || value == 99 || value == 999 || value == 9999);
}

Definition definitionOf(const TMstDat &dat) {
    Definition d;
    d.name = dat.MFName;
    d.keySize = QString::number(dat.KeySize);
    // QDNum 2 (the key and one reference) gives 0 and QDNum 6 gives 4; below 2 gives 0.
    d.countSel = dat.QDNum < 2 ? 0 : std::min(dat.QDNum - 2, kMaxRefs - 1);
    for (int i = 0; i < kMaxRefs; ++i)
        d.sizes[i] = QString::number(dat.QDSize[i]);
    return d;
}

std::optional<Refusal> checkDefinition(const Definition &d) {
    if (d.name.isEmpty())
        return Refusal{Field::Name, 0, QStringLiteral("マスターファイル名を入力してください。")};
    if (d.keySize.isEmpty())
        return Refusal{Field::KeySize, 0, QStringLiteral("参照キーの桁数を入力してください。")};
    // Rows 0 to countSel are checked: countSel 2 checks three size fields.
    for (int i = 0; i <= std::clamp(d.countSel, 0, kMaxRefs - 1); ++i) {
        if (d.sizes[i].isEmpty())
            return Refusal{Field::Size, i, QStringLiteral("参照データ桁数を入力してください。")};
    }
    return std::nullopt;
}

TMstDat masterOf(const Definition &d, const TMstDat &base) {
    TMstDat m = base;
    m.MFName = d.name;
    m.KeySize = sizeOf(d.keySize);
    const int count = std::clamp(d.countSel, 0, kMaxRefs - 1) + 1;
    // The inverse of definitionOf: countSel 2 gives 3 references and QDNum 4.
    m.QDNum = count + 1;
    for (int i = 0; i < count; ++i)
        m.QDSize[i] = sizeOf(d.sizes[i]);
    return m;
}

} // namespace masterref
