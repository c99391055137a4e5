/*
 * Converts the scan matching settings to and from the parameter strings with fixed 1-based slot
 * positions. SetPara reads the saving file and search key from Para0, the matching data, signals
 * and item count from Para1, the item records from Para2 and Para3, and finally the save string.
 * GetPara writes the same strings in the same order and fails as a whole when any piece does not
 * fit. The save string's index depends on the item count, so reading and writing must agree on
 * that count.
 */
#include "addins/ScanMatch1300/scanpara.h"

#include "addins/ScanMatch1300/parafields.h"
#include "addins/common/paraslot.h"
#include "common/addin/addinprogram.h"
#include "common/addin/handshake.h"
#include "common/para.h"

#include <algorithm>

namespace scanmatch {

namespace {

constexpr int kStringLength = 500;
constexpr int kRecordLength = 200;
// Each alternative takes 45 bytes, so they fill 51-95, 101-145 and 151-195.
constexpr int kBarPositions[kAlternatives] = {51, 101, 151};   // in Para1 and in each record
constexpr int kKeyBarPositions[kAlternatives] = {71, 121, 171};

const DataTypeList &types() {
    return DataTypeList::seven();
}

// The alternatives as far as count reaches, each at its position.
void putBars(ParaBuilder &f, const BarSet &set, int count, const int (&positions)[kAlternatives]) {
    // padTo(pos - 1) makes the next write start at 1-based pos. Alternatives past count are not
    // written and stay blank.
    for (int i = 0; i < count; ++i)
        f.padTo(positions[i] - 1) << GetBarDat(set.alt[i]);
}

// The alternatives that apply: a count outside 1-3 reads as 1 before it chooses a string.
BarSet readBars(QByteArrayView s, int mode, const int (&positions)[kAlternatives]) {
    BarSet set;
    // For example, mode 0 or 5 still reads alternative A; the unread alternatives keep their
    // defaults.
    set.mode = mode >= 1 && mode <= kAlternatives ? mode : 1;
    for (int i = 0; i < set.mode; ++i)
        set.alt[i] = SetBarDat(paraslot::slot(s, positions[i], bardat::kLength));
    return set;
}

DigitLimits::Digits storedDigits(QByteArrayView s, int pos) {
    // Most digits at pos, fewest at pos + 2, each two bytes; anything below 1 becomes 1.
    const auto digits = [&](int at) { return QString::number(std::max(1, GetParaInt(s, at, 2, 1))); };
    return {digits(pos), digits(pos + 2)};
}

DataClassItem readItem(QByteArrayView r) {
    DataClassItem item;
    item.name = paraslot::textAt(r, 1, 20);
    // Record layout: name 1-20, type 21, wide 22, digits 23-26, master from 27, barcode count 47,
    // alternatives from 51.
    item.type = types().SetDaType(paraChar(r, 21, u'A'));
    item.wide = paraslot::isOne(r, 22);
    item.digits = storedDigits(r, 23);
    // Reapplied after reading so a date or time type gets its fixed digits whatever was stored.
    item.digits = typeMode(item);
    item.master = GetMstDatPara(paraslot::slot(r, 27, mstdat::kLength));
    // A count outside 1-3 turns barcode reading off, yet readBars still reads alternative A as
    // mode 1. For example, count 0 gives barcode false and bars.mode 1.
    const int count = GetParaInt(r, 47, 1, 1);
    item.barcode = count >= 1 && count <= kAlternatives;
    item.bars = readBars(r, count, kBarPositions);
    return item;
}

std::optional<QByteArray> itemRecord(const DataClassItem &item) {
    // A date or time item writes count 0 and no alternatives even when its barcode flag is set.
    const bool barcode = typed(item) && item.barcode;
    ParaBuilder f;
    f << PutParaStr(item.name, 20) << PutParaStr(QString(types().GetDaType(item.type)), 1) << (item.wide ? "1" : "0")
      << PutParaNum(item.digits.most, 2) << PutParaNum(item.digits.fewest, 2)
      << PutMstDat(item.master) << PutParaInt(barcode ? item.bars.mode : 0, 1);
    putBars(f, item.bars, barcode ? item.bars.mode : 0, kBarPositions);
    // Every record is exactly 200 bytes so two can sit side by side in one string.
    f.padTo(kRecordLength);
    return f.result();
}

std::optional<QByteArray> para0(const ScanMatchPara &p) {
    const SearchKey &k = p.key;
    ParaBuilder f;
    // With saving off the file slot is blank. SetPara never reads byte 1 and takes saving as on
    // exactly when this slot holds a name.
    f << (p.save.on ? "1" : "0") << (p.save.on ? PutParaStr(p.save.file, 12) : QByteArray(12, ' '));
    // Para0 layout: key name 21-40, wide 41, digits 42-45, master file 46-60, a fixed "0" at 61,
    // compare count 62-63, barcode count 64, alternatives from 71.
    f.padTo(20) << PutParaStr(k.name, 20) << (k.wide ? "1" : "0") << PutParaNum(k.digits.most, 2)
                << PutParaNum(k.digits.fewest, 2) << PutParaStr(k.masterFile, 15) << "0" << PutParaNum(k.maxCmpCnt, 2)
                << PutParaInt(k.bars.mode, 1);
    putBars(f, k.bars, k.bars.mode, kKeyBarPositions);
    const auto fields = f.result();
    // Leaves room for the three ending bytes that finishPara0 adds.
    if (!fields || fields->size() > handshake::kPara0Length - 3)
        return std::nullopt;
    return finishPara0(addinprograms::scanMatch(), *fields);
}

std::optional<QByteArray> para1(const ScanMatchPara &p) {
    const MatchingData &m = p.matching;
    // A time that is not a number is written as bzdat::kDefaultDspTime.
    const auto signal = [](const QString &time, const TBzDat &bz) {
        bool ok = false;
        const int n = time.toInt(&ok);
        return GetBzDat({ok ? n : bzdat::kDefaultDspTime, bz}, kWavWidth);
    };
    ParaBuilder f;
    // Para1 layout: name 1-20, any order 21, a blank at 22, master from 23, barcode count 43,
    // alternatives from 51.
    f << PutParaStr(m.name, 20) << (m.anyOrder ? "1" : "0") << " " << PutMstDat(m.master) << PutParaInt(m.bars.mode, 1);
    putBars(f, m.bars, m.bars.mode, kBarPositions);
    // OK signal from 201, NG signal right after it, item count at 261.
    f.padTo(200) << signal(p.okTime, p.okBz) << signal(p.ngTime, p.ngBz);
    f.padTo(260) << PutParaInt(p.itemCount, 1);
    f.padTo(kStringLength);
    return f.result();
}

int validItemCount(int n) {
    // Any count outside 1-3 means no items.
    return n >= 1 && n <= kItems ? n : 0;
}

// The index of the save string: after the last data class string.
int saveIndex(int itemCount) {
    // For example, 0 items gives Para2, 1-2 items give Para3, and 3 items give Para4.
    return itemCount == 0 ? 2 : itemCount <= 2 ? 3 : 4;
}

} // namespace

bool typed(const DataClassItem &item) {
    return types().typed(item.type);
}

DigitLimits::Digits typeMode(const DataClassItem &item) {
    return matchTypeDigits(item.type, item.wide, item.digits);
}

ScanMatchPara defaults() {
    return {};
}

SaveFieldList saveDef(const ScanMatchPara &p) {
    // A compare count that is not a number reads as 0 through toInt.
    return savefields::scanMatch({p.itemCount, std::clamp(p.key.maxCmpCnt.toInt(), 0, kMaxCmpCnt)});
}

ScanMatchPara SetPara(const QList<QByteArray> &para) {
    // Strings past the list read as empty, so every slot falls back to its default.
    const auto string = [&](int i) { return i < para.size() ? QByteArrayView(para[i]) : QByteArrayView(); };
    const QByteArrayView p0 = string(0), p1 = string(1);
    ScanMatchPara p = defaults();

    p.save.file = paraslot::textAt(p0, 2, 12);
    p.save.on = !p.save.file.isEmpty();

    SearchKey &k = p.key;
    k.name = paraslot::textAt(p0, 21, 20);
    k.wide = GetParaInt(p0, 41, 1, 0) == 1;
    k.digits = kKeyDigits.clamp(k.wide, storedDigits(p0, 42));
    k.masterFile = paraslot::textAt(p0, 46, 15);
    // An empty or out-of-range count is held to 1-30.
    k.maxCmpCnt = QString::number(std::clamp(GetParaInt(p0, 62, 2, 1), 1, kMaxCmpCnt));
    k.bars = readBars(p0, GetParaInt(p0, 64, 1, 1), kKeyBarPositions);

    MatchingData &m = p.matching;
    m.name = paraslot::textAt(p1, 1, 20);
    m.anyOrder = paraslot::isOne(p1, 21);
    m.master = GetMstDatPara(paraslot::slot(p1, 23, mstdat::kLength));
    m.bars = readBars(p1, GetParaInt(p1, 43, 1, 1), kBarPositions);
    const int bzLength = bzdat::stringLength(kWavWidth);
    // The OK and NG settings sit back to back from byte 201, each bzLength bytes.
    const BzSetting ok = SetBzDat(paraslot::slot(p1, 201, bzLength), kWavWidth);
    const BzSetting ng = SetBzDat(paraslot::slot(p1, 201 + bzLength, bzLength), kWavWidth);
    p.okBz = ok.bz;
    p.ngBz = ng.bz;
    p.okTime = QString::number(ok.dspTime);
    p.ngTime = QString::number(ng.dspTime);

    p.itemCount = validItemCount(GetParaInt(p1, 261, 1, 0));
    for (int n = 0; n < p.itemCount; ++n) {
        // Items 0 and 1 come from Para2 at bytes 1 and 201; item 2 comes from Para3 at byte 1.
        const QByteArrayView s = string(n < 2 ? 2 : 3);
        p.items[n] = readItem(paraslot::slot(s, (n % 2) * kRecordLength + 1, kRecordLength));
    }

    if (p.save.on) {
        // Must follow the items and key, since both the save string's index and the allowed codes
        // depend on them.
        SetSaveStr(string(saveIndex(p.itemCount)), p.save);
        const SaveFieldList allowed = saveDef(p);
        for (TSaveDat &field : p.save.fields)
            field = normalised(allowed, field);
    }
    return p;
}

std::optional<ParaStrings> GetPara(const ScanMatchPara &p) {
    const auto p0 = para0(p);
    const auto p1 = para1(p);
    if (!p0 || !p1)
        return std::nullopt;
    // Para0 and Para1 are always present; setCount is recomputed below.
    ParaStrings out{1, {*p0, *p1}};
    const int items = validItemCount(p.itemCount);
    // Records are packed two per string: with 3 items Para2 holds two and Para3 one.
    for (int first = 0; first < items; first += 2) {
        QByteArray s;
        for (int n = first; n < std::min(first + 2, items); ++n) {
            const auto record = itemRecord(p.items[n]);
            if (!record)
                return std::nullopt;
            s += *record;
        }
        // A string with one record is padded to the full 500 bytes.
        out.para.append(PadPara(s, kStringLength));
    }
    if (p.save.on) {
        const auto save = GetSaveStr(p.save);
        if (!save)
            return std::nullopt;
        out.para.append(*save);
    }
    // Counts the strings after Para0. For example, 3 items with saving give Para0-Para4 and a
    // count of 4.
    out.setCount = int(out.para.size()) - 1;
    while (out.para.size() < kParaStrings)
        out.para.append(QByteArray());
    return out;
}

} // namespace scanmatch
