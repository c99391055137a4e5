// rxconvert_file csv|data WIDTHS IN OUT: a received record file into its stored form, as the
// receiver converts it (1024-byte blocks through RxConverter), for timing beside other tools.
#include "manager/records/fld.h"
#include "manager/comm/rxconvert.h"

#include <QFile>

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: rxconvert_file csv|data WIDTHS IN OUT\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[3])), out(QString::fromLocal8Bit(argv[4]));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        std::fprintf(stderr, "rxconvert_file: cannot open the files\n");
        return 2;
    }
    const QByteArray widths = QByteArray(argv[2]).replace(',', ' ');
    int recSize = 0;
    for (const QByteArray &w : widths.split(' '))
        recSize += w.toInt();
    const qint64 records = in.size() / (recSize + 2);
    const auto layout = fld::ChkFldData("* created by VAZ\r\nfile\tDATA.TXT\r\nsize\t" + QByteArray::number(records * (recSize + 2))
                                        + "\r\nrecords\t" + QByteArray::number(records) + "\r\nfields\t" + widths + "\r\n");
    if (!layout) {
        std::fprintf(stderr, "rxconvert_file: not a field width list\n");
        return 2;
    }
    RxConverter converter(QByteArray(argv[1]) == "csv" ? TFileType::CSV : TFileType::DATA, *layout, {});
    QByteArray block(1024, Qt::Uninitialized), lines;
    // One output buffer for the whole run: growing a fresh one per megabyte costs more than the
    // conversion itself.
    constexpr qsizetype Flush = 1 << 20;
    lines.reserve(Flush + 4096);
    for (qint64 n; (n = in.read(block.data(), block.size())) > 0;) {
        converter.feed(QByteArrayView(block.constData(), n), lines);
        if (lines.size() >= Flush) {
            out.write(lines);
            lines.truncate(0);
        }
    }
    out.write(lines);
    return converter.complete() ? 0 : 1;
}
