// Every reader on arbitrary files: a message or rows, never a crash or a hang. The first byte
// picks the format, the rest is the file.
#include "manager/master/import/tablesource.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    static QTemporaryDir dir;
    static const char *const names[] = {"f.xlsx", "f.xls", "f.mdb"};
    const QString path = dir.filePath(QString::fromLatin1(names[data[0] % 3]));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    f.close();
    guardSource([&] {
        const auto source = openTableSource(path);
        for (const QString &table : source->tables()) {
            source->columns(table);
            const auto rows = source->rows(table);
            for (QStringList values; rows->next(values);) {
            }
        }
    });
    return 0;
}
