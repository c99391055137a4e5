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
