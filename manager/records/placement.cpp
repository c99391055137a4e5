/*
 * Stores a received temporary file under its final name in the receive folder. placeReceivedFile
 * checks the name and the folder, locks the name, and opens a replacing file for the target. For
 * an append it copies the old file in first, then copies the source in chunks and commits. Each
 * failing step returns comresult::FileAccess with a message built by notStored and
 * describeFileError; a wait that is given up returns comresult::Stopped.
 */
#include "manager/records/placement.h"

#include "common/platform/namelock.h"
#include "common/platform/safefile.h"
#include "common/sjis.h"
#include "manager/records/fld.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using platform::FileError;
using platform::FileFault;

namespace {

constexpr qint64 CopyChunk = 256 * 1024;

PlacementResult failure(const QString &name, const QString &error) {
    return {comresult::FileAccess, name, error};
}

QString notStored(const QString &target, const QString &why) {
    return target + QStringLiteral("\nに受信ファイルを保存できません。\n") + why +
           QStringLiteral("\n同じ名前の前のファイルはそのまま残っています。");
}

} // namespace

QString describeFileError(const FileError &error) {
    switch (error.fault) {
    case FileFault::DiskFull: return QStringLiteral("ディスクの空き容量が不足しています。");
    case FileFault::NoPermission: return QStringLiteral("書き込む権限がありません。");
    case FileFault::NotRegular: return QStringLiteral("通常のファイルではありません。");
    case FileFault::Missing: return QStringLiteral("ファイルまたはフォルダーがありません。");
    case FileFault::ShortWrite: return QStringLiteral("書き込んだデータがディスク上で不足しています。");
    case FileFault::Exists:
    case FileFault::Other:
    case FileFault::None: break;
    }
    // Faults without a fixed sentence fall back to the FileError's detail text.
    return error.detail;
}

namespace {

enum class CopyStep { Done, ReadFailed, WriteFailed };

struct CopyOutcome {
    CopyStep step = CopyStep::Done;
    qint64 copied = 0;
    FileError writeError;
};

// Copies at most `limit` bytes (all when negative) of the open source to out.
CopyOutcome copyBytes(QFile &source, platform::ReplacingFile &out, qint64 limit) {
    QByteArray chunk(CopyChunk, Qt::Uninitialized);
    CopyOutcome outcome;
    // A negative limit copies until read returns 0. Otherwise each read asks for at most what
    // remains, so no more than limit bytes are written.
    while (limit < 0 || outcome.copied < limit) {
        const qint64 want = limit < 0 ? CopyChunk : std::min(CopyChunk, limit - outcome.copied);
        const qint64 got = source.read(chunk.data(), want);
        if (got < 0) {
            outcome.step = CopyStep::ReadFailed;
            return outcome;
        }
        if (got == 0)
            break;
        if (FileError error = out.write(QByteArrayView(chunk.constData(), got))) {
            outcome.step = CopyStep::WriteFailed;
            outcome.writeError = error;
            return outcome;
        }
        // Only written bytes are counted, so callers can compare copied with the expected size to
        // detect a source that ended early.
        outcome.copied += got;
    }
    return outcome;
}

bool endsWithCrLf(QFile &file) {
    const qint64 size = file.size();
    // Files shorter than 2 bytes count as not ending in CR LF, so a one-byte old file gets CR LF
    // appended.
    if (size < 2)
        return false;
    if (!file.seek(size - 2))
        return false;
    const bool crLf = file.read(2) == "\r\n";
    file.seek(0);
    return crLf;
}

} // namespace

QString replaceDatePattern(QStringView termName, QDate today) {
    QString name = termName.toString();
    return name.replace(QLatin1String("YYMMDD"), today.toString(QStringLiteral("yyMMdd")));
}

PlacedName placedName(const PlacementRequest &request) {
    const QString name =
        isRecordFile(request.fileType) ? replaceDatePattern(request.termName, request.today) : request.termName;
    const std::optional<QByteArray> bytes = sjis::encode(name);
    return {name, bytes && fld::isSafeTermFileName(*bytes)};
}

PlacementResult placeReceivedFile(const PlacementRequest &request) {
    // Definition files and the no-file kind are not stored; the default result is Ok with an empty
    // name.
    if (request.fileType == TFileType::FLD || request.fileType == TFileType::NOFILE)
        return {};
    const bool recordFile = isRecordFile(request.fileType);
    const auto [name, safe] = placedName(request);
    if (!safe)
        return failure(name, name + QStringLiteral("\nは受信フォルダーに保存できるファイル名ではありません。"));
    const QDir folder(request.rxFolder);
    const QString target = folder.filePath(name);
    if (!folder.exists())
        return failure(name, notStored(target, QStringLiteral("受信フォルダーがありません。")));
    const QFileInfo targetInfo(target);
    // A real folder under the name is refused. A symbolic link, even one to a folder, is left for
    // the replacing file to replace.
    if (targetInfo.isDir() && !targetInfo.isSymLink())
        return failure(name, notStored(target, QStringLiteral("同じ名前のフォルダーがあります。")));

    QFile source(request.sourceFile);
    if (!source.open(QIODevice::ReadOnly))
        return failure(name, request.sourceFile + QStringLiteral("\nの一時ファイルを読み込めません。\n") + source.errorString());

    // Held from reading the old file until the rename.
    platform::NameLock lock;
    platform::NameLock::Wait wait;
    if (request.waitForName)
        wait = [&request, placed = name] { return request.waitForName(placed); };
    switch (lock.acquire(target, wait)) {
    case platform::NameLock::Outcome::Held: break;
    case platform::NameLock::Outcome::Failed:
        return failure(name, notStored(target, QStringLiteral("受信フォルダーに書き込めません。")));
    case platform::NameLock::Outcome::GivenUp:
        if (!request.waitForName)
            return failure(name, notStored(target, QStringLiteral("他の受信が同じファイルに書き込み中です。")));
        // With a callback, giving up means the wait was stopped, which is reported as Stopped
        // rather than as a file access failure.
        return {comresult::Stopped, name, {}};
    }

    platform::ReplacingFile out;
    if (FileError error = out.open(target))
        return failure(name, notStored(target, describeFileError(error)));

    if (recordFile && request.append) {
        QFile old;
        const FileError opened = platform::openRegularFile(target, old, platform::Links::Refuse);
        // A missing old file is no error; the append then holds only the new records.
        if (opened && opened.fault != FileFault::Missing)
            return failure(name, notStored(target, QStringLiteral("前のファイルを読み込めないため追加できません。\n") + describeFileError(opened)));
        if (!opened) {
            const CopyOutcome copied = copyBytes(old, out, -1);
            if (copied.step == CopyStep::WriteFailed)
                return failure(name, notStored(target, describeFileError(copied.writeError)));
            // Comparing with old.size() catches an old file that ended before all of its bytes
            // were read.
            if (copied.step == CopyStep::ReadFailed || copied.copied != old.size())
                return failure(name, notStored(target, QStringLiteral("前のファイルを読み込めないため追加できません。\n") + old.errorString()));
            if (old.size() > 0 && !endsWithCrLf(old)) {
                if (FileError error = out.write("\r\n"))
                    return failure(name, notStored(target, describeFileError(error)));
            }
        }
    }

    // Record files are copied whole. Whole files are cut at the announced size, so extra bytes in
    // the temporary file are not copied.
    const CopyOutcome copied = copyBytes(source, out, recordFile ? -1 : request.size);
    if (copied.step == CopyStep::WriteFailed)
        return failure(name, notStored(target, describeFileError(copied.writeError)));
    if (copied.step == CopyStep::ReadFailed)
        return failure(name, notStored(target, request.sourceFile + QStringLiteral(" の一時ファイルを読み込めません。\n") + source.errorString()));
    if (recordFile ? copied.copied != source.size() : copied.copied != request.size)
        return failure(name, notStored(target, QStringLiteral("受信したデータが %1 バイトに足りません。").arg(recordFile ? source.size() : request.size)));

    // Only commit puts the new content under the target name.
    if (FileError error = out.commit())
        return failure(name, notStored(target, describeFileError(error)));
    return {comresult::Ok, name, {}};
}
