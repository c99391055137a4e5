#pragma once
// Read-only access to the entries of a zip archive (libzip). An entry is read as a sequential
// QIODevice, so a parser pulls it piece by piece and memory stays flat in the entry's size; an
// entry is inflated up to MaxPartBytes, so a small archive cannot keep a reader busy for ever.
#include <QIODevice>
#include <QString>

#include <memory>

struct zip;

class ZipReader {
public:
    // 1 GiB: a sheet of all 1,048,576 rows with 1 KiB of XML each.
    static constexpr qint64 MaxPartBytes = qint64(1) << 30;

    // Opens the archive; throws SourceError when it cannot be opened or is no zip archive.
    explicit ZipReader(const QString &path);
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    bool contains(const QString &name) const;
    // The entry's uncompressed bytes; a read past a damaged part or beyond MaxPartBytes fails
    // with the device's error string set. Throws SourceError when the entry is missing, cannot
    // be opened or declares more than MaxPartBytes.
    std::unique_ptr<QIODevice> open(const QString &name) const;

private:
    zip *archive_ = nullptr;
    QString fileName_;
};
