// Received field definitions and CSV line counting on arbitrary bytes: no crash, and whatever
// is accepted keeps the layout's invariants.
#include "manager/records/fld.h"
#include "manager/comm/fuzz/fuzzcheck.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    if (const auto d = fld::ChkFldData(bytes)) {
        check(fld::isSafeTermFileName(d->ChkFName));
        check(d->iNFields() >= 1 && d->iNFields() <= fld::MaxFields);
        qint64 total = 0;
        for (const auto &f : d->Field) {
            check(f.start == total && f.width >= 1 && f.width <= fld::MaxFieldWidth);
            total += f.width;
        }
        check(total == d->iRecSize && total <= fld::MaxRecordLength);
        check(d->iRecSize0 >= d->iRecSize && d->iRecSize0 <= d->iRecSize + 2);
    }

    // Lines are the same however the bytes are cut into pieces.
    const qint64 whole = fld::CountLines(bytes);
    fld::LineSplitter split(nullptr);
    const qsizetype half = bytes.size() / 2;
    split.feed(bytes.first(half));
    split.feed(bytes.sliced(half));
    split.finish();
    check(split.lines() == whole);

    QList<int> widths;
    const int length = fld::GetFieldWidths(QString::fromLatin1(bytes), &widths);
    check(length == 0 ? widths.isEmpty() : widths.size() <= fld::MaxFields);
    return 0;
}
