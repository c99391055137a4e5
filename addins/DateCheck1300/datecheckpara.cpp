/*
 * Converts the date inspection Settings to and from para 0, a fixed-layout text record, and
 * supplies the captions the pages show, in the same order as the stored letters. buildPara0 writes
 * the fields in layout order with padTo marks between sections. readPara0 reads each field from
 * one past the matching mark, so the AI added after padTo(200) is read from 201. Values are
 * clamped on both sides, so out-of-range stored numbers still give settings within the lists'
 * ranges.
 */
#include "addins/DateCheck1300/datecheckpara.h"

#include "addins/common/checkpara.h"
#include "addins/common/parabuilder.h"
#include "addins/common/paraslot.h"

#include <algorithm>

namespace datecheck {

using namespace paraslot;
using namespace checkpara;

namespace {

// Symbology letters, indexed like symbologyCaption: symbology 2 (QRコード) is Q.
constexpr char16_t kLetters[] = u"RKQGXYZV";
// Comparison letters, indexed like cmpModeCaptions: 1 is "(" for ＜＝ and 3 is ")" for ＞＝.
constexpr char kCmpLetters[] = "<(=)>";
constexpr char kSaveTypeLetters[] = "ONW";
// Letters a stored field may carry; any other is read as "HtNo".
const QString kStoredLetters = u"HKADdOT<>()[]{}"_qs;

// Keeps a stored number within 1 ... kSlotMax, so 0 or a negative number becomes 1.
int slotNumber(int n) {
    return std::clamp(n, 1, kSlotMax);
}

// The last two characters of "00" + text: "7" is "07".
QByteArray twoDigits(const QString &text) {
    return (u"00"_qs + text).right(2).toLatin1();
}

} // namespace

QChar symbologyLetter(int symbology) {
    return QChar(kLetters[symbology]);
}

QString symbologyCaption(int symbology) {
    static const QStringList captions = {u"GS1 DataBar"_qs, u"GS1-128/EAN-128/Code128"_qs, u"QRコード"_qs,
                                         u"iQRコード"_qs,   u"MaxiCode"_qs,                u"PDF417"_qs,
                                         u"Data Matrix"_qs, u"EAN・UCC Composite"_qs};
    return captions[symbology];
}

// Caption index i stands for AI code 11 + i; buildPara0 and readPara0 do the conversion.
QStringList aiCaptions() {
    return {u"１１"_qs, u"１２"_qs, u"１３"_qs, u"１４"_qs, u"１５"_qs, u"１６"_qs, u"１７"_qs, u"１８"_qs, u"１９"_qs};
}

QStringList cmpModeCaptions() {
    return {u"読取日付 ＜ 比較日付"_qs, u"読取日付 ＜＝ 比較日付"_qs, u"読取日付 ＝ 比較日付"_qs,
            u"読取日付 ＞＝ 比較日付"_qs, u"読取日付 ＞ 比較日付"_qs};
}

QStringList saveTypeCaptions() {
    return {u"検査ＯＫ"_qs, u"検査ＮＧ"_qs, u"検査OK/NG"_qs};
}

TBarDat InitBarDat() {
    TBarDat bar;
    // Every DLen starts at kSlotMax, and SetBarDat reads only the first.
    bar.DLen.fill(kSlotMax);
    return bar;
}

Settings defaults() {
    Settings s;
    s.dataClassBar = InitBarDat();
    s.ok = {bzdat::kDefaultDspTime, {QString(), 0, 1, 1, 1, 0}};
    s.ng = {bzdat::kDefaultDspTime, {QString(), 2, 3, 1, 1, 0}};
    return s;
}

std::optional<QByteArray> GetBarDat(const TBarDat &bar) {
    return ParaBuilder()
        .add(barNames(bar))
        .flag(bar.BGTIN)
        .flag(bar.BDelCD)
        .add(letterByte(bar.BFmt))
        .add(PutParaInt(std::clamp(bar.BChkMode, 0, 2), 1))
        .add(PutParaInt(slotNumber(bar.BChkDNo), 2))
        .add(PutParaInt(slotNumber(bar.BChkTop), 2))
        .add(PutParaStr(bar.BChkStr, 32))
        .add(PutParaInt(slotNumber(bar.DTop[0]), 2))
        .add(PutParaInt(slotNumber(bar.DLen[0]), 2))
        .add(delChars(bar.DelChrFl ? bar.DelChar : QString()))
        .result();
}

TBarDat SetBarDat(QByteArrayView s) {
    TBarDat bar = InitBarDat();
    readBarNames(s, bar);
    // Any byte other than '0' counts as set, a space included.
    bar.BGTIN = byteAt(s, 53) != u'0';
    bar.BDelCD = byteAt(s, 54) != u'0';
    const QChar format = byteAt(s, 55);
    // A format that is not a printable, non-space letterByte falls back to N.
    bar.BFmt = letterByte(format) && format.isPrint() && format != u' ' ? format : u'N';
    bar.BChkMode = std::clamp(GetParaInt(s, 56, 1, 0), 0, 2);
    // With check mode 0, the check fields keep their InitBarDat defaults.
    if (bar.BChkMode != 0) {
        bar.BChkDNo = std::max(1, GetParaInt(s, 57, 2, 1));
        bar.BChkTop = std::max(1, GetParaInt(s, 59, 2, 1));
        bar.BChkStr = textAt(s, 61, 32);
    }
    bar.DTop[0] = std::max(1, GetParaInt(s, 93, 2, 1));
    bar.DLen[0] = std::max(1, GetParaInt(s, 95, 2, 1));
    const auto del = readDelChars(s, 97);
    bar.DelChrFl = del.has_value();
    bar.DelChar = del.value_or(QString());
    return bar;
}

std::optional<QByteArray> buildPara0(const Settings &s) {
    ParaBuilder p;
    p.add(fileHead(s.saving, s.saveFile, kSaveFileChars));

    const DataClassInput &dc = s.dataClass;
    p.flag(dc.used);
    // An unused data class writes only its flag here, and the following padTo(200) takes over from
    // there.
    if (dc.used) {
        p.add(dataclass::head(dc, DataTypeList::seven()));
        if (dc.barcode)
            p.add(GetBarDat(s.dataClassBar));
        p.padTo(148);
        // Without a master, the name area is only padded and the error flag is written as 0.
        if (dc.master)
            p.add(PutParaStr(dc.masterFile, kMasterNameBytes)).flag(dc.masterErr);
        else
            p.padTo(163).add("0");
    }
    p.padTo(200);

    // Index 0 ... 8 becomes AI 11 ... 19, so index 3 writes 14.
    p.add(PutParaInt(std::clamp(s.ai, 0, 8) + 11, 2));
    p.add(s.setDate ? "=" : "S");
    // Each date part is written as two characters, so "" gives "00" and "123" gives "23".
    p.add(twoDigits(s.year)).add(twoDigits(s.month)).add(twoDigits(s.day));
    p.add(kCmpLetters[std::clamp(s.cmpMode, 0, 4)]);

    QByteArray letters;
    for (int i = 0; i < kSymbologies; ++i)
        if (s.bars[i])
            letters += char(kLetters[i]);
    // With the user definition on, only "u" is written and the ticked letters are dropped, so
    // reading the para back clears the ticks.
    p.add(PutParaStr(QString::fromLatin1(s.userBar ? QByteArray("u") : letters), 20));
    p.add(PutParaStr(s.userDef, 32)).padTo(270);

    p.add(GetBzDat(s.ok, kWavWidth)).add(GetBzDat(s.ng, kWavWidth)).padTo(330);

    if (s.saving) {
        p.add(PutParaInt(std::clamp(s.fieldCount, 1, kSaveFields), 2));
        p.add(kSaveTypeLetters[std::clamp(s.saveType, 0, 2)]);
        // All kSaveFields rows are written, not only the first fieldCount, with lengths clamped to
        // 0 ... kSlotMax.
        for (const TSaveDat &f : s.fields)
            p.add(letterByte(f.SDType)).add(PutParaStr(f.SDAI, kAiChars)).add(PutParaInt(std::clamp(f.SDLen, 0, kSlotMax), 2));
    } else {
        // When not saving, a fixed count, type and set of rows fill the section.
        p.add("01W");
        for (int i = 0; i < kSaveFields; ++i)
            p.add("A01  14");
    }
    return p.para0(addinprograms::dateCheck());
}

Settings readPara0(QByteArrayView para) {
    Settings s = defaults();
    s.saveFile = textAt(para, 2, kSaveFileChars);

    DataClassInput &dc = s.dataClass;
    if (isOne(para, kDataClassFlag)) {
        dc.used = true;
        dataclass::readHead(para, kDataClassHead, DataTypeList::seven(), dataclass::kDigits, dc);
        if (dc.barcode)
            s.dataClassBar = SetBarDat(slot(para, kDataClassBar, kBarLength));
        // The master name is read even without its own flag; a blank name means no master and no
        // error flag.
        dc.masterFile = textAt(para, 149, kSaveFileChars);
        dc.master = !dc.masterFile.isEmpty();
        dc.masterErr = dc.master && isOne(para, 164);
    }

    const int ai = GetParaInt(para, 201, 2, 11);
    // A stored 15 gives index 4, while 10 or less gives 0 and 25 gives 8.
    s.ai = ai <= 10 ? 0 : std::min(ai - 11, 8);
    s.setDate = byteAt(para, 203) == u'=';
    // The year is padded to two digits (5 gives "05"); the month and day are not padded.
    s.year = QString::number(std::clamp(GetParaInt(para, 204, 2, 0), 0, 99)).rightJustified(2, u'0');
    s.month = QString::number(std::clamp(GetParaInt(para, 206, 2, 1), 1, 12));
    s.day = QString::number(std::clamp(GetParaInt(para, 208, 2, 1), 0, 31));
    const qsizetype mode = QByteArray(kCmpLetters).indexOf(char(byteAt(para, 210).unicode()));
    s.cmpMode = mode >= 0 ? int(mode) : 2;   // "＝" for any other letter

    const QString letters = textAt(para, 211, 20).trimmed();
    s.userBar = letters.contains(u'u');
    for (int i = 0; i < kSymbologies; ++i)
        s.bars[i] = letters.contains(symbologyLetter(i));
    if (s.userBar)
        s.userDef = textAt(para, 231, 32).trimmed();

    s.ok = SetBzDat(slot(para, 271, bzdat::stringLength(kWavWidth)), kWavWidth);
    s.ng = SetBzDat(slot(para, 296, bzdat::stringLength(kWavWidth)), kWavWidth);

    // Saving is taken from a non-empty file name, not from a stored flag.
    s.saving = !s.saveFile.isEmpty();
    if (s.saving) {
        s.fieldCount = std::clamp(GetParaInt(para, 331, 2, 1), 1, kSaveFields);
        const QChar type = byteAt(para, 333);
        s.saveType = type == u'N' ? 1 : type == u'W' ? 2 : 0;
        for (int i = 0; i < kSaveFields; ++i) {
            const int at = 334 + kFieldBytes * i;
            const QChar letter = byteAt(para, at);
            TSaveDat &f = s.fields[i];
            // A letter outside kStoredLetters, or no letter at all, reads as H, and lengths below
            // 1 read as 1.
            f.SDType = !letter.isNull() && kStoredLetters.contains(letter) ? letter : u'H';
            f.SDAI = textAt(para, at + 1, kAiChars);
            f.SDLen = slotNumber(GetParaInt(para, at + 5, 2, 1));
        }
    }
    return s;
}

} // namespace datecheck
