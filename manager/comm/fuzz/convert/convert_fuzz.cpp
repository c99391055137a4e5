// Both data conversions on arbitrary bytes. The first bytes choose the layout and the options:
//   [0] options (bit 0 CSV, 1 LastSpace, 2 DblQuoted, 3 AddZero)  [1] where the data is cut in two
//   [2] number of fields (1..8)  [3..] one width each (1..40)  then the data.
// Received records: no crash, the same lines however the data is cut into blocks, whole lines only,
// never more records than announced. CSV lines: every record has exactly the layout's length.
#include "manager/records/fld.h"
#include "manager/comm/fuzz/fuzzcheck.h"
#include "manager/comm/rxconvert.h"
#include "manager/comm/ymodemcsv.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 4)
        return 0;
    const int options = data[0];
    const int fields = 1 + data[2] % 8;
    if (size < size_t(3 + fields))
        return 0;
    QList<int> widths;
    QByteArray list;
    int recSize = 0;
    for (int i = 0; i < fields; ++i) {
        widths << 1 + data[3 + i] % 40;
        recSize += widths.last();
        list += (i ? " " : "") + QByteArray::number(widths.last());
    }
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 3 + fields, qsizetype(size) - 3 - fields);
    const qint64 records = bytes.size() / (recSize + 2) + 1;  // one more than the data holds
    const std::optional<fld::FldDefinition> layout = fld::ChkFldData(
        "* created by VAZ\r\nfile\tDATA.TXT\r\nsize\t" + QByteArray::number(records * (recSize + 2)) + "\r\nrecords\t"
        + QByteArray::number(records) + "\r\nfields\t" + list + "\r\n");
    check(layout.has_value());

    const TFileType type = options & 1 ? TFileType::CSV : TFileType::DATA;
    const RxOptions rx{bool(options & 2), bool(options & 4), bool(options & 8)};
    RxConverter whole(type, *layout, rx), pieces(type, *layout, rx);
    QByteArray one, two;
    whole.feed(bytes, one);
    const qsizetype cut = bytes.isEmpty() ? 0 : data[1] % (bytes.size() + 1);
    pieces.feed(bytes.first(cut), two);
    pieces.feed(bytes.sliced(cut), two);
    check(one == two);
    check(whole.recordsWritten() <= records);
    check(one.isEmpty() || one.endsWith("\r\n"));
    if (type == TFileType::DATA)
        check(one.size() == whole.recordsWritten() * (recSize + 2 + (rx.AddZero ? 1 : 0)));

    fld::LineSplitter split(nullptr);
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        check(csvLineToRecord(bytes.sliced(start, end - start), widths, options & 4).size() == recSize);
        start = end + 1;
    }
    return 0;
}
