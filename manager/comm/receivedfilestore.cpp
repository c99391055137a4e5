/*
 * Two stores for the temporary copy of a received file. The file-system store writes through a
 * platform::NewFile to one of two fixed paths chosen by Temp. Its place hands that path to
 * placeReceivedFile and then removes it. The memory store gathers bytes in temp_ and places them
 * into its files map, under an optional byte budget shared by all copies. In the file-system
 * store, begin must come before append; in both stores, place ends the copy.
 */
#include "manager/comm/receivedfilestore.h"

#include <QFile>

using platform::FileError;
using platform::FileFault;

FileSystemReceivedFileStore::FileSystemReceivedFileStore(QString tmp1File, QString tmp2File)
    : tmp1File_(std::move(tmp1File)), tmp2File_(std::move(tmp2File)) {}

FileError FileSystemReceivedFileStore::begin(Temp temp) {
    // The folder is this transfer's own; the copy is made new, never opened through an entry.
    current_ = temp;
    file_ = std::make_unique<platform::NewFile>();
    // Any old copy at the path is removed first, so create starts with no file at that path.
    QFile::remove(path(temp));
    return file_->create(path(temp));
}

FileError FileSystemReceivedFileStore::append(QByteArrayView bytes) {
    if (!file_)
        return {FileFault::Other, QStringLiteral("一時ファイルがありません。")};
    return file_->write(bytes);
}

void FileSystemReceivedFileStore::discard() { file_.reset(); }

PlacementResult FileSystemReceivedFileStore::place(PlacementRequest request) {
    // The writer is let go before placing, and the copy at the path is removed whatever
    // placeReceivedFile returned.
    if (file_)
        file_->release();
    file_.reset();
    request.sourceFile = path(current_);
    PlacementResult placed = placeReceivedFile(request);
    QFile::remove(request.sourceFile);
    return placed;
}

FileError MemoryReceivedFileStore::begin(Temp) {
    temp_.clear();
    return {};
}

FileError MemoryReceivedFileStore::append(QByteArrayView bytes) {
    // With spaceLeft 10 and 12 bytes, nothing is kept, the budget drops to 0 and DiskFull comes
    // back. With 8 bytes, spaceLeft becomes 2. A value of -1 skips both checks.
    if (spaceLeft >= 0 && bytes.size() > spaceLeft) {
        spaceLeft = 0;
        return {FileFault::DiskFull, {}};
    }
    if (spaceLeft >= 0)
        spaceLeft -= bytes.size();
    temp_.append(bytes);
    return {};
}

PlacementResult MemoryReceivedFileStore::place(PlacementRequest request) {
    const QByteArray content = std::exchange(temp_, {});
    // FLD and NOFILE types store nothing and give a default result, but the taken content is
    // dropped all the same.
    if (request.fileType == TFileType::FLD || request.fileType == TFileType::NOFILE)
        return {};
    const bool recordFile = isRecordFile(request.fileType);
    const auto [name, safe] = placedName(request);
    if (!safe)
        return {comresult::FileAccess, name, name};
    // A whole file must reach its announced size and is cut to it: 100 bytes for size 90 store 90,
    // while 80 bytes give FileAccess.
    if (!recordFile) {
        if (content.size() < request.size)
            return {comresult::FileAccess, name, name};
        files[name] = content.left(request.size);
    } else if (request.append && files.contains(name)) {
        QByteArray &old = files[name];
        if (!old.isEmpty() && !old.endsWith("\r\n"))
            old += "\r\n";
        old += content;
    } else {
        files[name] = content;
    }
    return {comresult::Ok, name, {}};
}
