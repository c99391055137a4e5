// Every reader on arbitrary files: a message or rows, never a crash or a hang. The first byte
// picks what the rest is: a reader's answer, taken apart in this process, or an .xlsx or .xls
// workbook or an Access database, read through the table reader program as the manager reads
// them. A workbook or database costs a process, so the three take half of the runs.
#include "manager/master/import/tableframes.h"
#include "manager/master/import/tablesource.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

void decodeFrames(const QByteArray &bytes) {
    guardSource([&] {
        tableframes::FrameDecoder decoder;
        decoder.feed(bytes);
        while (const auto frame = decoder.next())
            if (frame->kind == tableframes::Kind::Columns)
                tableframes::decodeColumns(frame->strings);
    });
}

} // namespace

// The table reader program is found beside the running program.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray content(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    static const char *const names[] = {"f.xlsx", "f.xlsx", nullptr, nullptr, nullptr, nullptr, "f.xls", "f.mdb"};
    const char *name = names[data[0] % 8];
    if (!name) {
        decodeFrames(content);
        return 0;
    }
    static QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(content);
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
