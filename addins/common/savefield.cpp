/*
 * Builds, for each add-in program, the list of result-file field kinds its current settings allow,
 * and answers lookups on such a list. A SaveFieldList keeps its kinds in the order they were
 * added, so the builders' order of add calls is the order of the row lists, of codes() and of
 * names(). A kind has the same index in all three. Lookups compare the whole code, so a
 * two-character code such as "# " only matches itself, trailing space included.
 */
#include "addins/common/savefield.h"

// Linear search on the exact code; the first match wins, so a duplicate code would resolve to its
// earliest kind.
int SaveFieldList::indexOf(QByteArrayView code) const {
    for (int i = 0; i < size(); ++i)
        if (kinds_[i].code == code)
            return i;
    return -1;
}

// The fallback is returned unchecked, even when the list does not allow it either. On an empty
// list every code becomes the fallback.
QByteArray SaveFieldList::codeOr(QByteArrayView code, QByteArrayView fallback) const {
    return (allows(code) ? code : fallback).toByteArray();
}

// The codes are joined with no separator: one byte per kind for one-character codes, two bytes
// each for ScanMatch1300's.
QByteArray SaveFieldList::codes() const {
    QByteArray out;
    for (const SaveFieldKind &k : kinds_)
        out += k.code;
    return out;
}

QStringList SaveFieldList::names() const {
    QStringList out;
    for (const SaveFieldKind &k : kinds_)
        out << k.name;
    return out;
}

namespace savefields {

namespace {

constexpr int kAppended = 9999;   // the terminal puts the field after the data

// Works by offset from '０': n = 2 gives '２'. The callers pass only n from 1 up to a 0-3 setting.
QString fullWidthDigit(int n) {
    return QString(QChar(u'０' + n));
}

QString nameOr(const NamedItem &item, const QString &fallback) {
    return item.name.isEmpty() ? fallback : item.name;
}

// The inspection programs' list starts: "HtNo", then the data class and the voucher class items
// that are used, each as long as its setting.
SaveFieldList inspectionHead(const NamedItem &dataClass, const char *voucherCode, const NamedItem &voucher) {
    // HtNo heads these lists with length 4. The voucher code comes from the caller: "P" for
    // stockIO, "N" for pickCheck.
    SaveFieldList list({{"H", u"HtNo"_qs, 0, 4}});
    if (dataClass.used)
        list.add({"D", nameOr(dataClass, u"データ区分"_qs), 0, dataClass.length});
    if (voucher.used)
        list.add({voucherCode, nameOr(voucher, u"伝票区分"_qs), 0, voucher.length});
    return list;
}

} // namespace

QList<SaveFieldKind> stamps(int position) {
    return {
        {"<", u"日付A(YYYY/MM/DD)"_qs, position, 10}, {">", u"日付B(YYYYMMDD)"_qs, position, 8},
        {"(", u"日付C(YY/MM/DD)"_qs, position, 8},    {")", u"日付D(YYMMDD)"_qs, position, 6},
        {"[", u"時刻A(HH:MM:SS)"_qs, position, 8},    {"]", u"時刻B(HHMMSS)"_qs, position, 6},
        {"{", u"時刻C(HH:MM)"_qs, position, 5},       {"}", u"時刻D(HHMM)"_qs, position, 4},
    };
}

SaveFieldList dataMatch(const DataMatchSettings &s) {
    // Worked count: 2 data class items, 1 additional datum and result 'W' give H, 1, 2, M, C, a, W
    // and the eight stamps, 15 kinds. "T" is left out because additional data is not 0.
    SaveFieldList list({{"H", u"HtNo"_qs, kAppended, 0}});
    for (int n = 1; n <= s.dataClassItems; ++n)
        list.add({QByteArray::number(n), u"データ区分"_qs + fullWidthDigit(n)});
    list.add({{"M", u"照合元バーコード"_qs}, {"C", u"照合先バーコード"_qs}});
    for (int n = 1; n <= s.additionalData; ++n)
        list.add({QByteArray(1, char('a' + n - 1)), u"追加データ"_qs + fullWidthDigit(n)});
    // Exactly one result kind is added; any value other than 'N' or 'W' gives "O".
    switch (s.result) {
    case 'N': list.add({"N", u"ＮＧ"_qs, 1, 2}); break;
    case 'W': list.add({"W", u"ＯＫ／ＮＧ"_qs, 1, 2}); break;
    default: list.add({"O", u"ＯＫ"_qs, 1, 2}); break;
    }
    if (s.additionalData == 0)
        list.add({"T", u"照合数"_qs, kAppended, 0});
    list.add(stamps(1));
    return list;
}

SaveFieldList scanMatch(const ScanMatchSettings &s) {
    // Codes here are two bytes, padded with a space after one-character names, so lookups must
    // pass that space too.
    SaveFieldList list({{"# ", u"HtNo"_qs, 1, 0}});
    for (int n = 1; n <= s.dataClassItems; ++n)
        list.add({"D" + QByteArray::number(n), u"ﾃﾞｰﾀ区分 "_qs + QString::number(n)});
    list.add({"KK", u"検索ｷｰ入力分ﾃﾞｰ"_qs});
    // Zero-padded to two digits: 7 gives "07", 12 stays "12".
    for (int n = 1; n <= s.maxCmpCnt; ++n)
        list.add({QByteArray::number(n).rightJustified(2, '0'), u"照合ﾃﾞｰﾀ入力ﾊﾞｰｺｰﾄﾞ "_qs + QString::number(n)});
    list.add({{"? ", u"OK/NG"_qs, 1, 2},
              {"< ", u"日付(YYYY/MM/DD)"_qs, 1, 10},
              {"> ", u"日付(YYYYMMDD)"_qs, 1, 8},
              {"( ", u"時刻(HH:MM;SS)"_qs, 1, 8},
              {") ", u"時刻(HHMMSS)"_qs, 1, 6}});
    return list;
}

SaveFieldList stockIO(const StockIOSettings &s) {
    SaveFieldList list = inspectionHead(s.dataClass, "P", s.voucher);
    if (s.location)
        list.add({"L", u"ロケーション"_qs, 0, s.locationLen});
    list.add({{"S", u"商品コード"_qs, 0, s.productLen}, {"M", u"収容数"_qs, 0, s.perBoxLen}, {"N", u"箱数"_qs, 0, s.boxesLen}});
    if (s.productInfo)
        list.add({"i", u"商品情報"_qs, 0, s.productInfoLen});
    // X, Y and Z always have length 6; only Y's name depends on shipping.
    list.add({{"X", u"予定商品数"_qs, 0, 6},
              {"Y", s.shipping ? u"出庫商品数"_qs : u"入庫商品数"_qs, 0, 6},
              {"Z", u"欠品商品数"_qs, 0, 6}});
    list.add(stamps(0));
    return list;
}

SaveFieldList kanbanCheck(const KanbanCheckSettings &s) {
    // Distinct from kAppended; H, Y and Z carry it with length 0.
    constexpr int kAfterData = 999;
    SaveFieldList list({{"H", u"HtNo"_qs, kAfterData, 0}});
    if (s.dataClass.used)
        list.add({"D", nameOr(s.dataClass, u"データ区分"_qs)});
    list.add({{"N", u"納品書情報"_qs}, {"n", u"納品書番号"_qs}, {"C", u"品番コード"_qs},
              {"Y", u"検品数"_qs, kAfterData, 0}, {"Z", u"欠品数"_qs, kAfterData, 0}});
    list.add(stamps(1));
    return list;
}

SaveFieldList dateCheck(const DateCheckSettings &s) {
    // H has neither position nor length here. The data class kind is "K", because "D" is the read
    // date.
    SaveFieldList list({{"H", u"HtNo"_qs}});
    if (s.dataClass)
        list.add({"K", u"データ区分"_qs, 0, s.dataClassDigits});
    list.add({{"A", u"指定ＡＩコードのデータ"_qs}, {"D", u"読取日付"_qs, 0, 6}, {"d", u"比較日付"_qs, 0, 6},
              {"O", u"ＯＫ／ＮＧ"_qs, 0, 2}, {"T", u"検査数"_qs}});
    list.add(stamps(0));
    return list;
}

SaveFieldList pickCheck(const PickCheckSettings &s) {
    SaveFieldList list = inspectionHead(s.dataClass, "N", s.voucher);
    // Uses its own date and time letters a to h instead of stamps(), all at position 0. X, Y and Z
    // share one quantity length.
    list.add({{"C", u"商品コード"_qs, 0, s.productLen},
              {"S", u"商品情報"_qs, 0, s.productInfoLen},
              {"X", u"予定数"_qs, 0, s.quantityLen},
              {"Y", s.picking ? u"品揃え数"_qs : u"検品数"_qs, 0, s.quantityLen},
              {"Z", u"欠品数"_qs, 0, s.quantityLen},
              {"a", u"日付A(YYYY/MM/DD)"_qs, 0, 10},
              {"b", u"日付B(YY/MM/DD)"_qs, 0, 8},
              {"c", u"日付C(MM/DD)"_qs, 0, 5},
              {"d", u"日付D(YYYYMMDD)"_qs, 0, 8},
              {"e", u"日付E(YYMMDD)"_qs, 0, 6},
              {"f", u"日付F(MMDD)"_qs, 0, 4},
              {"g", u"時刻A(HH:MM:SS)"_qs, 0, 8},
              {"h", u"時刻B(HHMMSS)"_qs, 0, 6}});
    return list;
}

} // namespace savefields
