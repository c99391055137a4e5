/*
 * Keeps one master open for editing: a MasterStore holding the records, a MasterPage holding the
 * rows in view from record DTop on, and the layout both were built from. A command that moves the
 * view or changes records first writes the page back through commitPage, then sets DTop and
 * rereads the page through refresh, which emits pageChanged. open and close emit reset.
 */
#include "manager/master/masterdocument.h"

#include "manager/master/masterlock.h"

#include <algorithm>

namespace master {

MasterDocument::MasterDocument(const QString &tempFolder, QObject *parent) : QObject(parent), tempFolder_(tempFolder) {}

MasterDocument::~MasterDocument() = default;

void MasterDocument::setModified(bool on) {
    if (modified_ == on)
        return;
    modified_ = on;
    emit modifiedChanged(on);
}

// The store is opened before any member is touched, so a failed open returns its error with the
// previous master, path and page intact. reset goes out before the first page is read, so views
// rebuild their columns first.
platform::FileError MasterDocument::open(const QString &path, const TMasterLayout &layout) {
    platform::FileError error;
    auto store = MasterStore::open(path, layout.recordLength(), tempFolder_, &error);
    if (!store)
        return error;
    path_ = path;
    layout_ = layout;
    store_ = std::move(store);
    page_ = std::make_unique<MasterPage>(layout);
    setModified(false);
    emit reset();
    refresh();
    return {};
}

void MasterDocument::close() {
    page_.reset();
    store_.reset();
    path_.clear();
    setModified(false);
    emit reset();
}

bool MasterDocument::commitPage() {
    if (!isOpen())
        return false;
    if (const auto error = page_->pendingError()) {
        emit inputError(*error);
        return false;
    }
    if (!page_->writeBack(*store_)) {
        emit fileError();
        return false;
    }
    return true;
}

bool MasterDocument::refresh() {
    if (!isOpen())
        return false;
    // A page that cannot be read leaves nothing to show, so the document closes and reset follows.
    if (!page_->show(*store_)) {
        emit fileError();
        close();
        return false;
    }
    emit pageChanged();
    return true;
}

// A closed document also returns false, through commitPage. A top below 1 is clamped, so -19 shows
// from record 1.
bool MasterDocument::showAt(qint64 top) {
    if (!commitPage())
        return false;
    page_->DTop = std::max<qint64>(1, top);
    return refresh();
}

qint64 MasterDocument::pageNumber() const {
    return isOpen() ? (page_->DTop - 1) / PageRows + 1 : 0;
}

qint64 MasterDocument::pageCount() const {
    // The place after the last record counts: 39 records give 39 / 20 + 1 = 2 pages, and 40
    // records give 3, the last holding only that place.
    return isOpen() ? store_->count() / PageRows + 1 : 0;
}

bool MasterDocument::firstPage() {
    return isOpen() && showAt(1);
}

bool MasterDocument::lastPage() {
    return isOpen() && showAt((pageCount() - 1) * PageRows + 1);
}

bool MasterDocument::goTo(qint64 record) {
    return isOpen() && record >= 1 && record <= store_->count() && showAt(record);
}

qint64 MasterDocument::find(const QString &key, qint64 from) {
    if (!isOpen() || !commitPage())
        return -1;
    const auto text = cellText(key, layout_.MstFld[0]);
    if (!text || text->isEmpty())
        return 0;
    // Putting the text into a blank record and cutting out field 0 pads the key exactly as a
    // stored record holds it.
    const QByteArray field = withField(layout_, blankRecord(layout_), 0, *text).left(layout_.MstFld[0]);
    // The store counts from 0: a from of 1 or less starts at index 0, and a found index of 23 is
    // record 24, which becomes the new top.
    const MasterStore::Found found = store_->find(field, std::max<qint64>(from, 1) - 1);
    if (found.failed) {
        emit fileError();
        return -1;
    }
    if (found.index < 0)
        return 0;
    page_->DTop = found.index + 1;
    return refresh() ? found.index + 1 : -1;
}

std::optional<QString> MasterDocument::type(int row, int field, const QString &text) {
    const QString before = page_->cell(row, field);
    const auto kept = page_->type(row, field, text);
    // Only a kept text that differs from the former cell text marks the master modified.
    if (kept && *kept != before)
        setModified(true);
    return kept;
}

bool MasterDocument::insertBefore(int row) {
    if (!isOpen() || store_->count() == 0 || !commitPage())
        return false;
    row = std::min(row, page_->DLineCnt);
    // With DTop 21 and row 3 the blank record goes in at index 23 and becomes record 24. A row
    // past the last line is clamped to just after it.
    if (!store_->insert(page_->DTop - 1 + row, blankRecord(layout_))) {
        emit fileError();
        return false;
    }
    setModified(true);
    return refresh();
}

bool MasterDocument::removeAt(int row) {
    if (!commitPage())
        return false;
    const qint64 number = page_->DTop + row;
    const bool last = number == store_->count();
    store_->remove(number - 1);
    setModified(true);
    // When the only record of a later page goes, the view steps back one page: top 41 with 41
    // records moves to top 21.
    if (last && row == 0 && page_->DTop > 1)
        page_->DTop = std::max<qint64>(1, page_->DTop - PageRows);
    return refresh();
}

void MasterDocument::clearPending() {
    page_->clearPending();
    emit pageChanged();
}

MasterDocument::Saved MasterDocument::save(const QString &target, const ReplacementFactory &replacements) {
    // An import or a receive writing the same master holds its name meanwhile: its records
    // would be lost under ours.
    Saved saved;
    MasterLock lock(target);
    // The lock object lives only for this call.
    saved.lock = lock.acquire();
    if (saved.lock != platform::NameLock::Outcome::Held)
        return saved;
    saved.result = saveMaster(*store_, target, layout_.widthList(), replacements);
    if (saved.result.state == SaveState::Saved || saved.result.state == SaveState::Detached) {
        path_ = target;
        setModified(false);
    }
    return saved;
}

platform::FileError MasterDocument::sendFile(platform::NewFile &snapshot, QString *file) const {
    *file = store_->originalPath();
    // An unedited master taken from a file is sent as it is. A new master has an empty path, so it
    // is always streamed. On a failing step, file still holds the original path.
    if (!store_->edited() && !file->isEmpty())
        return {};
    if (platform::FileError error = snapshot.createIn(tempFolder_, QStringLiteral("Mst")))
        return error;
    if (platform::FileError error = store_->streamTo([&](QByteArrayView bytes) { return snapshot.write(bytes); }))
        return error;
    if (platform::FileError error = snapshot.sync())
        return error;
    *file = snapshot.path();
    return {};
}

} // namespace master
