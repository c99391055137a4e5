// The POSIX half of safefile.h.
#include "common/platform/safefile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace platform {

namespace {

// Maps an errno value to a FileFault and keeps the system's own message as the detail. For
// example, ENOSPC and EDQUOT both become DiskFull, and any value not listed becomes Other.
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
    // ENOTDIR counts as Missing: a part of the path that should be a folder is not one, so the
    // named file cannot be there.
    case ENOTDIR:
        return {FileFault::Missing, QString::fromLocal8Bit(std::strerror(error))};
    case EISDIR:
    // ELOOP is what an open with O_NOFOLLOW reports for a link under the name, so a refused link
    // shows as NotRegular.
    case ELOOP:
        return {FileFault::NotRegular, QString::fromLocal8Bit(std::strerror(error))};
    default:
        return {FileFault::Other, QString::fromLocal8Bit(std::strerror(error))};
    }
}

// Must run right after the failing call, before anything else can change errno.
FileError lastError() { return fromErrno(errno); }

// Closes fd but restores errno to what the failed call before it left, so an error read after this
// cleanup still describes that call.
int closeKeepingErrno(int fd) {
    const int saved = errno;
    const int r = ::close(fd);
    errno = saved;
    return r;
}

// The error that each method returns when it is called with no file open.
FileError notOpen() { return {FileFault::Other, QStringLiteral("ファイルが開かれていません。")}; }

// Forces what was written onto the disk and checks that all of the expected bytes are there.
FileError syncWhole(int fd, qint64 expected) {
    // EINVAL is passed over because fsync reports it for a descriptor that cannot be synced; the
    // size check below still decides the result.
    if (::fsync(fd) != 0 && errno != EINVAL)
        return lastError();
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return lastError();
    // The size on disk must equal the count kept by the caller. For example, 1000 counted but 900
    // found is ShortWrite.
    if (st.st_size != expected)
        return {FileFault::ShortWrite, {}};
    return {};
}

} // namespace

struct NewFile::Handle {
    int fd = -1;
};

NewFile::NewFile() = default;

// The file is closed before its name is unlinked. A file kept by release() is no longer open, so
// it is not removed here.
NewFile::~NewFile() {
    if (!isOpen())
        return;
    closeKeepingErrno(handle_->fd);
    ::unlink(QFile::encodeName(path_).constData());
}

bool NewFile::isOpen() const { return handle_ && handle_->fd >= 0; }

FileError NewFile::create(const QString &path, Access access) {
    // A file this object already holds is closed and kept, not removed, before the new one is
    // made.
    release();
    // O_EXCL with O_CREAT never follows a link, dangling or not.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                            access == Access::OwnerOnly ? 0600 : 0666);
    // The mode is reduced by the process umask, so Usual under umask 022 gives 0644, while
    // OwnerOnly gives 0600 at most.
    if (fd < 0)
        return lastError();
    handle_ = std::make_unique<Handle>(Handle{fd});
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
        // ::write may take fewer bytes than asked, so the loop carries on from where it stopped;
        // EINTR just retries.
        const ssize_t n = ::write(handle_->fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        // A write that takes zero bytes makes no progress, so it is reported as DiskFull rather
        // than looped on.
        if (n == 0)
            return {FileFault::DiskFull, {}};
        p += n;
        left -= n;
        written_ += n;
    }
    return {};
}

#if defined(__linux__)
namespace {

// Errors after which the copy is still made, only another way: the file system or the pair of
// files cannot do it.
bool notSupported(int error) {
    // EXDEV covers files on two file systems, ENOSYS and EOPNOTSUPP a system or file system
    // without the call, and the rest a pair of descriptors the call will not take. Any of these
    // sends copyFrom on to the next way of copying.
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ETXTBSY
        || error == EBADF || error == EPERM;
}

} // namespace
#endif

// The ways are tried in order: a kernel copy up to a block boundary, a block clone, a kernel copy
// of the rest, and reading as the last resort. offset, length and written_ advance as each part
// lands, so each later way sees only what is still left.
FileError NewFile::copyFrom(QFile &source, qint64 offset, qint64 length) {
    if (!isOpen() || source.handle() < 0)
        return notOpen();
#if defined(__linux__)
    const int in = source.handle();
    const int out = handle_->fd;
    struct stat from {};
    if (::fstat(in, &from) != 0)
        return lastError();
    // The source's st_blksize serves as the block size, or 4096 when the system gives none.
    const qint64 block = from.st_blksize > 0 ? qint64(from.st_blksize) : 4096;
    // The copies in the system write at their own places, write() at the file's position.
    const auto byReading = [&]() -> FileError {
        // The kernel copies below do not move the destination's file position, so it is first set
        // to written_ before plain writes continue.
        if (::lseek(out, written_, SEEK_SET) < 0)
            return lastError();
        // The lambda captures offset and length by reference, so it reads only what the kernel
        // copies left over.
        return copyByReading(source, offset, length);
    };
    const auto copyInKernel = [&](qint64 n) -> std::optional<FileError> {
        while (n > 0) {
            // Explicit offsets leave both files' positions untouched. inAt and outAt are made
            // afresh on each pass from the advanced offset and written_.
            loff_t inAt = offset, outAt = written_;
            const ssize_t r = ::copy_file_range(in, &inAt, out, &outAt, size_t(n), 0);
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0 && notSupported(errno))
                return std::nullopt;
            if (r < 0)
                return lastError();
            // Zero bytes copied while length is still left means the source ended early.
            if (r == 0)
                return FileError{FileFault::ShortWrite, {}};
            offset += r;
            written_ += r;
            length -= r;
            n -= r;
        }
        return FileError{};
    };
    // Blocks are shared only between the same places within a block of both files: the part up
    // to the destination's next block boundary is copied, then the whole blocks (and a last
    // part block at the source's end) are cloned.
    if (((offset - written_) % block + block) % block == 0) {
        // Both places must lie the same distance past a block boundary; the double modulo keeps a
        // negative difference in range. With block 4096, offset 10000 and written_ 1808, the
        // difference 8192 passes, and head is (4096 - 1808) % 4096 = 2288 bytes. After the head,
        // written_ is 4096 and offset is 12288.
        const qint64 head = std::min(length, (block - written_ % block) % block);
        if (head > 0) {
            const auto copied = copyInKernel(head);
            if (copied && *copied)
                return *copied;
            if (!copied)
                return byReading();
        }
        // Only whole blocks are cloned, unless the range runs to the source's end, in which case
        // its last part block goes too. For example, 7712 bytes left in mid-file clone 4096 and
        // leave 3616 for the kernel copy.
        const qint64 clone = offset + length == from.st_size ? length : length / block * block;
        if (clone > 0) {
            struct file_clone_range range {};
            range.src_fd = in;
            range.src_offset = quint64(offset);
            range.src_length = quint64(clone);
            range.dest_offset = quint64(written_);
            // A failed clone advances nothing, so the kernel copy below takes over the whole
            // remaining length.
            if (::ioctl(out, FICLONERANGE, &range) == 0) {
                offset += clone;
                written_ += clone;
                length -= clone;
            }
        }
    }
    // Copies whatever the clone did not, which is all of length when the alignment test failed.
    const std::optional<FileError> copied = copyInKernel(length);
    if (!copied)
        return byReading();
    if (*copied)
        return *copied;
    // The file position is moved to written_ so that a later write() continues after the copied
    // bytes.
    return ::lseek(out, written_, SEEK_SET) < 0 ? lastError() : FileError{};
#else
    return copyByReading(source, offset, length);
#endif
}

FileError NewFile::sync() {
    return isOpen() ? syncWhole(handle_->fd, written_) : notOpen();
}

// Closes without removing; path_ and written_ keep their values.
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
    // A missing entry is created exclusively with 0666 less the umask. If another process creates
    // it between the two opens, this open fails with Exists.
    if (fd < 0 && errno == ENOENT)
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // A link under the name makes the first open fail with ELOOP, which is reported as NotRegular
    // with no detail.
    if (fd < 0)
        return errno == ELOOP ? FileError{FileFault::NotRegular, {}} : lastError();
    struct stat st {};
    // The kind is checked on the descriptor actually held, after the open, so the name cannot
    // change between the check and the use.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        closeKeepingErrno(fd);
        return {FileFault::NotRegular, {}};
    }
    handle_ = std::make_unique<Handle>(Handle{fd});
    path_ = path;
    // size_ starts at the file's current length, and additions are placed from there.
    size_ = st.st_size;
    return {};
}

FileError AppendingFile::append(QByteArrayView bytes) {
    if (!isOpen())
        return notOpen();
    qsizetype done = 0;
    while (done < bytes.size()) {
        // pwrite places each part at size_ + done, whatever the file position, so a partial write
        // resumes right after the bytes already written.
        const ssize_t n = ::pwrite(handle_->fd, bytes.data() + done, size_t(bytes.size() - done), off_t(size_ + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Example: with size_ at 100, a 50-byte addition of which 30 bytes land before ENOSPC
            // is cut back to 100, and size_ stays 100.
            const FileError error = n < 0 ? lastError() : FileError{FileFault::DiskFull, {}};
            // What reached the file of this addition is taken off again.
            while (::ftruncate(handle_->fd, off_t(size_)) != 0 && errno == EINTR) {
            }
            return error;
        }
        done += n;
    }
    // size_ moves only once the whole addition is in.
    size_ += done;
    return {};
}

FileError AppendingFile::sync() {
    return isOpen() ? syncWhole(handle_->fd, size_) : notOpen();
}

bool AppendingFile::unchanged() const {
    struct stat opened {}, entry {};
    // The descriptor and the folder entry (read by lstat, so not through a link) must share device
    // and inode, and the length must still be size_.
    return isOpen() && ::fstat(handle_->fd, &opened) == 0 && ::lstat(QFile::encodeName(path_).constData(), &entry) == 0
        && opened.st_dev == entry.st_dev && opened.st_ino == entry.st_ino && opened.st_size == size_;
}

FileError openRegularFile(const QString &path, QFile &file, Links links) {
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so a pipe planted under the name cannot hold the open.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0));
    if (fd < 0)
        return lastError();
    struct stat st {};
    // A pipe opened without blocking returns at once and is refused here without being read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        closeKeepingErrno(fd);
        return {FileFault::NotRegular, {}};
    }
    if (links == Links::Refuse) {
        // The folder's entry must still be the file that was opened.
        struct stat entry {};
        // The name could have been swapped between the open and this lstat. Matching device and
        // inode shows that the entry is the opened file itself, not a link to it.
        if (::lstat(name.constData(), &entry) != 0 || entry.st_dev != st.st_dev || entry.st_ino != st.st_ino) {
            closeKeepingErrno(fd);
            return {FileFault::NotRegular, {}};
        }
    }
    // On success the QFile owns fd and closes it later; on failure fd must be closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {FileFault::Other, file.errorString()};
    }
    return {};
}

bool sameFile(const QString &a, const QString &b) {
    struct stat x {}, y {};
    // stat follows links on both names, so two paths count as one file when device and inode
    // match.
    return ::stat(QFile::encodeName(a).constData(), &x) == 0 && ::stat(QFile::encodeName(b).constData(), &y) == 0
        && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

QFileDevice::Permissions NewFile::permissions() const {
    struct stat st {};
    if (!isOpen() || ::fstat(handle_->fd, &st) != 0)
        return {};
    // Qt's flags: owner 0x4000 0x2000 0x1000, group 0x40 0x20 0x10, others 4 2 1.
    const auto bits = [&](mode_t r, mode_t w, mode_t x, int shift) {
        return ((st.st_mode & r) ? 4 << shift : 0) | ((st.st_mode & w) ? 2 << shift : 0) | ((st.st_mode & x) ? 1 << shift : 0);
    };
    // Example: mode 0640 gives owner 0x6000, owner >> 4 adds the User flags 0x600, group read adds
    // 0x40, and others add nothing, for 0x6640 in all.
    const int owner = bits(S_IRUSR, S_IWUSR, S_IXUSR, 12);
    return QFileDevice::Permissions::fromInt(owner | (owner >> 4) | bits(S_IRGRP, S_IWGRP, S_IXGRP, 4) | bits(S_IROTH, S_IWOTH, S_IXOTH, 0));
}

FileError NewFile::setPermissions(QFileDevice::Permissions permissions) {
    if (!isOpen())
        return notOpen();
    const auto has = [&](QFileDevice::Permission p) { return permissions.testFlag(p); };
    // The Owner and User flags both map to the owner bits.
    const mode_t mode = (has(QFileDevice::ReadOwner) || has(QFileDevice::ReadUser) ? S_IRUSR : 0)
        | (has(QFileDevice::WriteOwner) || has(QFileDevice::WriteUser) ? S_IWUSR : 0)
        | (has(QFileDevice::ExeOwner) || has(QFileDevice::ExeUser) ? S_IXUSR : 0) | (has(QFileDevice::ReadGroup) ? S_IRGRP : 0)
        | (has(QFileDevice::WriteGroup) ? S_IWGRP : 0) | (has(QFileDevice::ExeGroup) ? S_IXGRP : 0)
        | (has(QFileDevice::ReadOther) ? S_IROTH : 0) | (has(QFileDevice::WriteOther) ? S_IWOTH : 0)
        | (has(QFileDevice::ExeOther) ? S_IXOTH : 0);
    // fchmod acts on the open descriptor, never on whatever the name leads to now.
    if (::fchmod(handle_->fd, mode) != 0)
        return lastError();
    return {};
}

FileError openStream(const QString &path, QFile &file) {
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK makes opening a named pipe return at once even without a writer, so its kind can
    // be checked first.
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
        // This second open blocks until a writer opens the pipe; a signal that interrupts the wait
        // makes it retry.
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
    // For anything but a pipe, non-blocking mode was cleared above, so reads from a terminal or
    // standard input wait for data.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {FileFault::Other, file.errorString()};
    }
    return {};
}

FileError replaceEntry(const QString &from, const QString &to) {
    // rename replaces to's entry in one step: a link named to is replaced, and the file it led to
    // is left as it is.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return lastError();
    // The rename itself reaches the disk with its folder.
    const int dir = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // If the folder cannot be opened, the rename is done but not forced to disk, and it still
    // counts as success.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

bool canReplaceOpenFile() {
    return true;
}

void closeReplaced(QFile &file) {
    // dup keeps the file open past file.close(). The detached thread's close is then the last one,
    // and it bears the cost of freeing the space.
    const int last = file.isOpen() ? ::dup(file.handle()) : -1;
    file.close();
    if (last >= 0)
        std::thread([last] { ::close(last); }).detach();
}

bool isOwnFile(const QString &path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool isOwnFolder(const QString &path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

} // namespace platform
