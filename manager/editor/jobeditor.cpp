/*
 * Keeps the editing state that sits over a JobSetDocument: the current job index, the shown item
 * of each job slot, the page, two clipboard stacks and a nesting counter that Filling raises. Job
 * commands go to the document first; shown_ is then shifted to match with the slotarray helpers,
 * and the job is reselected so its mode rules apply. Item commands edit the current job's group or
 * data array and count directly, keep the current index valid, and report through changedList.
 * Nothing is reported to the document while SetFlag is raised.
 */
#include "manager/editor/jobeditor.h"

#include "manager/editor/slotarray.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString kCaption = QStringLiteral("業務設定");

// Only the GyCollect and GyItemQty modes have a group list; GyBarInfo has a data list as well.
bool hasGroupList(int mode) {
    return mode == GyCollect || mode == GyItemQty;
}

bool hasDataList(int mode) {
    return mode == GyCollect || mode == GyItemQty || mode == GyBarInfo;
}

} // namespace

using slotarray::insertEntry;
using slotarray::moveEntry;
using slotarray::removeEntry;

// own_ holds the document and doc_ points at it. A defaulted move keeps doc_ valid, because the
// moved unique_ptr still points at the same heap object.
JobEditor::JobEditor() : own_(std::make_unique<JobSetDocument>()), doc_(own_.get()) {}

JobEditor::JobEditor(JobSetDocument &document) : doc_(&document) {}

JobEditor::JobEditor(JobEditor &&) noexcept = default;

JobEditor::~JobEditor() = default;

// An edit on the job page marks the current job; an edit on the base page marks the base settings.
void JobEditor::changed() {
    if (SetFlag())
        return;
    if (page_ == EditPage::Job)
        doc_->jobEdited(TmpGyNo());
    else
        doc_->baseEdited();
}

// A list change always belongs to the current job, whichever page is shown.
void JobEditor::changedList() {
    if (!SetFlag())
        doc_->jobEdited(TmpGyNo());
}

QString JobEditor::caption() const {
    if (!doc_->isOpen())
        return kCaption;
    if (doc_->fileName().isEmpty())
        return kCaption + QStringLiteral("(新規作成)");
    return kCaption + QLatin1Char('(') + QFileInfo(doc_->fileName()).fileName() + QLatin1Char(')');
}

// While no set is open, the defaults stand: new, open, receive and end. The base page also enables
// save, the send-settings button, close, the test button and the pages. The job page adds the job
// side and buttons chosen by mode; for example, GyBarInfo gets the data list buttons but not
// SDataTBtn.
EditorEnabling JobEditor::enabling() const {
    EditorEnabling e;
    if (!EditFlag())
        return e;
    e.SaveTBtn = e.SGDatTBtn = e.CloseTBtn = e.RehearseTBtn = true;
    e.pages = true;
    if (page_ != EditPage::Job)
        return e;
    e.jobSide = true;
    e.GyNewBtn = e.GyDelBtn = true;
    switch (currentJob().GyMode) {
    case GyCollect:
        e.SDataTBtn = true;
        e.GrNewBtn = e.GrDelBtn = e.DaNewBtn = e.DaDelBtn = true;
        break;
    case GyItemQty:
        e.SDataTBtn = true;
        e.GrNewBtn = e.GrDelBtn = true;
        break;
    case GyBarInfo:
        e.DaNewBtn = e.DaDelBtn = true;
        break;
    default:
        break;
    }
    return e;
}

// ---- Transitions ----

void JobEditor::newSet() {
    close();
    doc_->newSet();
}

// Resets the current job to 0, every job slot's shown selection and both clipboards, along with
// closing the document.
void JobEditor::close() {
    doc_->close();
    TmpGyNo_ = 0;
    shown_.fill(TKoSelect());
    TmpGyDa_.clear();
    TmpKoDa_.clear();
}

void JobEditor::enterClosed() {
    close();
}

void JobEditor::opened(TJobSet set, const QString &fileName) {
    close();
    doc_->replace(std::move(set), fileName);
}

// ---- Jobs ----

void JobEditor::selectJob(int index) {
    // The index is clamped to the existing jobs, and mode rules are applied to the job and then to
    // the job together with its shown selection.
    TmpGyNo_ = std::clamp(index, 0, GyCount() - 1);
    applyModeRules(currentJob());
    applyModeRules(currentJob(), shown_[size_t(TmpGyNo_)]);
}

bool JobEditor::addJob(const TAddGyDat &tmpl) {
    if (!doc_->addJob(tmpl))
        return false;
    // The new job's slot starts with a default selection.
    shown_[size_t(GyCount() - 1)] = TKoSelect();
    selectJob(GyCount() - 1);
    return true;
}

bool JobEditor::deleteJob(int index) {
    // The count is read before removal because removeEntry shifts shown_ using the old count.
    // selectJob then clamps, so deleting the last job selects the one before it.
    const int count = GyCount();
    if (!doc_->removeJob(index))
        return false;
    removeEntry(shown_, index, count);
    selectJob(index);
    return true;
}

bool JobEditor::cutJob() {
    // The count is checked before pushing, so a refused cut leaves the clipboard as it was.
    if (set().GyCount < minCountToRemove(EditList::Jobs))
        return false;
    TmpGyDa_.push(currentJob());
    return deleteJob(TmpGyNo_);
}

void JobEditor::copyJob() {
    TmpGyDa_.push(currentJob());
}

bool JobEditor::insertJob() {
    if (TmpGyDa_.isEmpty() || !canAddJob())
        return false;
    // The selection entry is inserted at the current position before the job is, so shown_ stays
    // aligned with the jobs. The inserted job takes the current index, and the former current job
    // moves down one place.
    insertEntry(shown_, TmpGyNo_, GyCount(), TKoSelect());
    doc_->insertJob(TmpGyNo_, TmpGyDa_.pop());
    selectJob(TmpGyNo_);
    return true;
}

bool JobEditor::overwriteJob() {
    if (TmpGyDa_.isEmpty())
        return false;
    // Overwriting keeps the count, so it does not check the job limit.
    doc_->replaceJob(TmpGyNo_, TmpGyDa_.pop());
    shown_[size_t(TmpGyNo_)] = TKoSelect();
    selectJob(TmpGyNo_);
    return true;
}

bool JobEditor::moveJob(int to) {
    if (!doc_->moveJob(TmpGyNo_, to))
        return false;
    moveEntry(shown_, TmpGyNo_, to);
    // The moved job stays current; selectJob is not called, so the mode rules are not applied
    // again.
    TmpGyNo_ = to;
    return true;
}

// ---- Items ----

int &JobEditor::countRef(EditList list) {
    // Any list other than Group yields the data side; callers send Jobs elsewhere before they get
    // here.
    return list == EditList::Group ? currentJob().GrCount : currentJob().DaCount;
}

int &JobEditor::currentIndexRef(EditList list) {
    TKoSelect &shown = shown_[size_t(TmpGyNo_)];
    return list == EditList::Group ? shown.TmpGrNo : shown.TmpDaNo;
}

std::array<TKoData, kMaxKo> &JobEditor::itemsRef(EditList list) {
    return list == EditList::Group ? currentJob().GrKoDa : currentJob().DaKoDa;
}

int JobEditor::itemCount(EditList list) const {
    const TGyData &job = currentJob();
    switch (list) {
    case EditList::Jobs:
        return set().GyCount;
    case EditList::Group:
        // A list the job's mode does not use counts as 0, whatever count the job holds.
        return hasGroupList(job.GyMode) ? job.GrCount : 0;
    case EditList::Data:
        return hasDataList(job.GyMode) ? job.DaCount : 0;
    }
    return 0;
}

int JobEditor::currentItemIndex(EditList list) const {
    switch (list) {
    case EditList::Jobs:
        return TmpGyNo_;
    case EditList::Group:
        return shown().TmpGrNo;
    case EditList::Data:
        return shown().TmpDaNo;
    }
    return 0;
}

TKoData &JobEditor::item(EditList list, int index) {
    // The index is clamped to the array's bounds, not to the item count.
    return itemsRef(list)[std::clamp(index, 0, kMaxKo - 1)];
}

EditList JobEditor::currentItemList() const {
    // The group item is current only when the flag is set and the group list is non-empty;
    // otherwise the data item is.
    return shown().TmpGrFlg && itemCount(EditList::Group) > 0 ? EditList::Group : EditList::Data;
}

rules::ItemRules JobEditor::currentItemRules() {
    const EditList list = currentItemList();
    return rules::ItemRules(currentJob(), list == EditList::Group, currentItemIndex(list));
}

TKoData &JobEditor::currentItem() {
    const EditList list = currentItemList();
    return item(list, currentItemIndex(list));
}

void JobEditor::selectItem(EditList list, int index) {
    if (list == EditList::Jobs) {
        selectJob(index);
        return;
    }
    const int count = itemCount(list);
    // With an empty list, both the index and the group flag stay as they were.
    if (count == 0)
        return;
    currentIndexRef(list) = std::clamp(index, 0, count - 1);
    shown_[size_t(TmpGyNo_)].TmpGrFlg = list == EditList::Group;
}

bool JobEditor::listEditable(EditList list) const {
    const int mode = currentJob().GyMode;
    switch (list) {
    case EditList::Jobs:
        return true;
    case EditList::Group:
        return hasGroupList(mode);
    case EditList::Data:
        // The data list is fixed in GyItemQty mode even though that mode shows it.
        return hasDataList(mode) && mode != GyItemQty;
    }
    return false;
}

bool JobEditor::canAddItem(EditList list) const {
    if (list == EditList::Jobs)
        return canAddJob();
    return listEditable(list) && itemCount(list) < kMaxKo;
}

bool JobEditor::addItem(EditList list, const QString &name, int type) {
    if (list == EditList::Jobs || !canAddItem(list))
        return false;
    int &count = countRef(list);
    // The new item fills the slot just past the last one, and its type position is turned into the
    // data type's letter.
    InitKoData(itemsRef(list)[count], name, codes::DataType().letter(type));
    ++count;
    selectItem(list, count - 1);
    changedList();
    return true;
}

int JobEditor::minCountToRemove(EditList list) {
    // The group list may be emptied, while the data list always keeps at least one item.
    return list == EditList::Group ? 1 : 2;
}

bool JobEditor::deleteItem(EditList list, int index) {
    if (list == EditList::Jobs)
        return deleteJob(index);
    if (!listEditable(list) || itemCount(list) < minCountToRemove(list) || index < 0 ||
        index >= itemCount(list))
        return false;
    int &count = countRef(list);
    removeEntry(itemsRef(list), index, count);
    --count;
    // With 3 items, deleting index 2 leaves a count of 2 and a current index of clamp(2, 0, 1) =
    // 1; an emptied list gets index 0.
    currentIndexRef(list) = std::clamp(index, 0, std::max(count - 1, 0));
    // When the last group item goes, the current data item becomes current.
    shown_[size_t(TmpGyNo_)].TmpGrFlg = list == EditList::Group && count > 0;
    changedList();
    return true;
}

bool JobEditor::cutItem(EditList list) {
    if (list == EditList::Jobs)
        return cutJob();
    if (!listEditable(list) || itemCount(list) < minCountToRemove(list))
        return false;
    const int index = currentItemIndex(list);
    // The item is pushed before deletion, so a cut item can be pasted back.
    TmpKoDa_.push(item(list, index));
    return deleteItem(list, index);
}

bool JobEditor::copyItem(EditList list) {
    if (list == EditList::Jobs) {
        copyJob();
        return true;
    }
    if (!listEditable(list) || itemCount(list) == 0)
        return false;
    TmpKoDa_.push(item(list, currentItemIndex(list)));
    return true;
}

bool JobEditor::insertItem(EditList list) {
    if (list == EditList::Jobs)
        return insertJob();
    if (TmpKoDa_.isEmpty() || !canAddItem(list))
        return false;
    int &count = countRef(list);
    // The index is clamped to count, so an empty group list takes the item at 0. The new item
    // becomes current, and the one it displaces moves down one place.
    const int index = std::clamp(currentItemIndex(list), 0, count);
    insertEntry(itemsRef(list), index, count, TmpKoDa_.pop());
    ++count;
    selectItem(list, index);
    changedList();
    return true;
}

bool JobEditor::overwriteItem(EditList list) {
    if (list == EditList::Jobs)
        return overwriteJob();
    if (TmpKoDa_.isEmpty() || !listEditable(list) || itemCount(list) == 0)
        return false;
    const int index = currentItemIndex(list);
    itemsRef(list)[index] = TmpKoDa_.pop();
    selectItem(list, index);
    changedList();
    return true;
}

bool JobEditor::moveItem(EditList list, int to) {
    if (list == EditList::Jobs)
        return moveJob(to);
    const int from = currentItemIndex(list);
    // Moving onto the same row, or outside the list, is refused.
    if (!listEditable(list) || to < 0 || to >= itemCount(list) || to == from)
        return false;
    moveEntry(itemsRef(list), from, to);
    selectItem(list, to);
    changedList();
    return true;
}

PopupEnabling JobEditor::popup(EditList list) const {
    PopupEnabling p;
    if (list == EditList::Jobs) {
        const bool clip = !TmpGyDa_.isEmpty();
        // Jobs: delete and cut need 2 jobs, copy is always on, and insert and overwrite need a
        // clipped job, with overwrite also needing 2 jobs.
        p.Delete = p.Cut = set().GyCount >= 2;
        p.Copy = true;
        p.Insert = clip;
        p.Overwrite = clip && set().GyCount >= 2;
        return p;
    }
    const bool clip = !TmpKoDa_.isEmpty();
    const int count = itemCount(list);
    if (list == EditList::Group) {
        p.Delete = p.Cut = p.Copy = count >= 1;
        p.Insert = clip;
        p.Overwrite = clip && count >= 1;
    } else {
        // Data list: delete and cut need 2 items, copy is always on, and insert and overwrite need
        // only a clipped item.
        p.Delete = p.Cut = count >= 2;
        p.Copy = true;
        p.Insert = clip;
        p.Overwrite = clip;
    }
    return p;
}

// ---- Helpers ----

int JobEditor::dropRow(int topRow, int y, int lastRow) {
    constexpr int kRowHeight = 16;
    // For example, topRow 5 and y 40 give 5 + 40 / 16 = 7; with lastRow 6 the clamp returns 6. A
    // negative lastRow clamps to 0.
    const int row = y >= kRowHeight ? topRow + y / kRowHeight : topRow;
    return std::clamp(row, 0, std::max(lastRow, 0));
}
