/*
 * Writes and reads the pieces that the inspection programs' parameter strings lay out alike: the
 * result file's head, the symbology names that open a barcode string and the deleted characters
 * that close it. Each writer returns nothing when a piece does not fit, and the readers take the
 * same positions back.
 */
#include "addins/common/checkpara.h"

#include "addins/common/parabuilder.h"
#include "addins/common/paraslot.h"
#include "common/sjis.h"

namespace checkpara {

using namespace paraslot;

std::optional<QByteArray> fileHead(bool on, const QString &name, int nameBytes) {
    ParaBuilder p;
    p.flag(on);
    if (on)
        p.add(PutParaStr(name, nameBytes));
    return p.padTo(20).result();
}

std::optional<QByteArray> barNames(const TBarDat &bar) {
    return ParaBuilder().add(PutParaStr(bar.BarType, 20)).add(PutParaStr(bar.BarUser, 32)).result();
}

void readBarNames(QByteArrayView bar, TBarDat &into) {
    into.BarType = textAt(bar, 1, 20);
    into.BarUser = textAt(bar, 21, 32);
}

std::optional<QByteArray> delChars(const QString &chars) {
    const auto bytes = sjis::encode(chars);
    // The count is in Shift JIS bytes, not characters; more than three bytes, or text that does
    // not encode, gives count 0 and three blanks.
    const int count = bytes && bytes->size() <= kDelChars ? int(bytes->size()) : 0;
    return ParaBuilder()
        .add(PutParaInt(count, 1))
        .add(count ? PutParaStr(chars, kDelChars) : QByteArray(kDelChars, ' '))
        .result();
}

std::optional<QString> readDelChars(QByteArrayView bar, int at) {
    const int n = GetParaInt(bar, at, 1, 0);
    // A count of 0, or one above kDelChars, reads as no characters.
    if (n < 1 || n > kDelChars)
        return std::nullopt;
    return charsAt(bar, at + 1, n);
}

} // namespace checkpara
