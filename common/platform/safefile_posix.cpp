// The POSIX half of safefile.h.
#include "common/platform/safefile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

FileError fromErrno(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return {FileFault::DiskFull, QString::fromLocal8Bit(std::strerror(error))};
    case EACCES:
    case EPERM:
    case EROFS:
        return {FileFault::NoPermission, QString::fromLocal8Bit(std::strerror(error))};
    case EEXIST:
        return {FileFault::Exists, QString::fromLocal8Bit(std::strerror(error))};
    case ENOENT:
    case ENOTDIR:
        return {FileFault::Missing, QString::fromLocal8Bit(std::strerror(error))};
    case EISDIR:
    case ELOOP:
        return {FileFault::NotRegular, QString::fromLocal8Bit(std::strerror(error))};
    default:
        return {FileFault::Other, QString::fromLocal8Bit(std::strerror(error))};
    }
}

FileError lastError() { return fromErrno(errno); }

int closeKeepingErrno(int fd) {
    const int saved = errno;
    const int r = ::close(fd);
    errno = saved;
    return r;
}

} // namespace

struct NewFile::Handle {
    int fd = -1;
};

NewFile::NewFile() = default;

NewFile::~NewFile() {
    if (!isOpen())
        return;
    closeKeepingErrno(handle_->fd);
    ::unlink(QFile::encodeName(path_).constData());
}

bool NewFile::isOpen() const { return handle_ && handle_->fd >= 0; }

FileError NewFile::create(const QString &path, Access access) {
    release();
    // O_EXCL with O_CREAT never follows a link, dangling or not.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                            access == Access::OwnerOnly ? 0600 : 0666);
    if (fd < 0)
        return lastError();
    handle_ = std::make_unique<Handle>(Handle{fd});
    path_ = path;
    written_ = 0;
    return {};
}

FileError NewFile::write(QByteArrayView bytes) {
    if (!isOpen())
        return {FileFault::Other, QStringLiteral("ファイルが開かれていません。")};
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(handle_->fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        if (n == 0)
            return {FileFault::DiskFull, {}};
        p += n;
        left -= n;
        written_ += n;
    }
    return {};
}

FileError NewFile::sync() {
    if (!isOpen())
        return {FileFault::Other, QStringLiteral("ファイルが開かれていません。")};
    if (::fsync(handle_->fd) != 0 && errno != EINVAL)
        return lastError();
    struct stat st {};
    if (::fstat(handle_->fd, &st) != 0)
        return lastError();
    if (st.st_size != written_)
        return {FileFault::ShortWrite, {}};
    return {};
}

void NewFile::release() {
    if (isOpen())
        ::close(handle_->fd);
    handle_.reset();
}

struct AppendingFile::Handle {
    int fd = -1;
};

AppendingFile::AppendingFile() = default;

AppendingFile::~AppendingFile() { close(); }

bool AppendingFile::isOpen() const { return handle_ && handle_->fd >= 0; }

void AppendingFile::close() {
    if (isOpen())
        ::close(handle_->fd);
    handle_.reset();
}

FileError AppendingFile::open(const QString &path) {
    close();
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so a pipe under the name cannot hold the open; no link is followed.
    int fd = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == ELOOP ? FileError{FileFault::NotRegular, {}} : lastError();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        closeKeepingErrno(fd);
        return {FileFault::NotRegular, {}};
    }
    handle_ = std::make_unique<Handle>(Handle{fd});
    path_ = path;
    size_ = st.st_size;
    return {};
}

FileError AppendingFile::append(QByteArrayView bytes) {
    if (!isOpen())
        return {FileFault::Other, QStringLiteral("ファイルが開かれていません。")};
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(handle_->fd, bytes.data() + done, size_t(bytes.size() - done), off_t(size_ + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const FileError error = n < 0 ? lastError() : FileError{FileFault::DiskFull, {}};
            // What reached the file of this addition is taken off again.
            while (::ftruncate(handle_->fd, off_t(size_)) != 0 && errno == EINTR) {
            }
            return error;
        }
        done += n;
    }
    size_ += done;
    return {};
}

FileError AppendingFile::sync() {
    if (!isOpen())
        return {FileFault::Other, QStringLiteral("ファイルが開かれていません。")};
    if (::fsync(handle_->fd) != 0 && errno != EINVAL)
        return lastError();
    struct stat st {};
    if (::fstat(handle_->fd, &st) != 0)
        return lastError();
    if (st.st_size != size_)
        return {FileFault::ShortWrite, {}};
    return {};
}

bool AppendingFile::unchanged() const {
    struct stat opened {}, entry {};
    return isOpen() && ::fstat(handle_->fd, &opened) == 0 && ::lstat(QFile::encodeName(path_).constData(), &entry) == 0
        && opened.st_dev == entry.st_dev && opened.st_ino == entry.st_ino && opened.st_size == size_;
}

FileError openRegularFile(const QString &path, QFile &file) {
    // Non-blocking, so a pipe planted under the name cannot hold the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        closeKeepingErrno(fd);
        return {FileFault::NotRegular, {}};
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {FileFault::Other, file.errorString()};
    }
    return {};
}

FileError openStream(const QString &path, QFile &file) {
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        closeKeepingErrno(fd);
        return {FileFault::NotRegular, {}};
    }
    if (S_ISFIFO(st.st_mode)) {
        // Opened without waiting to see what it is; now wait for the writer, or a read would
        // find an empty pipe before the writer came.
        ::close(fd);
        do
            fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return lastError();
        if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
            closeKeepingErrno(fd);
            return {FileFault::NotRegular, {}};
        }
    } else {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {FileFault::Other, file.errorString()};
    }
    return {};
}

FileError replaceEntry(const QString &from, const QString &to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return lastError();
    // The rename itself reaches the disk with its folder.
    const int dir = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

bool isOwnFolder(const QString &path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

} // namespace platform
