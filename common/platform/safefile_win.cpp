// The Win32 half of safefile.h.
#include "common/platform/safefile.h"

#include <QFile>
#include <QFileInfo>

#include <windows.h>

namespace platform {

namespace {

// Asks the system for the message text of code, in a buffer the system allocates, and trims the
// trailing line break. When there is no text, the code number itself is returned.
QString systemText(DWORD code) {
    wchar_t *text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    QString out = n ? QString::fromWCharArray(text, int(n)).trimmed() : QString::number(code);
    LocalFree(text);
    return out;
}

// Maps a Win32 error code to a FileFault; codes not listed become Other.
FileError fromCode(DWORD code) {
    switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return {FileFault::DiskFull, systemText(code)};
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return {FileFault::NoPermission, systemText(code)};
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return {FileFault::Exists, systemText(code)};
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return {FileFault::Missing, systemText(code)};
    default:
        return {FileFault::Other, systemText(code)};
    }
}

FileError lastError() { return fromCode(GetLastError()); }

// Paths are passed to the wide-character calls as absolute paths with backslashes.
std::wstring native(const QString &path) { return QFileInfo(path).absoluteFilePath().replace(u'/', u'\\').toStdWString(); }

FileError notOpen() { return {FileFault::Other, QStringLiteral("ファイルが開かれていません。")}; }

// Forces what was written onto the disk and checks that all of the expected bytes are there.
FileError syncWhole(HANDLE h, qint64 expected) {
    // FlushFileBuffers writes the file's buffered data to the disk. The size afterwards must then
    // equal the bytes counted, or the result is ShortWrite.
    if (!FlushFileBuffers(h))
        return lastError();
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(h, &size))
        return lastError();
    if (size.QuadPart != expected)
        return {FileFault::ShortWrite, {}};
    return {};
}

} // namespace

struct NewFile::Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
};

NewFile::NewFile() = default;

// The handle is closed first: the file was opened with no sharing, so deleting it while the handle
// is open would fail.
NewFile::~NewFile() {
    if (!isOpen())
        return;
    CloseHandle(handle_->h);
    DeleteFileW(native(path_).c_str());
}

bool NewFile::isOpen() const { return handle_ && handle_->h != INVALID_HANDLE_VALUE; }

FileError NewFile::create(const QString &path, Access access) {
    // Not used, because a new file takes the folder's inherited rights.
    Q_UNUSED(access);   // a new file takes the folder's permissions
    release();
    // CREATE_NEW fails on any entry of that name and never opens through a link.
    const HANDLE h = CreateFileW(native(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    // Share mode 0 keeps other handles off the file while it is written.
    if (h == INVALID_HANDLE_VALUE)
        return lastError();
    handle_ = std::make_unique<Handle>(Handle{h});
    path_ = path;
    written_ = 0;
    return {};
}

FileError NewFile::write(QByteArrayView bytes) {
    if (!isOpen())
        return notOpen();
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // WriteFile takes a DWORD count, so each call writes at most 1 << 30 bytes. For example, 3
        // GiB takes at least three calls.
        const DWORD want = DWORD(std::min<qsizetype>(left, 1 << 30));
        DWORD done = 0;
        if (!WriteFile(handle_->h, p, want, &done, nullptr))
            return lastError();
        // Zero bytes taken counts as DiskFull, so the loop cannot spin.
        if (done == 0)
            return {FileFault::DiskFull, {}};
        p += done;
        left -= done;
        written_ += done;
    }
    return {};
}

// No block sharing nor copy in the system is used here.
FileError NewFile::copyFrom(QFile &source, qint64 offset, qint64 length) {
    return isOpen() ? copyByReading(source, offset, length) : notOpen();
}

FileError NewFile::sync() {
    return isOpen() ? syncWhole(handle_->h, written_) : notOpen();
}

void NewFile::release() {
    if (isOpen())
        CloseHandle(handle_->h);
    handle_.reset();
}

struct AppendingFile::Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
};

AppendingFile::AppendingFile() = default;

AppendingFile::~AppendingFile() { close(); }

bool AppendingFile::isOpen() const { return handle_ && handle_->h != INVALID_HANDLE_VALUE; }

void AppendingFile::close() {
    if (isOpen())
        CloseHandle(handle_->h);
    handle_.reset();
}

FileError AppendingFile::open(const QString &path) {
    close();
    // Shared for everything: the file stays the user's to read, replace or delete meanwhile
    // (unchanged() notices).
    const HANDLE h = CreateFileW(native(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    // OPEN_ALWAYS opens the existing file or creates a new one under the folder's rights.
    if (h == INVALID_HANDLE_VALUE)
        return lastError();
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER size{};
    // A folder, a reparse point such as a link, or a handle that is not a disk file is refused.
    // FILE_FLAG_OPEN_REPARSE_POINT made the handle the link itself, so its attribute shows here.
    if (!GetFileInformationByHandle(h, &info) || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
        || GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size)) {
        CloseHandle(h);
        return {FileFault::NotRegular, {}};
    }
    handle_ = std::make_unique<Handle>(Handle{h});
    path_ = path;
    size_ = size.QuadPart;
    return {};
}

FileError AppendingFile::append(QByteArrayView bytes) {
    if (!isOpen())
        return notOpen();
    qsizetype done = 0;
    while (done < bytes.size()) {
        // OVERLAPPED places each part at size_ + done, split into low and high 32 bits. For
        // example, offset 0x100000010 gives OffsetHigh 1 and Offset 0x10.
        OVERLAPPED at{};
        const qint64 offset = size_ + done;
        at.Offset = DWORD(offset);
        at.OffsetHigh = DWORD(offset >> 32);
        DWORD n = 0;
        const DWORD want = DWORD(std::min<qsizetype>(bytes.size() - done, 1 << 30));
        if (!WriteFile(handle_->h, bytes.data() + done, want, &n, &at) || n == 0) {
            // The error is taken before the truncation below, whose calls would change
            // GetLastError. Zero bytes taken with no error code counts as DiskFull.
            const FileError error = n == 0 && GetLastError() == ERROR_SUCCESS ? FileError{FileFault::DiskFull, {}} : lastError();
            LARGE_INTEGER end{};
            end.QuadPart = size_;
            // The file is cut back to size_ so that no part of a failed addition stays.
            SetFilePointerEx(handle_->h, end, nullptr, FILE_BEGIN);
            SetEndOfFile(handle_->h);
            return error;
        }
        done += n;
    }
    // size_ advances only after the whole addition is in.
    size_ += done;
    return {};
}

FileError AppendingFile::sync() {
    return isOpen() ? syncWhole(handle_->h, size_) : notOpen();
}

bool AppendingFile::unchanged() const {
    LARGE_INTEGER size{};
    const QFileInfo entry(path_);
    // The open handle's size and the entry's size must both equal size_, and the entry must be a
    // plain file, not a link.
    return isOpen() && GetFileSizeEx(handle_->h, &size) && size.QuadPart == size_ && entry.isFile() && !entry.isSymLink()
        && entry.size() == size_;
}

FileError openRegularFile(const QString &path, QFile &file, Links links) {
    const QFileInfo info(path);
    // With Refuse, a link or junction under the name fails before anything is opened.
    if (links == Links::Refuse && (info.isSymLink() || info.isJunction()))
        return {FileFault::NotRegular, {}};
    // QFileInfo follows links, so a dangling link is reported as Missing here.
    if (!info.exists())
        return {FileFault::Missing, {}};
    if (!info.isFile())
        return {FileFault::NotRegular, {}};
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return {FileFault::Other, file.errorString()};
    return {};
}

namespace {

bool fileIdentity(const QString &path, BY_HANDLE_FILE_INFORMATION *out) {
    // Access 0 only reads attributes. FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too, and
    // links are followed to what they lead to.
    const HANDLE h = CreateFileW(native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const bool ok = GetFileInformationByHandle(h, out);
    CloseHandle(h);
    return ok;
}

} // namespace

bool sameFile(const QString &a, const QString &b) {
    BY_HANDLE_FILE_INFORMATION x{}, y{};
    // A matching volume serial number and a matching file index (both halves) mean the same file.
    return fileIdentity(a, &x) && fileIdentity(b, &y) && x.dwVolumeSerialNumber == y.dwVolumeSerialNumber
        && x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

// Rights on Windows come from the folder; a file is only ever marked read-only or not.
QFileDevice::Permissions NewFile::permissions() const {
    // A fixed answer: the owner and the current user may read and write.
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
}

// Accepts any value and changes nothing.
FileError NewFile::setPermissions(QFileDevice::Permissions) {
    return {};
}

FileError openStream(const QString &path, QFile &file) {
    // Only a folder is refused here; anything else is handed to QFile.
    if (QFileInfo(path).isDir())
        return {FileFault::NotRegular, {}};
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return {FileFault::Other, file.errorString()};
    return {};
}

FileError replaceEntry(const QString &from, const QString &to) {
    // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk, which takes the place of
    // the folder sync the POSIX half does.
    if (!MoveFileExW(native(from).c_str(), native(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return lastError();
    return {};
}

bool isOwnFile(const QString &path) {
    const QFileInfo info(path);
    // Checks only that the entry is a plain file and not a link; the owner is not compared.
    return info.isFile() && !info.isSymLink();
}

bool isOwnFolder(const QString &path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

bool canReplaceOpenFile() {
    return false;
}

void closeReplaced(QFile &file) {
    // A plain close, with no hand-off to another thread.
    file.close();
}

} // namespace platform
