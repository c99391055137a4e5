/*
 * Builds the fuzz target's seed inputs from the golden parameter sets of the programs' tests.
 * `encoded` turns golden sets held as QStrings into bytes through `sjis::encodeLenient`. `seed`
 * then packs each set as a program byte, a SetCount byte, and each string followed by
 * `kSeparator`. `goldenSeeds` gives one or two seeds for each of programs 0 to 4.
 */
#include "addins/fuzz/addinparaseeds.h"

#include "common/sjis.h"
#include "tests/addins/DataMatch1300/golden.h"
#include "tests/addins/KanbanCheck1300/kanbangolden.h"
#include "tests/addins/PickCheck1300/golden.h"
#include "tests/addins/ScanMatch1300/goldenpara.h"
#include "tests/addins/StockIO1300/golden.h"

namespace addinparafuzz {

namespace {

QList<QByteArray> encoded(const QStringList &strings) {
    QList<QByteArray> out;
    for (const QString &s : strings)
        out << sjis::encodeLenient(s);
    return out;
}

} // namespace

// Each int is stored in a single byte. An empty `para` gives a seed of just those two bytes, and
// every string, including the last, is followed by its separator.
QByteArray seed(int program, int setCount, const QList<QByteArray> &para) {
    QByteArray out;
    out += char(program);
    out += char(setCount);
    for (const QByteArray &s : para)
        out += s + kSeparator;
    return out;
}

QList<QByteArray> goldenSeeds() {
    // The seed built from this full set declares one set fewer than it has strings. For example, 5
    // encoded strings give SetCount 4.
    const QList<QByteArray> full = encoded(golden::full(u"bp0"_qs));
    return {
        seed(0, int(full.size()) - 1, full),
        seed(0, 1, encoded(golden::bare())),
        seed(1, golden::kSetCount, golden::strings()),
        seed(2, 2, {stockiogolden::para0(), stockiogolden::para1()}),
        seed(3, 1, {pickcheckgolden::para0(), pickcheckgolden::para1()}),
        seed(4, 1, {goldenPara0()}),
    };
}

} // namespace addinparafuzz
