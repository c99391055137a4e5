#pragma once
// Read-only access to the entries of a zip archive (libzip). An entry is read as a sequential
// QIODevice, so a parser pulls it piece by piece and memory stays flat in the entry's size.
#include <QIODevice>
#include <QString>

#include <memory>

struct zip;

class ZipReader {
public:
    // Opens the archive; throws SourceError when it cannot be opened or is no zip archive.
    explicit ZipReader(const QString &path);
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    bool contains(const QString &name) const;
    // The entry's uncompressed bytes; a read past a damaged part fails with the device's error
    // string set. Throws SourceError when the entry is missing or cannot be opened.
    std::unique_ptr<QIODevice> open(const QString &name) const;

private:
    zip *archive_ = nullptr;
    QString fileName_;
};
