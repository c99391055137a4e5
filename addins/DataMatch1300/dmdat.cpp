/*
 * Reads and writes the fixed-width parameter strings of the data-matching program. Each Set
 * function reads fields at fixed 1-based positions with GetParaInt or paraslot and pulls values
 * into range. Each Get function writes the same layout with ParaBuilder, whose result is empty
 * when a value has no room. load takes Para0 and Para1, with the item records in Para2 and Para3.
 * It fills a Settings object starting from defaults(), and pack writes the Settings back in the
 * same layout. The save set is read only when Para0 names a file.
 */
#include "addins/DataMatch1300/dmdat.h"

#include "addins/common/parabuilder.h"

#include "addins/common/paraslot.h"
#include "common/para.h"
#include "common/sjis.h"

#include <algorithm>

namespace datamatch {

namespace {

// The byte at a 1-based position, or 0 beyond the end.
char byteAt(QByteArrayView s, int pos) {
    // A missing byte reads as '\0', which the callers treat as an unknown code.
    return pos >= 1 && pos <= s.size() ? s[pos - 1] : '\0';
}

// A number that cannot be negative: a stored sign reads as the default.
int GetParaCount(QByteArrayView s, int pos, int len, int def) {
    const int n = GetParaInt(s, pos, len, def);
    // For example, "-1" reads as def, so a count or position is never negative.
    return n < 0 ? def : n;
}

// A one-byte code written back: printable ASCII as it is, anything else as the fallback, so
// that the string stays CP932 text.
char codeByte(char c, char fallback) {
    // Only 0x20-0x7e pass. A byte of 0x80 or above is negative when char is signed, so it also
    // falls back.
    return c >= 0x20 && c < 0x7f ? c : fallback;
}

// The index of each letter is the index of its entry in the save condition list: O is 0, N is 1
// and W is 2.
const char kResultLetters[] = "ONW";
// Every type letter a save field can have.
const QByteArray kSaveLetters = "H123MCabcONWT<>()[]{}";

} // namespace

int numberOr(const QString &text, int def) {
    bool ok = false;
    // For example, "12" gives 12, while "" and "x" give def.
    const int n = text.toInt(&ok);
    return ok ? n : def;
}

bool TItem::readsBarcode() const {
    return barcode && DataTypeList::seven().typed(type);
}

TBarDat defaultBar() {
    TBarDat bar;
    bar.BarType = u"A"_qs;
    bar.BMax = 100;
    bar.BMin = 1;
    return bar;
}

Settings defaults() {
    Settings s;
    for (TItem &item : s.DK)
        item.bar = defaultBar();
    for (TItem &item : s.SK)
        item.bar = defaultBar();
    s.MK.bar = defaultBar();
    s.CK.bar = defaultBar();
    // The buzzer records are parsed from fixed strings with the same width as a loaded Para1 uses.
    s.OkBz = SetBzDat("30               00010103010", 15).bz;
    s.NgBz = SetBzDat("30               00020301010", 15).bz;
    return s;
}

// Layout: type 1-20, user 21-52, most 53-56, fewest 57-60, flags 61-62, format 63, check mode 64,
// check data number 65-66, check position 67-70, check string 71-102, and the data rows from 103.
TBarDat SetBarDat(QByteArrayView s, bool shortForm) {
    TBarDat bar = defaultBar();
    bar.BarType = paraslot::textAt(s, 1, 20);
    bar.BarUser = paraslot::textAt(s, 21, 32);
    const int most = GetParaInt(s, 53, 4, 0);
    const int fewest = GetParaInt(s, 57, 4, 0);
    // For example, most 0 and fewest 5 give BMax 3000 and BMin 5, while most 3 and fewest 5 give
    // BMax 3 and BMin 3.
    bar.BMin = std::clamp(fewest, 1, kPositionLimit);
    bar.BMax = most < 1 || most > kPositionLimit ? kPositionLimit : most;
    bar.BMin = std::min(bar.BMin, bar.BMax);
    // Any byte other than '0' sets the flag, including the '\0' read beyond the end of a short
    // string.
    bar.BGTIN = byteAt(s, 61) != '0';
    bar.BDelCD = byteAt(s, 62) != '0';
    // One CP932 byte, the half-width "･" among the separators; a blank or a byte that is no
    // character reads as no format, which the checks refuse.
    const QString format = paraslot::textAt(s, 63, 1);
    bar.BFmt = format.size() == 1 ? format.front() : QChar();
    bar.BChkMode = std::clamp(GetParaInt(s, 64, 1, 0), 0, 2);
    // With the check mode off, the check fields keep the values from defaultBar.
    if (bar.BChkMode != 0) {
        bar.BChkDNo = std::max(1, GetParaInt(s, 65, 2, 1));
        const int top = std::max(1, GetParaInt(s, 67, 4, 1));
        // A position above 3000 is lowered to 3000, unless it is 9999.
        bar.BChkTop = top > kPositionLimit && top != kAppended ? kPositionLimit : top;
        bar.BChkStr = paraslot::textAt(s, 71, 32);
    }
    int del = 144;
    if (shortForm) {
        bar.DCN = 1;
        // The short form has one row at 103-110, and its deletion count follows at 111.
        bar.DTop[0] = GetParaCount(s, 103, 4, 1);
        bar.DLen[0] = GetParaCount(s, 107, 4, 1);
        del = 111;
    } else {
        bar.DCN = std::clamp(GetParaInt(s, 103, 1, 1), 1, kBarRows);
        for (int i = 0; i < kBarRows; ++i) {
            // In the long form, row i takes 8 bytes: the position at 104+8i and the length at
            // 108+8i. The deletion count follows the rows at 144.
            bar.DTop[i] = GetParaCount(s, 104 + 8 * i, 4, 1);
            bar.DLen[i] = GetParaCount(s, 108 + 8 * i, 4, 1);
        }
    }
    const int count = GetParaInt(s, del, 1, 0);
    // A count outside 1-3 turns deletion off and leaves DelChar empty.
    bar.DelChrFl = count >= 1 && count <= 3;
    bar.DelChar = bar.DelChrFl ? paraslot::charsAt(s, del + 1, count) : QString();
    return bar;
}

std::optional<QByteArray> GetBarDat(const TBarDat &bar, bool shortForm) {
    ParaBuilder w;
    w.add(PutParaStr(bar.BarType, 20)).add(PutParaStr(bar.BarUser, 32))
         .add(PutParaInt(bar.BMax, 4)).add(PutParaInt(bar.BMin, 4));
    w.flag(bar.BGTIN).flag(bar.BDelCD);
    // A null format is written as a blank, which SetBarDat reads back as null.
    w.add(PutParaStr(bar.BFmt.isNull() ? QString() : QString(bar.BFmt), 1));
    w.add(PutParaInt(bar.BChkMode, 1)).add(PutParaInt(bar.BChkDNo, 2))
         .add(PutParaInt(bar.BChkTop, 4)).add(PutParaStr(bar.BChkStr, 32));
    if (shortForm) {
        w.add(PutParaInt(bar.DTop[0], 4)).add(PutParaInt(bar.DLen[0], 4));
    } else {
        w.add(PutParaInt(bar.DCN, 1));
        for (int i = 0; i < kBarRows; ++i)
            w.add(PutParaInt(bar.DTop[i], 4)).add(PutParaInt(bar.DLen[i], 4));
    }
    // The count is the CP932 byte length of DelChar, not its character count. For example, "ab"
    // gives 2, and the count and characters are written in the four bytes after the rows. Any
    // other length writes "0" and three blanks, which turns deletion off when the string is read
    // again.
    const qsizetype count = bar.DelChrFl ? sjis::encodeLenient(bar.DelChar).size() : 0;
    if (count >= 1 && count <= 3)
        w.add(PutParaInt(int(count), 1)).add(PutParaStr(bar.DelChar, 3));
    else
        w.add("0   ");
    return w.result();
}

TMstDat SetMstDat(QByteArrayView s) {
    TMstDat mst;
    mst.FName = paraslot::textAt(s, 1, 15);
    if (mst.FName.isEmpty())
        return mst;
    mst.KeyFld = std::max(1, GetParaInt(s, 16, 2, 1));
    const int key = GetParaInt(s, 18, 1, 1);
    // A key outside the barcode's rows falls back to datum A (0).
    mst.KeyDat = key >= 0 && key < kBarRows ? key : 0;
    mst.KeyChk = byteAt(s, 19);
    const int dsp = GetParaInt(s, 20, 2, 2);
    mst.DspFld = dsp < 1 ? 0 : dsp;
    const int count = GetParaInt(s, 22, 1, 1);
    // A count outside 1-5 reads as 0, so the master then supplies no data.
    mst.SdCn = count >= 1 && count <= kMasterData ? count : 0;
    for (int i = 0; i < kMasterData; ++i)
        mst.SdFld[i] = std::max(1, GetParaInt(s, 23 + 2 * i, 2, 2));
    return mst;
}

std::optional<QByteArray> GetCMstDat(const TMstDat &mst) {
    ParaBuilder w;
    w.add(PutParaStr(mst.FName, 15)).add(PutParaInt(mst.KeyFld, 2))
         .add(PutParaInt(mst.KeyDat, 1)).flag(mst.KeyChk == '1');
    w.add(PutParaInt(mst.DspFld, 2)).add(PutParaInt(mst.SdCn, 1));
    for (int field : mst.SdFld)
        w.add(PutParaInt(field, 2));
    return w.result();
}

TCmpDat SetCmpDat(QByteArrayView s) {
    TCmpDat cmp;
    cmp.CmpMode = byteAt(s, 1);
    for (int i = 1; i <= kConditions; ++i) {
        // Condition i (1-based) occupies five bytes: Cmp1 at 5i-3, the compare byte at 5i-1 and
        // Cmp2 at 5i. Condition 5 ends at byte 26, after the mode byte at 1.
        cmp.Cmp1[i - 1] = GetParaCount(s, 5 * i - 3, 2, 1);
        cmp.CmpType[i - 1] = byteAt(s, 5 * i - 1);
        cmp.Cmp2[i - 1] = GetParaCount(s, 5 * i, 2, 2);
    }
    return cmp;
}

std::optional<QByteArray> GetCmpDat(const TCmpDat &cmp) {
    ParaBuilder w;
    // A mode or compare byte that is not printable is written as '*' or '=', which keeps the
    // string text.
    w.add(codeByte(cmp.CmpMode, '*'));
    for (int i = 0; i < kConditions; ++i)
        w.add(PutParaInt(cmp.Cmp1[i], 2))
             .add(codeByte(cmp.CmpType[i], '=')).add(PutParaInt(cmp.Cmp2[i], 2));
    return w.result();
}

void applyTypeMode(TItem &item) {
    // matchTypeDigits receives the current edit text and the wide flag, and returns the digits the
    // type allows.
    const auto digits = matchTypeDigits(item.type, item.wide, {item.most, item.fewest});
    item.most = digits.most;
    item.fewest = digits.fewest;
}

TItem SetItem(QByteArrayView rec) {
    TItem item;
    item.name = paraslot::textAt(rec, 1, 20);
    // Layout: name 1-20, type 21, wide 22, most 23-24, fewest 25-26, barcode flag 27, the short
    // barcode at 28-141, and the master from 142.
    item.type = DataTypeList::seven().SetDaType(QChar::fromLatin1(byteAt(rec, 21)));
    item.wide = paraslot::isOne(rec, 22);
    item.most = QString::number(GetParaInt(rec, 23, 2, 1));
    // A stored sign would give the terminal a negative count.
    item.fewest = QString::number(std::max(1, GetParaInt(rec, 25, 2, 1)));
    // The digits are corrected by the type only after both have been read.
    applyTypeMode(item);
    item.barcode = paraslot::isOne(rec, 27);
    // Without the barcode flag, the stored barcode bytes are ignored and the default is used.
    item.bar = item.barcode ? SetBarDat(paraslot::slot(rec, 28, kShortBarLength), true) : defaultBar();
    item.mst = GetMstDatPara(paraslot::slot(rec, 142, mstdat::kLength));
    return item;
}

std::optional<QByteArray> GetItem(const TItem &item) {
    ParaBuilder w;
    w.add(PutParaStr(item.name, 20))
         .add(DataTypeList::seven().GetDaType(item.type).toLatin1()).flag(item.wide);
    w.add(PutParaNum(item.most, 2)).add(PutParaNum(item.fewest, 2));
    // The stored flag is readsBarcode, so a ticked box on a type without typed digits is saved as
    // unticked, and no barcode is written.
    w.flag(item.readsBarcode());
    if (item.readsBarcode())
        w.add(GetBarDat(item.bar, true));
    // padTo(141) fills the barcode slot when no barcode was written, so the master always starts
    // at 142.
    w.padTo(141).add(PutMstDat(item.mst)).padTo(kRecordLength);
    return w.result();
}

int SetSaveType(char letter) {
    const char *at = std::find(kResultLetters, kResultLetters + 3, letter);
    // A letter that is not found maps to 0, which is 'O'.
    return at == kResultLetters + 3 ? 0 : int(at - kResultLetters);
}

char GetSaveType(int index) {
    return index >= 0 && index < 3 ? kResultLetters[index] : 'O';
}

void lowerKeyDat(TSide &side) {
    // For example, DCN 2 and KeyDat 4 give KeyDat 1, so the master searches for datum B.
    side.mst.KeyDat = std::clamp(side.mst.KeyDat, 0, std::clamp(side.bar.DCN, 1, kBarRows) - 1);
}

namespace {

TSaveSet loadSave(QByteArrayView p1, const QString &file) {
    TSaveSet save;
    save.file = file;
    save.on = !file.isEmpty();
    if (!save.on)
        return save;
    // Fields at 61-62, result at 63 and DSaveNG at 64-65 are clamped to the field count. Each of
    // the 16 rows takes 9 bytes from 66: the type byte, then a 4-byte position and a 4-byte
    // length.
    save.fields = std::clamp(GetParaInt(p1, 61, 2, 1), 1, kSaveFields);
    save.result = GetSaveType(SetSaveType(byteAt(p1, 63)));
    save.DSaveNG = std::clamp(GetParaInt(p1, 64, 2, 0), 0, save.fields);
    for (int i = 0; i < kSaveFields; ++i) {
        const int at = 66 + 9 * i;
        const char type = byteAt(p1, at);
        TSaveDat &f = save.SaveDat[i];
        // An unknown or missing type letter becomes 'M'.
        f.type = type != '\0' && kSaveLetters.contains(type) ? type : 'M';
        f.top = GetParaCount(p1, at + 1, 4, 1);
        f.len = std::max(1, GetParaInt(p1, at + 5, 4, 1));
    }
    return save;
}

} // namespace

Settings load(int setCount, const QList<QByteArray> &para) {
    Settings s = defaults();
    const QByteArrayView p0 = para.value(0);
    const QByteArrayView p1 = para.size() > 1 ? QByteArrayView(para[1]) : QByteArrayView();
    const QString file = paraslot::isOne(p0, 1) ? paraslot::textAt(p0, 2, 12) : QString();
    s.save.file = file;
    const auto count = [&](int pos) {
        const int n = GetParaInt(p1, pos, 1, 0);
        // The counts are at Para1 bytes 361 and 362. A value outside 0-3 reads as 0.
        return n >= 0 && n <= kItems ? n : 0;
    };
    s.dataClassItems = count(361);
    s.additionalData = count(362);
    const int records = s.dataClassItems + s.additionalData;
    // When SetCount has too few strings for the records, only the file and the counts are taken,
    // and everything else stays at its default.
    if ((setCount < 2 && records > 0) || (setCount < 3 && records > 3))
        return s;

    s.ngBackToSource = byteAt(p0, 21) == 'M';
    // The source side takes its name at 22, the long barcode at 42-188 and the master at 189-220.
    // The destination side repeats this layout from 221, and the conditions follow at 420.
    s.MK = {paraslot::textAt(p0, 22, 20), SetBarDat(paraslot::slot(p0, 42, kLongBarLength), false),
            SetMstDat(paraslot::slot(p0, 189, kMasterLength))};
    s.CK = {paraslot::textAt(p0, 221, 20), SetBarDat(paraslot::slot(p0, 241, kLongBarLength), false),
            SetMstDat(paraslot::slot(p0, 388, kMasterLength))};
    // KeyDat is clamped only after both the barcode and the master are read, because its bound
    // comes from DCN.
    lowerKeyDat(s.MK);
    lowerKeyDat(s.CK);
    s.CmpDat = SetCmpDat(paraslot::slot(p0, 420, kCmpLength));
    const BzSetting ok = SetBzDat(paraslot::slot(p1, 1, 28), 15);
    const BzSetting ng = SetBzDat(paraslot::slot(p1, 29, 28), 15);
    s.OkBz = ok.bz;
    s.NgBz = ng.bz;
    s.OkDspTime = QString::number(ok.dspTime);
    s.NgDspTime = QString::number(ng.dspTime);
    // loadSave replaces the save set assigned above, keeping the same file.
    s.save = loadSave(p1, file);

    for (int k = 1; k <= records; ++k) {
        // Records 1-3 come from Para2 and records 4-6 from Para3, each at 161*((k-1)%3)+1. With 2
        // data class items and 2 additional data, k=3 fills SK[0] from Para2's third slot and k=4
        // fills SK[1] from Para3's first slot.
        const QByteArrayView from = k <= 3 ? QByteArrayView(para.value(2)) : QByteArrayView(para.value(3));
        const TItem item = SetItem(paraslot::slot(from, kRecordLength * ((k - 1) % 3) + 1, kRecordLength));
        if (k <= s.dataClassItems)
            s.DK[k - 1] = item;
        else
            s.SK[k - 1 - s.dataClassItems] = item;
    }
    return s;
}

std::optional<Packed> pack(const Settings &s) {
    ParaBuilder p0;
    p0.flag(s.save.on);
    if (s.save.on)
        p0.add(PutParaStr(s.save.file, 12));
    // Byte 21 is 'M' when NG returns to the source and 'R' otherwise.
    p0.padTo(20).add(s.ngBackToSource ? 'M' : 'R');
    p0.add(PutParaStr(s.MK.name, 20)).add(GetBarDat(s.MK.bar, false)).add(GetCMstDat(s.MK.mst));
    p0.add(PutParaStr(s.CK.name, 20)).add(GetBarDat(s.CK.bar, false)).add(GetCMstDat(s.CK.mst));
    p0.add(GetCmpDat(s.CmpDat)).padTo(465);

    // An empty or non-numeric time edit is written as the default display time.
    const auto time = [](const QString &text) { return numberOr(text, bzdat::kDefaultDspTime); };
    ParaBuilder p1;
    // Para1 is padded to 60 bytes so that the save area starts at byte 61, where loadSave reads
    // it.
    p1.add(GetBzDat({time(s.OkDspTime), s.OkBz}, 15)).add(GetBzDat({time(s.NgDspTime), s.NgBz}, 15)).padTo(60);
    if (s.save.on) {
        p1.add(PutParaInt(s.save.fields, 2)).add(s.save.result).add(PutParaInt(s.save.DSaveNG, 2));
        for (const TSaveDat &f : s.save.SaveDat)
            p1.add(codeByte(f.type, 'M')).add(PutParaInt(f.top, 4)).add(PutParaInt(f.len, 4));
    } else {
        p1.add("01W");
        for (int i = 0; i < kSaveFields; ++i)
            p1.add("M00010099");
        p1.add("00");
    }
    p1.padTo(360).add(PutParaInt(s.dataClassItems, 1)).add(PutParaInt(s.additionalData, 1)).padTo(kPara1Length);

    ParaBuilder records[2];
    int k = 0;
    // k counts the records written. The first three go into records[0] and the rest into
    // records[1].
    const auto put = [&](const TItem &item) { records[k++ / 3].add(GetItem(item)); };
    for (int i = 0; i < std::clamp(s.dataClassItems, 0, kItems); ++i)
        put(s.DK[i]);
    for (int i = 0; i < std::clamp(s.additionalData, 0, kItems); ++i)
        put(s.SK[i]);

    const auto para0 = p0.result(), para1 = p1.result(), para2 = records[0].result(), para3 = records[1].result();
    if (!para0 || !para1 || !para2 || !para3)
        return std::nullopt;
    // SetCount is 1 with no records, 2 with 1-3 records and 3 with 4-6. For example, 2+2 records
    // give 3 and include Para3.
    Packed out{k == 0 ? 1 : k <= 3 ? 2 : 3, {*para0, *para1}};
    if (out.setCount >= 2)
        out.para << *para2;
    if (out.setCount == 3)
        out.para << *para3;
    return out;
}

} // namespace datamatch
