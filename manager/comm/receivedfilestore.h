#pragma once
// Where a receive keeps a file while it arrives, and how it stores it once complete. The
// receiver writes the file's bytes (whole files) or converted lines (record files) to a
// temporary copy, then asks for it to be placed in the receive folder. The file-system store
// keeps the copy in the transfer's private temporary folder and places it with
// placeReceivedFile; the in-memory store keeps everything in memory, for tests and fuzzing.
#include "common/platform/safefile.h"
#include "manager/records/placement.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <memory>

class ReceivedFileStore {
public:
    enum class Temp : quint8 { Records, WholeFile };   // temporary file 1 or 2

    virtual ~ReceivedFileStore() = default;
    // Starts a new, empty temporary copy (what an earlier file left there goes first).
    virtual platform::FileError begin(Temp temp) = 0;
    // Adds to it; all of bytes or an error.
    virtual platform::FileError append(QByteArrayView bytes) = 0;
    // Drops the temporary copy: nothing of it stays behind.
    virtual void discard() = 0;
    // Places the complete temporary copy as the request says (its source is the copy), then
    // drops the copy whatever the outcome.
    virtual PlacementResult place(PlacementRequest request) = 0;
    // The temporary copy's name, for messages.
    virtual QString tempName() const = 0;
};

class FileSystemReceivedFileStore final : public ReceivedFileStore {
public:
    FileSystemReceivedFileStore(QString tmp1File, QString tmp2File);

    platform::FileError begin(Temp temp) override;
    platform::FileError append(QByteArrayView bytes) override;
    void discard() override;
    PlacementResult place(PlacementRequest request) override;
    QString tempName() const override { return path(current_); }

private:
    const QString &path(Temp temp) const { return temp == Temp::Records ? tmp1File_ : tmp2File_; }

    QString tmp1File_;
    QString tmp2File_;
    Temp current_ = Temp::Records;
    std::unique_ptr<platform::NewFile> file_;
};

// The receive folder as a map; placement follows the same naming, replacing and appending rules.
class MemoryReceivedFileStore final : public ReceivedFileStore {
public:
    platform::FileError begin(Temp temp) override;
    platform::FileError append(QByteArrayView bytes) override;
    void discard() override { temp_.clear(); }
    PlacementResult place(PlacementRequest request) override;
    QString tempName() const override { return QStringLiteral("memory"); }

    QMap<QString, QByteArray> files;   // name -> content
    qint64 spaceLeft = -1;             // bytes the temporary copies may still take; -1: no limit

private:
    QByteArray temp_;
};
