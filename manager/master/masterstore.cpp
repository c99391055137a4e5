/*
 * Keeps the records as an ordered list of pieces, each a run of records in either the read-only
 * master or the file of edits. Every change appends its record to the end of the file of edits and
 * then splits, shrinks or adds pieces, so bytes already written are never overwritten. read, find
 * and streamTo walk the pieces in order through locate and readRun. rebase() makes a saved file
 * the new master and starts a fresh file of edits.
 */
#include "manager/master/masterstore.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

namespace master {

namespace {

// Bytes handed to a sink at once while streaming.
constexpr qint64 StreamChunk = 4 << 20;

// Files of edits are "Mst" + random characters + this suffix.
const QString EditsSuffix = QStringLiteral(".zmt");

// A random 64-bit number in base 36 gives a name; openEdits tries another one when it is taken.
QString editsName() {
    return QStringLiteral("Mst") + QString::number(QRandomGenerator::global()->generate64(), 36) + EditsSuffix;
}

platform::FileError fault(const QFile &file) {
    return {file.error() == QFileDevice::ResourceError ? platform::FileFault::DiskFull : platform::FileFault::Other,
            file.errorString()};
}

} // namespace

std::unique_ptr<MasterStore> MasterStore::open(const QString &path, int recordLength, const QString &tempFolder,
                                               platform::FileError *error, platform::Links links) {
    std::unique_ptr<MasterStore> store(new MasterStore);
    store->recordLength_ = recordLength;
    store->tempFolder_ = tempFolder;
    store->originalPath_ = path;
    platform::FileError failure;
    if (!path.isEmpty()) {
        failure = store->openOriginal(links);
        // The size must divide evenly: with a record length of 100, a 250-byte file is refused.
        if (!failure && store->original_.size() % recordLength != 0)
            failure = {platform::FileFault::Other, QStringLiteral("not a whole number of records")};
        if (!failure) {
            store->count_ = store->original_.size() / recordLength;
            // An empty master gets no piece, and the splits and removals below keep every piece at
            // one record or more.
            if (store->count_ > 0)
                store->pieces_.push_back({false, 0, store->count_});
        }
    }
    // The file of edits is made even for an empty path, since every insert writes through it.
    if (!failure)
        failure = store->openEdits();
    if (failure) {
        if (error)
            *error = failure;
        return nullptr;
    }
    return store;
}

void MasterStore::sweepLeftovers(const QString &tempFolder) {
    QDir dir(tempFolder);
    for (const QString &name : dir.entryList({QStringLiteral("Mst*") + EditsSuffix}, QDir::Files))
        dir.remove(name);
}

MasterStore::~MasterStore() {
    if (edits_.isOpen())
        edits_.remove();
}

platform::FileError MasterStore::openEdits() {
    // rebase calls this again: the old file is removed and editsCount_ restarts at 0, so no piece
    // may still point into it.
    if (edits_.isOpen())
        edits_.remove();
    editsCount_ = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        edits_.setFileName(QDir(tempFolder_).filePath(editsName()));
        // NewOnly never goes through an entry that is already there (a planted link included).
        if (edits_.open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            edits_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return {};
        }
        // A failed open with no file at that name is not a name clash, so trying another name
        // would not help.
        if (!edits_.exists())
            break;
    }
    return fault(edits_);
}

platform::FileError MasterStore::openOriginal(platform::Links links) {
    if (platform::FileError error = platform::openRegularFile(originalPath_, original_, links))
        return error;
    originalSize_ = original_.size();
    originalTime_ = original_.fileTime(QFileDevice::FileModificationTime);
    return {};
}

bool MasterStore::originalChanged() const {
    const QFileInfo now(originalPath_);
    // An empty path or a missing file counts as unchanged; only a size or time that differs from
    // openOriginal's gives true.
    return !originalPath_.isEmpty() && now.exists()
        && (now.size() != originalSize_ || now.lastModified() != originalTime_);
}

QString MasterStore::editsPath() const {
    return edits_.fileName();
}

std::pair<size_t, qint64> MasterStore::locate(qint64 index) const {
    // With piece counts 5, 1, 10, index 6 passes 5 and 1 and gives piece 2, offset 0. An index at
    // or past count() gives pieces_.size(), which place uses to append.
    qint64 before = 0;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        if (index < before + pieces_[i].count)
            return {i, index - before};
        before += pieces_[i].count;
    }
    return {pieces_.size(), 0};
}

bool MasterStore::readRun(const Piece &piece, qint64 offset, qint64 n, QByteArray *out) const {
    QFile &file = piece.added ? edits_ : original_;
    const qint64 bytes = n * recordLength_;
    // Bytes go after what out already holds, so read can join runs from several pieces in one
    // buffer.
    const qsizetype at = out->size();
    out->resize(at + bytes);
    return file.isOpen() && file.seek((piece.first + offset) * recordLength_)
        && file.read(out->data() + at, bytes) == bytes;
}

bool MasterStore::read(qint64 first, qint64 n, QList<QByteArray> *records) const {
    records->clear();
    // n is cut to the records left: first 95 with n 20 and count 100 reads 5. A start at or past
    // the end gives true with no records; a negative start gives false.
    n = std::min(n, count_ - first);
    if (first < 0 || n <= 0)
        return first >= 0;
    QByteArray bytes;
    auto [i, offset] = locate(first);
    for (qint64 left = n; left > 0; ++i, offset = 0) {
        const qint64 take = std::min(left, pieces_[i].count - offset);
        if (!readRun(pieces_[i], offset, take, &bytes))
            return false;
        left -= take;
    }
    for (qint64 r = 0; r < n; ++r)
        records->append(bytes.mid(r * recordLength_, recordLength_));
    return true;
}

qint64 MasterStore::append(const QByteArray &record) {
    Q_ASSERT(record.size() == recordLength_);
    // The seek is needed because reads move the same handle. editsCount_ grows only after a full
    // write, so the next append overwrites a partly written record.
    if (!edits_.seek(editsCount_ * recordLength_) || edits_.write(record) != record.size())
        return -1;
    return editsCount_++;
}

void MasterStore::insertPiece(size_t at, const Piece &piece) {
    // Records written one after another (a page written back, rows typed in order) stay one piece.
    if (at > 0) {
        Piece &prev = pieces_[at - 1];
        // {added, 7, 2} followed by record 9 of the file of edits becomes {added, 7, 3}.
        if (prev.added && piece.added && prev.first + prev.count == piece.first) {
            prev.count += piece.count;
            return;
        }
    }
    pieces_.insert(pieces_.begin() + qsizetype(at), piece);
}

void MasterStore::place(qint64 index, qint64 added) {
    auto [i, offset] = locate(index);
    // Index 4 in a piece of 10 leaves runs of 4 and 6, and the new record goes between them.
    // Offset 0 needs no split.
    if (offset > 0) {
        // Split the piece around the new record.
        Piece &piece = pieces_[i];
        const Piece tail{piece.added, piece.first + offset, piece.count - offset};
        piece.count = offset;
        pieces_.insert(pieces_.begin() + qsizetype(i) + 1, tail);
        ++i;
    }
    insertPiece(i, {true, added, 1});
    ++count_;
}

bool MasterStore::insert(qint64 index, const QByteArray &record) {
    // The record is written before any piece changes, so a failed write leaves the table as it
    // was.
    const qint64 added = append(record);
    if (added < 0)
        return false;
    place(index, added);
    edited_ = true;
    return true;
}

QString MasterStore::lastWriteError() const {
    return edits_.error() == QFileDevice::NoError ? QString() : u'\n' + edits_.errorString();
}

bool MasterStore::appendRecords(QByteArrayView records) {
    Q_ASSERT(records.size() % recordLength_ == 0);
    const qint64 n = records.size() / recordLength_;
    if (n == 0)
        return true;
    if (!edits_.seek(editsCount_ * recordLength_) || edits_.write(records.data(), records.size()) != records.size())
        return false;
    insertPiece(pieces_.size(), {true, editsCount_, n});
    editsCount_ += n;
    count_ += n;
    edited_ = true;
    return true;
}

void MasterStore::remove(qint64 index) {
    auto [i, offset] = locate(index);
    // An index at or past the end finds no piece and removes nothing.
    if (i >= pieces_.size())
        return;
    Piece &piece = pieces_[i];
    // Removing the only record drops the piece, the first moves its start, and the last shortens
    // it. One in the middle splits it: offset 4 of 10 leaves runs of 4 and 5.
    if (piece.count == 1) {
        pieces_.erase(pieces_.begin() + qsizetype(i));
    } else if (offset == 0) {
        ++piece.first;
        --piece.count;
    } else if (offset == piece.count - 1) {
        --piece.count;
    } else {
        const Piece tail{piece.added, piece.first + offset + 1, piece.count - offset - 1};
        piece.count = offset;
        pieces_.insert(pieces_.begin() + qsizetype(i) + 1, tail);
    }
    --count_;
    edited_ = true;
}

bool MasterStore::replace(qint64 index, const QByteArray &record) {
    // Checked here because remove ignores an index past the end, and place would then insert
    // instead.
    if (index < 0 || index >= count_)
        return false;
    // The record is written before remove, so a failed write leaves the old record in place;
    // remove sets edited_.
    const qint64 added = append(record);
    if (added < 0)
        return false;
    remove(index);
    place(index, added);
    return true;
}

platform::FileError MasterStore::streamTo(const Sink &sink) const {
    return streamTo(sink, {});
}

platform::FileError MasterStore::streamTo(const Sink &sink, const RangeSink &unchanged) const {
    // 4 MiB divided by the record length, at least one record: with 100-byte records, 41943 per
    // chunk.
    const qint64 perChunk = std::max<qint64>(1, StreamChunk / recordLength_);
    QByteArray bytes;
    for (const Piece &piece : pieces_) {
        // Runs of the master go to the range sink as byte offsets and are not read here.
        if (!piece.added && unchanged) {
            if (platform::FileError error = unchanged(original_, piece.first * recordLength_, piece.count * recordLength_))
                return error;
            continue;
        }
        for (qint64 done = 0; done < piece.count;) {
            const qint64 take = std::min(perChunk, piece.count - done);
            bytes.clear();
            if (!readRun(piece, done, take, &bytes))
                return fault(piece.added ? edits_ : original_);
            if (platform::FileError error = sink(bytes))
                return error;
            done += take;
        }
    }
    return {};
}

MasterStore::Found MasterStore::find(QByteArrayView key, qint64 from) const {
    Found found;
    // An empty key would match every record, and one longer than a record none, so both give no
    // result.
    if (from < 0 || from >= count_ || key.isEmpty() || key.size() > recordLength_)
        return found;
    const qint64 perChunk = std::max<qint64>(1, StreamChunk / recordLength_);
    QByteArray bytes;
    auto [i, offset] = locate(from);
    // before is the number of the current piece's first record, so before + done + r is the
    // match's number.
    for (qint64 before = from - offset; i < pieces_.size(); before += pieces_[i].count, ++i, offset = 0) {
        const Piece &piece = pieces_[i];
        for (qint64 done = offset; done < piece.count;) {
            const qint64 take = std::min(perChunk, piece.count - done);
            bytes.clear();
            if (!readRun(piece, done, take, &bytes)) {
                found.failed = true;
                return found;
            }
            const char *record = bytes.constData();
            for (qint64 r = 0; r < take; ++r, record += recordLength_) {
                // Only the first key.size() bytes of each record are compared.
                if (std::memcmp(record, key.data(), size_t(key.size())) == 0) {
                    found.index = before + done + r;
                    return found;
                }
            }
            done += take;
        }
    }
    return found;
}

void MasterStore::closeOriginal() {
    original_.close();
}

bool MasterStore::reopenOriginal() {
    // True when there is no master or it opens again.
    return originalPath_.isEmpty() || !platform::openRegularFile(originalPath_, original_);
}

platform::FileError MasterStore::rebase(const QString &path) {
    platform::closeReplaced(original_);
    originalPath_ = path;
    // The saved file's size and time are noted, so originalChanged compares against them from now
    // on.
    if (platform::FileError error = openOriginal())
        return error;
    // The saved file must hold exactly count() records: 30 records of 100 bytes need 3000 bytes.
    // Otherwise ShortWrite is returned and the pieces stay as they were.
    if (original_.size() != count_ * recordLength_)
        return {platform::FileFault::ShortWrite, {}};
    // Every record now lies in the new master as one piece; openEdits removes the old file of
    // edits and starts an empty one.
    pieces_.clear();
    if (count_ > 0)
        pieces_.push_back({false, 0, count_});
    edited_ = false;
    return openEdits();
}

} // namespace master
