#pragma once
// Files that must never be half-written, nor written anywhere but where they were asked for.
// Every write goes straight to the system and is checked (a full disk shows at the write that
// hit it, not later); files are created new, never through an entry that is already there (a
// link planted under the name is refused, not followed); a replacement is written beside its
// target and renamed over the folder's entry only when complete and on the disk. The platform
// halves are safefile_posix.cpp and safefile_win.cpp.
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

#include <memory>

class QFile;

namespace platform {

enum class FileFault : quint8 {
    None,
    DiskFull,       // no space left (or the user's quota is used up)
    NoPermission,
    Exists,         // an entry of that name is already there (a file, a folder or a link)
    Missing,        // no such file or folder
    NotRegular,     // a folder, a device, a pipe: not a plain file
    ShortWrite,     // fewer bytes reached the disk than were written
    Other,
};

struct FileError {
    FileFault fault = FileFault::None;
    QString detail;   // the system's own words, for the cases without a fault of their own
    explicit operator bool() const { return fault != FileFault::None; }
};

// A file this object created and alone writes to. Closed by the destructor, and removed too
// unless release() was called.
class NewFile {
public:
    NewFile();
    ~NewFile();
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    // Who may read the file: the user alone (a temporary file), or whoever the user's usual
    // settings for new files let (a file the user keeps).
    enum class Access : quint8 { OwnerOnly, Usual };

    // Creates the file exclusively: any entry of that name, a dangling link included, fails
    // with Exists.
    FileError create(const QString &path, Access access = Access::OwnerOnly);
    // Creates a file of a new name in the folder: prefix followed by random characters.
    FileError createIn(const QString &folder, const QString &prefix, Access access = Access::OwnerOnly);

    // Writes all of bytes or reports why not.
    FileError write(QByteArrayView bytes);
    // Appends length bytes of source from offset on, without reading them here where the system
    // can: whole blocks are shared with source on a file system that shares blocks between files,
    // else the system copies them; otherwise they are read and written.
    FileError copyFrom(QFile &source, qint64 offset, qint64 length);
    // Forces what was written onto the disk and checks that all of it is there.
    FileError sync();
    // Who may read and write the file now; sets them (Windows: leaves the folder's rights).
    QFileDevice::Permissions permissions() const;
    FileError setPermissions(QFileDevice::Permissions permissions);
    // Closes the file, keeping it.
    void release();

    bool isOpen() const;
    const QString &path() const { return path_; }
    qint64 written() const { return written_; }

private:
    FileError copyByReading(QFile &source, qint64 offset, qint64 length);

    struct Handle;
    std::unique_ptr<Handle> handle_;
    QString path_;
    qint64 written_ = 0;
};

// The new content of a file, written beside it (as "." + name + ".part-" + random characters)
// and put in its place by commit(). Until then the old file is untouched; an object destroyed
// without a commit leaves nothing behind. While it is written only the user may read it; the
// committed file takes the old plain file's permissions, or those of any new file of the
// user's, or the user's alone when the user's settings would let others write to it.
class ReplacingFile {
public:
    FileError open(const QString &target);
    FileError write(QByteArrayView bytes) { return file_.write(bytes); }
    FileError copyFrom(QFile &source, qint64 offset, qint64 length) { return file_.copyFrom(source, offset, length); }
    // Syncs, checks the size, and renames over the target's entry: a link of that name is
    // replaced by the file, the file it pointed to is never touched.
    FileError commit();
    qint64 written() const { return file_.written(); }

private:
    NewFile file_;
    QString target_;
    QFileDevice::Permissions usual_;   // a new file's, as the user's settings make it
};

// Removes the replacements of target that a process left behind when it ended before its
// commit. Only the holder of target's NameLock may call it: every writer of target holds that
// lock while its replacement exists, so what is there then belongs to no one.
void removeLeftReplacements(const QString &target);

// Whether a link under the name is gone through to what it points to.
enum class Links : quint8 { Follow, Refuse };

// A plain file that records are added to at its end, kept open between additions. Each append
// is whole or not at all: a write that fails is cut off again, so the file holds only what was
// there and whole additions. Nothing is forced onto the disk before sync(); a crash before it
// loses at most the latest additions, never what the file held before.
class AppendingFile {
public:
    AppendingFile();
    ~AppendingFile();
    AppendingFile(const AppendingFile &) = delete;
    AppendingFile &operator=(const AppendingFile &) = delete;

    // Opens the plain file at path, never through a link (NotRegular), or creates it new (as a
    // file the user keeps) when there is no entry of that name.
    FileError open(const QString &path);
    FileError append(QByteArrayView bytes);
    // Forces the additions onto the disk and checks that all of them are there.
    FileError sync();
    // False when the folder entry no longer names the file opened or its size is not the one
    // this object left: someone else changed it, and what is known of it must be read again.
    bool unchanged() const;
    void close();
    bool isOpen() const;
    qint64 size() const { return size_; }

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    QString path_;
    qint64 size_ = 0;
};

// Opens an existing plain file for reading; a folder, device or pipe is NotRegular (and is
// never read from), a missing file or a dangling link Missing. With Links::Refuse the folder's
// entry itself must be the plain file that is opened: a link there (dangling or not) is
// NotRegular, a missing entry Missing.
FileError openRegularFile(const QString &path, QFile &file, Links links = Links::Follow);

// True when both names lead to one and the same existing file (through links, other spellings
// of the path, or letter case on a system that ignores it).
bool sameFile(const QString &a, const QString &b);

// Opens a file the user named to read from start to end: a plain file, or a stream (a named pipe,
// standard input, a process substitution, a terminal) read as it comes; a folder is NotRegular.
// A named pipe is waited on for its writer, as a reader of a pipe does.
FileError openStream(const QString &path, QFile &file);

// Renames from over to, replacing to's entry (never what a link of that name points to).
FileError replaceEntry(const QString &from, const QString &to);

// True when an entry may be renamed over while its file is open (POSIX); Windows refuses that.
bool canReplaceOpenFile();
// Closes a file whose entry was just replaced. Its space is given back at its last close, which
// for a large file takes a while: that last close happens beside the caller where the system can.
void closeReplaced(QFile &file);

// A private folder made new in parent: name prefix followed by random characters, readable by
// the user only. Empty with the error when it cannot be made.
struct PrivateFolder {
    QString path;
    FileError error;
};
PrivateFolder makePrivateFolder(const QString &parent, const QString &prefix);

// The user's own folder (not a link, owned by the user running this program).
bool isOwnFolder(const QString &path);
// The user's own plain file (not a link, owned by the user running this program).
bool isOwnFile(const QString &path);

} // namespace platform
