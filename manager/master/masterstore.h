#pragma once
// The records of a master being edited, as a piece table: the master itself is opened read-only
// and never copied; each piece names a run of records either in the master or in an append-only
// file of edited records beside it (in the temporary folder). Opening reads nothing, a page is
// one or two positioned reads, and memory grows with the edits, not with the master.
//
// Record numbers here count from 0. Every record is recordLength() bytes, CR LF included.
#include "common/platform/safefile.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace master {

class MasterStore {
public:
    // The file's records (size / record length of them) as the starting content, or, with an
    // empty path, no records. Fails when the file cannot be opened, is not a whole number of
    // records, or the file of edits cannot be made in tempFolder.
    // With links Refuse the master must be the plain file of path's entry itself.
    static std::unique_ptr<MasterStore> open(const QString &path, int recordLength, const QString &tempFolder,
                                             platform::FileError *error, platform::Links links = platform::Links::Follow);

    // Removes files of edits left in tempFolder by a program that did not end normally. A file
    // still open elsewhere survives (Windows) or lives on until closed (POSIX).
    static void sweepLeftovers(const QString &tempFolder);

    ~MasterStore();
    MasterStore(const MasterStore &) = delete;
    MasterStore &operator=(const MasterStore &) = delete;

    int recordLength() const { return recordLength_; }
    qint64 count() const { return count_; }
    // True once any record was replaced, inserted or removed since opening or rebase().
    bool edited() const { return edited_; }
    // The master the pieces start from (empty for a new one).
    const QString &originalPath() const { return originalPath_; }
    // True when the file at originalPath() is no longer the one the records are read from:
    // another program replaced or resized it since it was opened (or saved).
    bool originalChanged() const;
    // The file of edited records, for tests and the sweep of leftovers.
    QString editsPath() const;

    // Up to n records from first on; fewer at the end. False when a read fails.
    bool read(qint64 first, qint64 n, QList<QByteArray> *records) const;
    // Each takes a record of exactly recordLength() bytes; false when the file of edits cannot
    // be written (nothing is changed then).
    bool replace(qint64 index, const QByteArray &record);
    bool insert(qint64 index, const QByteArray &record);   // index == count() appends
    // Whole records (a multiple of recordLength() bytes) appended at the end in one write.
    bool appendRecords(QByteArrayView records);
    void remove(qint64 index);
    // The system's reason when the file of edits could not be written (a full disk), as the
    // user is told, after a newline; empty when there is none.
    QString lastWriteError() const;

    // Every record in order, handed over in large pieces. Stops at the first error of sink or
    // of a read.
    using Sink = std::function<platform::FileError(QByteArrayView)>;
    platform::FileError streamTo(const Sink &sink) const;
    // The same, with the runs still lying in the master handed over as their byte range in it
    // (a save copies those without reading them); without a range sink every run is read.
    using RangeSink = std::function<platform::FileError(QFile &master, qint64 offset, qint64 length)>;
    platform::FileError streamTo(const Sink &sink, const RangeSink &unchanged) const;

    // The first record from `from` on that starts with key (the key field's bytes, blanks
    // included); -1 when there is none. Read in large pieces, never all at once.
    struct Found {
        qint64 index = -1;
        bool failed = false;   // a read failed
    };
    Found find(QByteArrayView key, qint64 from) const;

    // Lets go of the master's handle (a rename over it needs that on some systems); reads of
    // its records fail until rebase() or reopenOriginal().
    void closeOriginal();
    bool reopenOriginal();
    // The content now lies whole in path (just saved there): it becomes the master, the edits
    // are dropped.
    platform::FileError rebase(const QString &path);

    // Pieces in the table, for benchmarks and tests.
    size_t pieceCount() const { return pieces_.size(); }

private:
    struct Piece {
        bool added;      // in the file of edits, else in the master
        qint64 first;    // first record in its file
        qint64 count;
    };
    MasterStore() = default;
    // Position of record index: the piece and the offset within it.
    std::pair<size_t, qint64> locate(qint64 index) const;
    // Appends a record to the file of edits; its record number there, or -1.
    qint64 append(const QByteArray &record);
    void insertPiece(size_t at, const Piece &piece);
    // Puts record added of the file of edits at index.
    void place(qint64 index, qint64 added);
    bool readRun(const Piece &piece, qint64 offset, qint64 n, QByteArray *out) const;
    platform::FileError openEdits();
    // Opens the master at originalPath_ and notes what it looked like.
    platform::FileError openOriginal(platform::Links links = platform::Links::Follow);

    int recordLength_ = 0;
    qint64 count_ = 0;
    bool edited_ = false;
    QString originalPath_;
    QString tempFolder_;
    mutable QFile original_;
    qint64 originalSize_ = 0;      // the master's size and time when it was opened
    QDateTime originalTime_;
    mutable QFile edits_;   // read and written through one handle, removed on destruction
    qint64 editsCount_ = 0;
    std::vector<Piece> pieces_;
};

} // namespace master
