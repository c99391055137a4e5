/*
 * Moves a finished receive from its temporary file into the receive folder through a QSaveFile, so
 * the target changes only at commit(). Record files get their date pattern filled in and may
 * append to the old file, which is copied into the new one first. Whole files must supply exactly
 * the announced size. Every failure returns FileAccess with a message and leaves the QSaveFile
 * uncommitted.
 */
#include "manager/comm/placement.h"

#include "common/sjis.h"
#include "manager/comm/fld.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr qint64 CopyChunk = 256 * 1024;

PlacementResult failure(const QString &name, const QString &error) {
    return {comresult::FileAccess, name, error};
}

// Copies at most `limit` bytes (all when negative) of the open source to out; the count copied,
// or -1 on a read or write failure.
qint64 copyBytes(QFile &source, QSaveFile &out, qint64 limit) {
    QByteArray chunk(CopyChunk, Qt::Uninitialized);
    qint64 copied = 0;
    // Reads at most CopyChunk bytes at a time, and the last read asks only for the remainder; a
    // 300 KiB limit reads 256 KiB, then 44 KiB. The copy stops early at the end of the source, so
    // callers compare the count.
    while (limit < 0 || copied < limit) {
        const qint64 want = limit < 0 ? CopyChunk : std::min(CopyChunk, limit - copied);
        const qint64 got = source.read(chunk.data(), want);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        if (out.write(chunk.constData(), got) != got)
            return -1;
        copied += got;
    }
    return copied;
}

bool endsWithCrLf(QFile &file) {
    const qint64 size = file.size();
    // A file of fewer than two bytes counts as not ending in CR LF.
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
    // Each occurrence becomes six digits of today's date, year first.
    return name.replace(QLatin1String("YYMMDD"), today.toString(QStringLiteral("yyMMdd")));
}

PlacementResult placeReceivedFile(const PlacementRequest &request) {
    // FLD and NOFILE succeed with nothing placed and an empty name.
    if (request.fileType == TFileType::FLD || request.fileType == TFileType::NOFILE)
        return {};
    const bool recordFile = isRecordFile(request.fileType);
    const QString name = recordFile ? replaceDatePattern(request.termName, request.today) : request.termName;

    const std::optional<QByteArray> nameBytes = sjis::encode(name);
    // The name must encode with sjis::encode and pass fld::isSafeTermFileName before any path is
    // built from it.
    if (!nameBytes || !fld::isSafeTermFileName(*nameBytes))
        return failure(name, QStringLiteral("%1: not a plain file name").arg(name));
    const QString target = QDir(request.rxFolder).filePath(name);
    if (QFileInfo(target).isDir())
        return failure(name, QStringLiteral("%1: is a folder").arg(target));

    QFile source(request.sourceFile);
    if (!source.open(QIODevice::ReadOnly))
        return failure(name, QStringLiteral("%1: %2").arg(request.sourceFile, source.errorString()));

    // Written next to the target and renamed over it by commit(); never straight into it.
    QSaveFile out(target);
    // Without the fallback, a folder where the temporary file cannot be made fails open() instead
    // of writing into the target.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return failure(name, QStringLiteral("%1: %2").arg(target, out.errorString()));

    // Appending copies the whole old file first and adds CR LF when it lacks one, so old "A\r\nB"
    // is followed by "\r\n" and then the new records.
    if (recordFile && request.append && QFileInfo::exists(target)) {
        QFile old(target);
        if (!old.open(QIODevice::ReadOnly) || copyBytes(old, out, -1) != old.size())
            return failure(name, QStringLiteral("%1: cannot be read").arg(target));
        if (old.size() > 0 && !endsWithCrLf(old) && out.write("\r\n", 2) != 2)
            return failure(name, QStringLiteral("%1: %2").arg(target, out.errorString()));
    }

    if (recordFile) {
        // Record files take the whole source; whole files take exactly request.size bytes, even
        // from a longer source.
        if (copyBytes(source, out, -1) != source.size())
            return failure(name, QStringLiteral("%1: cannot be copied").arg(request.sourceFile));
    } else if (copyBytes(source, out, request.size) != request.size) {
        return failure(name, QStringLiteral("%1: shorter than the announced %2 bytes")
                                 .arg(request.sourceFile).arg(request.size));
    }

    // This is the only point where the target is replaced.
    if (!out.commit())
        return failure(name, QStringLiteral("%1: %2").arg(target, out.errorString()));
    return {comresult::Ok, name, {}};
}
