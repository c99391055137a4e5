#include "manager/master/import/zipreader.h"

#include "manager/master/import/tablesource.h"

#include <QFileInfo>

#include <zip.h>

namespace {

class ZipEntryDevice : public QIODevice {
public:
    ZipEntryDevice(zip_file_t *file, QString name) : file_(file), name_(std::move(name)) {
        QIODevice::open(QIODevice::ReadOnly);
    }
    ~ZipEntryDevice() override { zip_fclose(file_); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override {
        const zip_int64_t n = zip_fread(file_, data, zip_uint64_t(maxSize));
        if (n < 0) {
            setErrorString(QStringLiteral("%1 が壊れています（%2）")
                               .arg(name_, QString::fromUtf8(zip_file_strerror(file_))));
            return -1;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *file_;
    QString name_;
};

} // namespace

ZipReader::ZipReader(const QString &path) : fileName_(QFileInfo(path).fileName()) {
    int error = 0;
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
    zip_file_t *file = zip_fopen(archive_, name.toUtf8().constData(), 0);
    if (!file)
        throw SourceError(QStringLiteral("%1 の %2 が読めません（%3）")
                              .arg(fileName_, name, QString::fromUtf8(zip_strerror(archive_))));
    return std::make_unique<ZipEntryDevice>(file, fileName_ + QStringLiteral(" の ") + name);
}
