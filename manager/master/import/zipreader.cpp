/*
 * Wraps libzip for reading. The constructor opens the archive with consistency checks, and the
 * destructor discards it without writing. open hands out each entry as a ZipEntryDevice that owns
 * its zip_file_t and closes it on destruction. The size limit is checked twice: open refuses an
 * entry whose stated size exceeds MaxPartBytes, and the device counts the bytes actually inflated,
 * so a false stated size still stops at the limit.
 */
#include "manager/master/import/zipreader.h"

#include "manager/master/import/tablesource.h"

#include <QFileInfo>

#include <algorithm>

#include <zip.h>

namespace {

QString tooLarge(const QString &name) {
    return QStringLiteral("%1 は展開すると上限（%2 バイト）を超えます").arg(name).arg(ZipReader::MaxPartBytes);
}

class ZipEntryDevice : public QIODevice {
public:
    ZipEntryDevice(zip_file_t *file, QString name, qint64 maxBytes)
        : file_(file), name_(std::move(name)), left_(maxBytes) {
        QIODevice::open(QIODevice::ReadOnly);
    }
    ~ZipEntryDevice() override { zip_fclose(file_); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override {
        // One byte more than is left tells a part that goes on beyond the limit.
        const zip_int64_t n = zip_fread(file_, data, zip_uint64_t(std::min(maxSize, left_ + 1)));
        if (n < 0) {
            setErrorString(QStringLiteral("%1 が壊れています（%2）")
                               .arg(name_, QString::fromUtf8(zip_file_strerror(file_))));
            return -1;
        }
        // Example: with 10 bytes left, at most 11 are asked for. Getting 11 means the part goes
        // past the limit, while getting 10 and then 0 is a normal end.
        if (n > left_) {
            setErrorString(tooLarge(name_));
            return -1;
        }
        left_ -= n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *file_;
    QString name_;
    qint64 left_;  // bytes the part may still give
};

} // namespace

ZipReader::ZipReader(const QString &path) : fileName_(QFileInfo(path).fileName()) {
    int error = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency on opening. The error code is
    // turned into a message below.
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive_) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const QString why = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        throw SourceError(QStringLiteral("%1 はブックとして読めません（%2）").arg(fileName_, why));
    }
}

ZipReader::~ZipReader() {
    zip_discard(archive_);
}

bool ZipReader::contains(const QString &name) const {
    return zip_name_locate(archive_, name.toUtf8().constData(), 0) >= 0;
}

std::unique_ptr<QIODevice> ZipReader::open(const QString &name) const {
    const QString where = fileName_ + QStringLiteral(" の ") + name;
    zip_stat_t stat;
    // If stat fails or the size is unknown, the early check is skipped; zip_fopen and the device's
    // byte count still apply.
    if (zip_stat(archive_, name.toUtf8().constData(), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)
        && stat.size > zip_uint64_t(MaxPartBytes))
        throw SourceError(tooLarge(where) + QStringLiteral("。"));
    zip_file_t *file = zip_fopen(archive_, name.toUtf8().constData(), 0);
    if (!file)
        throw SourceError(QStringLiteral("%1 の %2 が読めません（%3）")
                              .arg(fileName_, name, QString::fromUtf8(zip_strerror(archive_))));
    return std::make_unique<ZipEntryDevice>(file, where, MaxPartBytes);
}
