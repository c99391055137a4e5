/*
 * Holds one job set and turns each edit into a change of the set, a signal for the views and a
 * raised ChangeFlag. Changes to the job list (add, insert, remove, move) and in-place edits of a
 * job both recount the masters' use counts before the set is marked changed. newSet and adopt take
 * a whole set: they clear the flag, apply the first job's mode rules and emit reset, then
 * modifiedChanged(false). open and save return a JobFileError before touching the document, so a
 * refusal leaves the set, its name and its flag as they were.
 */
#include "manager/editor/jobsetdocument.h"

#include "manager/jobfile/bnffile.h"
#include "manager/jobfile/bnfreader.h"
#include "manager/jobfile/bnfwriter.h"
#include "manager/editor/slotarray.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// receive appends this to the folder without adding a separator, so the folder must end with one.
const QString kReceivedName = QStringLiteral("業務設定受信ファイル.Bnf");

} // namespace

JobSetDocument::JobSetDocument(QObject *parent) : QObject(parent) {
    // The set has InitSetData's contents from the start, yet open_ stays false until newSet, open,
    // replace or receive.
    InitSetData(set_);
}

void JobSetDocument::setModified(bool modified) {
    // Returning early keeps modifiedChanged from firing again on every further edit of a set that
    // is already modified.
    if (set_.ChangeFlag == modified)
        return;
    set_.ChangeFlag = modified;
    emit modifiedChanged(modified);
}

void JobSetDocument::setChanged() {
    setModified(true);
}

void JobSetDocument::jobEdited(int index) {
    // An in-place edit can turn an item's master reference on or off or change the job's mode, so
    // the use counts are recounted here as well.
    recountUseCount(set_);
    emit jobChanged(index);
    setChanged();
}

void JobSetDocument::baseEdited() {
    emit baseChanged();
    setChanged();
}

void JobSetDocument::jobsEdited() {
    recountUseCount(set_);
    setChanged();
}

// ---- Jobs ----

bool JobSetDocument::addJob(const TAddGyDat &tmpl) {
    // The new job fills slot GyCount: with 3 jobs it goes into slot 3, and jobAdded(3) follows.
    if (set_.GyCount >= kMaxGy)
        return false;
    InitGyData(set_.GyData[set_.GyCount], tmpl);
    ++set_.GyCount;
    emit jobAdded(set_.GyCount - 1);
    jobsEdited();
    return true;
}

bool JobSetDocument::insertJob(int index, const TGyData &job) {
    // index may equal GyCount, which appends: with 3 jobs index 3 is taken and index 4 is refused.
    if (set_.GyCount >= kMaxGy || index < 0 || index > set_.GyCount)
        return false;
    slotarray::insertEntry(set_.GyData, index, set_.GyCount, job);
    ++set_.GyCount;
    emit jobAdded(index);
    jobsEdited();
    return true;
}

bool JobSetDocument::removeJob(int index) {
    // At least one job always remains; with a single job every removal is refused.
    if (set_.GyCount < 2 || index < 0 || index >= set_.GyCount)
        return false;
    slotarray::removeEntry(set_.GyData, index, set_.GyCount);
    // removeEntry is given the count before the decrement.
    --set_.GyCount;
    emit jobRemoved(index);
    jobsEdited();
    return true;
}

bool JobSetDocument::moveJob(int from, int to) {
    // from == to is refused, so a move that changes nothing raises neither a signal nor
    // ChangeFlag.
    if (from < 0 || from >= set_.GyCount || to < 0 || to >= set_.GyCount || from == to)
        return false;
    slotarray::moveEntry(set_.GyData, from, to);
    emit jobMoved(from, to);
    jobsEdited();
    return true;
}

bool JobSetDocument::replaceJob(int index, const TGyData &job) {
    if (index < 0 || index >= set_.GyCount)
        return false;
    set_.GyData[index] = job;
    jobEdited(index);
    return true;
}

void JobSetDocument::newSet() {
    InitSetData(set_);
    open_ = true;
    fileName_.clear();
    hasFile_ = false;
    // The first job is the one a set shows first: its mode rules hold from the start.
    applyModeRules(set_.GyData[0]);
    emit reset();
    // Emitted directly rather than through setModified, so the views hear it even when ChangeFlag
    // was already false.
    emit modifiedChanged(false);
}

void JobSetDocument::close() {
    open_ = false;
    // setModified emits only when the set was modified; set_ itself keeps its jobs.
    setModified(false);
    emit closed();
}

void JobSetDocument::replace(TJobSet set, const QString &fileName) {
    adopt(std::move(set), fileName, false);
}

void JobSetDocument::adopt(TJobSet set, const QString &fileName, bool hasFile) {
    set_ = std::move(set);
    // The incoming set's own flag is overridden, and its use counts are rebuilt from its items so
    // they agree with later recounts.
    set_.ChangeFlag = false;
    recountUseCount(set_);
    open_ = true;
    fileName_ = fileName;
    hasFile_ = hasFile;
    // The first job is the one a set shows first: its mode rules hold from the start.
    applyModeRules(set_.GyData[0]);
    emit reset();
    emit modifiedChanged(false);
}

std::optional<JobFileError> JobSetDocument::open(const QString &path) {
    // toUpper makes the test case-insensitive: "a.bnf" and "a.Bnf" pass, while "a.txt" and a name
    // without an extension are refused before anything is read.
    if (QFileInfo(path).suffix().toUpper() != QLatin1String("BNF"))
        return JobFileError{QStringLiteral("業務データではありません。"), QStringLiteral("ファイル エラー"),
                            JobFileError::Icon::Stop};
    auto read = bnffile::OpenBnf(path);
    if (auto *error = std::get_if<JobFileError>(&read))
        return *error;
    // hasFile is true, so a later save may write in place.
    adopt(std::move(std::get<TJobSet>(read)), path, true);
    return std::nullopt;
}

std::optional<JobFileError> JobSetDocument::save(const QString &path, const QDateTime &now,
                                                 const std::optional<AddInList> &addIns) {
    // A failed write returns before the name and flag change, so the set keeps its old name and
    // stays modified.
    if (auto error = bnffile::SaveBnf(path, set_, now, addIns))
        return error;
    fileName_ = path;
    hasFile_ = true;
    setModified(false);
    emit saved(path);
    return std::nullopt;
}

std::variant<QByteArray, JobFileError> JobSetDocument::fileBytes(const QDateTime &now,
                                                                 const std::optional<AddInList> &addIns) {
    // Unlike save, this neither renames the set nor clears ChangeFlag.
    BnfWriter::prepare(set_, addIns);
    return BnfWriter::write(set_, now);
}

std::optional<JobFileError> JobSetDocument::receive(QByteArrayView bytes, const QString &folder) {
    auto read = BnfReader::read(bytes);
    if (auto *error = std::get_if<JobFileError>(&read))
        return *error;
    // replace passes hasFile false: the set carries a name in folder, but no file has been written
    // there.
    replace(std::move(std::get<TJobSet>(read)), folder + kReceivedName);
    return std::nullopt;
}

rules::TCheckResult JobSetDocument::check(const rules::TScreenTexts &screen, const std::optional<AddInList> &addIns) {
    return rules::CheckBnfDat(set_, screen, [&addIns](const QString &name) {
        // The predicate is true only when an add-in list is present and has a settings program
        // under that name; without a list every name is false.
        return addIns && addIns->settingsProgram(name).has_value();
    });
}

QString JobSetDocument::bnfSavePath(const QString &chosen) {
    const QFileInfo info(chosen);
    const QString suffix = info.suffix();
    // "a.BNF" and "a.bnf" are kept as they are.
    if (suffix.compare(QLatin1String("BNF"), Qt::CaseInsensitive) == 0)
        return chosen;
    if (suffix.isEmpty())
        return chosen.endsWith(QLatin1Char('.')) ? chosen + QStringLiteral("bnf") : chosen + QStringLiteral(".bnf");
    // "a.txt": its 5 characters less the 3 of the suffix leave "a.", which becomes "a.bnf".
    return chosen.left(chosen.size() - suffix.size()) + QStringLiteral("bnf");
}

void recountUseCount(TJobSet &set) {
    // Every definition is zeroed, including those beyond MstCount, so none keeps a stale count.
    for (TMstDat &m : set.BaseSet.MstDat)
        m.UseCount = 0;
    auto count = [&set](const TKoData &item) {
        // KMFNo is 1-based; a reference that is off or out of range counts toward nothing.
        if (item.KMstFlag && item.KMFNo >= 1 && item.KMFNo <= kMaxMst)
            ++set.BaseSet.MstDat[item.KMFNo - 1].UseCount;
    };
    // The counts are clamped, so values read from a file never index past the arrays.
    for (int j = 0; j < std::clamp(set.GyCount, 0, kMaxGy); ++j) {
        const TGyData &job = set.GyData[j];
        // In these two modes every group and data item counts; in the bar mode only the first data
        // item does, and only when there is one.
        if (job.GyMode == GyCollect || job.GyMode == GyItemQty) {
            for (int k = 0; k < std::clamp(job.GrCount, 0, kMaxKo); ++k)
                count(job.GrKoDa[k]);
            for (int k = 0; k < std::clamp(job.DaCount, 0, kMaxKo); ++k)
                count(job.DaKoDa[k]);
        } else if (job.GyMode == GyBarInfo && job.DaCount > 0) {
            count(job.DaKoDa[0]);
        }
    }
}
