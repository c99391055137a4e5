/*
 * Converts between the rows' letters and the result-file parameter piece. lettersOf reads the
 * stored letters, and allowedCodes swaps any the current list refuses for the list's first kind.
 * put writes the count and the rows back only when firstRefused finds no refused row within the
 * count.
 */
#include "addins/common/saverows.h"

#include "common/para.h"

namespace saverows {

// Any text that does not parse, an empty edit included, counts as 1.
int lengthOf(const QString &typed) {
    bool ok = false;
    const int n = typed.toInt(&ok);
    return ok ? n : 1;
}

SaveFieldList fitting(const SaveFieldList &list) {
    SaveFieldList out;
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).length <= kLengthLimit)
            out.add(list.at(i));
    return out;
}

QList<QByteArray> lettersOf(QByteArrayView piece) {
    QList<QByteArray> out;
    for (int i = 0; i < kRows; ++i)
        out << (3 * i < piece.size() ? piece.sliced(3 * i, 1).toByteArray().trimmed() : QByteArray());
    return out;
}

QList<QByteArray> allowedCodes(const SaveFieldList &list, const QList<QByteArray> &letters) {
    const QByteArray first = list.size() > 0 ? list.at(0).code : QByteArray();
    QList<QByteArray> out;
    for (int i = 0; i < kRows; ++i)
        out << list.codeOr(letters.value(i), first);
    return out;
}

int firstRefused(const SaveFieldList &list, const QList<QByteArray> &codes, int count) {
    for (int i = 0; i < count && i < kRows; ++i)
        if (!list.allows(codes.value(i)))
            return i;
    return -1;
}

std::optional<QByteArray> put(const SaveFieldList &list, const QList<QByteArray> &codes, int count, bool saving,
                              QByteArrayView filler) {
    if (!saving)
        return QByteArray("01") + QByteArray("C01").repeated(kRows);
    // Passing this check also guarantees that indexOf below is non-negative and that codes[i]
    // exists for every row within the count.
    if (count < 1 || count > kRows || firstRefused(list, codes, count) >= 0)
        return std::nullopt;
    QByteArray out = *PutParaInt(count, 2);
    for (int i = 0; i < kRows; ++i) {
        if (i >= count) {
            out += filler;
            continue;
        }
        const auto length = PutParaInt(list.at(list.indexOf(codes[i])).length, 2);
        if (!length)
            return std::nullopt;
        out += codes[i] + *length;
    }
    return out;
}

} // namespace saverows
