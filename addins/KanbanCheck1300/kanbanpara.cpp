/*
 * Builds the kanban add-in's Para0 string from Settings and reads it back, along with the 78-byte
 * barcode strings inside it. The noteField table fixes each delivery-note number's Para0 position,
 * width, upper limit and default, and both buildPara0 and readPara0 walk it in enum order.
 * buildPara0 writes blocks at fixed offsets, using padTo to move to the next one. readPara0 starts
 * from defaults() and brings every value it reads back into range. GetBarDat and SetBarDat are the
 * matching writer and reader for one barcode slot, so their byte positions must stay in step.
 */
#include "addins/KanbanCheck1300/kanbanpara.h"

#include "addins/KanbanCheck1300/kanbansend.h"
#include "addins/common/checkpara.h"
#include "addins/common/parabuilder.h"
#include "addins/common/paraslot.h"

#include <algorithm>

namespace kanban {

using namespace paraslot;
using namespace checkpara;

namespace {

// Brings a position or length into the three-digit range 1-999: 0 becomes 1 and 1200 becomes 999.
int place(int n) {
    return std::clamp(n, 1, kMaxPlace);
}

} // namespace

const NoteFieldLayout &noteField(NoteField f) {
    // Rows follow the NoteField order, so there must be exactly kNoteFields of them. Positions are
    // 1-based Para0 offsets, and each value fills width bytes from its position: NHNoLenNE at 160
    // with width 2 takes 160-161, leaving byte 162 for the pages flag before NHPSumTopNE at 163.
    static const NoteFieldLayout layouts[kNoteFields] = {
        {"NHBarMaxNE", 151, 3, 999, 16, false, u"QRﾊﾞｰｺｰﾄﾞ読取最大桁数を入力してください。"_qs},
        {"NHBarMinNE", 154, 3, 999, 1, false, u"QRﾊﾞｰｺｰﾄﾞ読取最小を入力してください。"_qs},
        {"NHNoTopNE", 157, 3, 999, 6, false, u"納品書番号データの先頭を入力してください。"_qs},
        {"NHNoLenNE", 160, 2, 20, 7, false, u"納品書番号データの桁数を入力してください。"_qs},
        {"NHPSumTopNE", 163, 3, 999, 56, true, u"ページ総数データの先頭を入力してください。"_qs},
        {"NHPSumLenNE", 166, 2, 4, 2, true, u"ページ総数データの桁数を入力してください。"_qs},
        {"NHPageTonNE", 168, 3, 999, 54, true, u"ページデータの先頭を入力してください。"_qs},
        {"NHPageLenNE", 171, 2, 4, 2, true, u"ページデータの桁数を入力してください。"_qs},
        {"NHMeiSumTopNE", 173, 3, 999, 2, false, u"明細行数データの先頭を入力してください。"_qs},
        {"NHMeiSumLenNE", 176, 2, 99, 1, false, u"明細行数データの桁数を入力してください。"_qs},
        {"NHNeiDatTopNE", 178, 3, 999, 58, false, u"明細データの先頭を入力してください。"_qs},
        {"NHMeiLineNE", 181, 2, 99, 43, false, u"明細１行データの桁数を入力してください。"_qs},
        {"NHHinTopNE", 183, 2, 99, 5, false, u"品番データの先頭を入力してください。"_qs},
        {"NHHinLenNE", 185, 2, 40, 13, false, u"品番データの桁数を入力してください。"_qs},
        {"NHNumTopNE", 187, 2, 99, 26, false, u"数量データの先頭を入力してください。"_qs},
        {"NHNumLenNE", 189, 2, 8, 3, false, u"数量データの桁数を入力してください。"_qs},
    };
    // No bounds check: f must be one of the sixteen enumerators.
    return layouts[int(f)];
}

TBarDat initBarDat() {
    TBarDat bar;
    bar.BMax = kMaxPlace;
    bar.BMin = 1;
    bar.BDblLen = kMaxPlace;
    bar.DTop[0] = 1;
    bar.DLen[0] = 20;
    return bar;
}

Settings defaults() {
    Settings s;
    s.dataClassBar = initBarDat();
    s.partBar = initBarDat();
    for (int i = 0; i < kNoteFields; ++i)
        s.note[i] = QString::number(noteField(NoteField(i)).defaultValue);
    // The OK and NG signals share the display time and differ only in the numbers given to their
    // buzzer settings.
    s.ok = {bzdat::kDefaultDspTime, {QString(), 1, 1, 5, 1, 0}};
    s.ng = {bzdat::kDefaultDspTime, {QString(), 2, 3, 1, 1, 0}};
    return s;
}

// The write order must match the byte positions SetBarDat reads: most at 53, fewest at 56, flags
// at 59-60, format at 61, the double check at 62-68, the data field at 69-74 and the delete
// characters from 75. With the double check off, its position and length are written as 1 and 999
// whatever the struct holds.
std::optional<QByteArray> GetBarDat(const TBarDat &bar) {
    return ParaBuilder()
        .add(barNames(bar))
        .add(PutParaInt(place(bar.BMax), 3))
        .add(PutParaInt(place(bar.BMin), 3))
        .flag(bar.BGTIN)
        .flag(bar.BDelCD)
        .add(letterByte(bar.BFmt))
        .flag(bar.BDblChk)
        .add(PutParaInt(bar.BDblChk ? place(bar.BDblTop) : 1, 3))
        .add(PutParaInt(bar.BDblChk ? place(bar.BDblLen) : kMaxPlace, 3))
        .add(PutParaInt(place(bar.DTop[0]), 3))
        .add(PutParaInt(place(bar.DLen[0]), 3))
        .add(delChars(bar.DelChar))
        .result();
}

// Starting from initBarDat keeps the defaults in any field this does not set. atLeastOne lifts any
// value below 1 to 1, and three digits cannot exceed 999.
TBarDat SetBarDat(QByteArrayView s) {
    TBarDat bar = initBarDat();
    const auto atLeastOne = [&](int pos, int def) { return std::max(1, GetParaInt(s, pos, 3, def)); };
    readBarNames(s, bar);
    bar.BMin = atLeastOne(56, 1);
    // The most digits are raised to the fewest: a stored most of 5 with a fewest of 8 reads back
    // as 8.
    bar.BMax = std::max(atLeastOne(53, 1), bar.BMin);
    // Any byte other than '0' turns these two flags on, while the double check uses isOne.
    bar.BGTIN = byteAt(s, 59) != u'0';
    bar.BDelCD = byteAt(s, 60) != u'0';
    const QString format = GetParaStr(s, 61, 1);
    // The format is kept only when it is a single character that letterByte accepts; otherwise it
    // is left as a null QChar.
    bar.BFmt = format.size() == 1 && letterByte(format[0]) ? format[0] : QChar();
    bar.BDblChk = isOne(s, 62);
    bar.BDblTop = atLeastOne(63, 1);
    bar.BDblLen = atLeastOne(66, kMaxPlace);
    bar.DTop[0] = atLeastOne(69, 1);
    bar.DLen[0] = atLeastOne(72, 1);
    bar.DelChar = readDelChars(s, 75).value_or(QString());
    return bar;
}

std::optional<QByteArray> buildPara0(const Settings &s) {
    ParaBuilder p;
    // fileHead takes the first bytes of Para0, with 14 bytes for the file name.
    p.add(fileHead(s.sending, s.sendFile, 14));

    const DataClassInput &dc = s.dataClass;
    if (dc.used) {
        p.add("1").add(dataclass::head(dc, DataTypeList::eleven()));
        if (dc.barcode)
            p.add(GetBarDat(s.dataClassBar));
        // Padding to 126 puts the master flag at byte 127, which is where readPara0 looks, whether
        // or not the barcode was written.
        p.padTo(126);
        if (dc.master)
            p.add("1").add(PutParaStr(dc.masterFile, kMasterNameBytes)).flag(dc.masterErr);
    }
    // The note fields begin at byte 151.
    p.padTo(150);

    for (int i = 0; i < kNoteFields; ++i) {
        const NoteFieldLayout &f = noteField(NoteField(i));
        // A page field left empty while the page option is off was never asked for: its default.
        const bool unasked = f.paged && !s.pages && s.note[i].toInt() <= 0;
        p.padTo(f.position - 1).add(unasked ? PutParaInt(f.defaultValue, f.width) : PutParaNum(s.note[i], f.width));
        // The pages flag goes right after NoLen, at byte 162.
        if (NoteField(i) == NoteField::NoLen)
            p.flag(s.pages);
    }
    p.padTo(210);

    // The part barcode takes 211-288, the count-input flag is at 289, and the OK and NG settings
    // start at 311 and 339.
    p.add(GetBarDat(s.partBar)).flag(s.inputCount).padTo(310);
    p.add(GetBzDat(s.ok, kWavWidth)).add(GetBzDat(s.ng, kWavWidth)).padTo(370);

    // The field count takes two bytes at 371, followed by twelve fields of letter, top and length.
    // Fields beyond the count are filled with "X001001".
    if (s.sending) {
        const int count = std::clamp(s.fieldCount, 1, kSendFields);
        const SaveFieldList kinds = sendKinds(dc);
        p.add(PutParaInt(count, 2));
        for (int i = 0; i < kSendFields; ++i) {
            if (i >= count) {
                p.add("X001001");
                continue;
            }
            // Each used field passes through ChkSendDat, so a position or length forced by its
            // kind replaces the typed one.
            const SendField f = ChkSendDat(kinds, s.fields[i]).field;
            p.add(letterByte(f.letter)).add(PutParaInt(f.top, 3)).add(PutParaInt(f.len, 3));
        }
    } else {
        // With sending off, the count is written as 1 with the single field "H999004".
        p.add("01H999004");
    }
    return p.para0(addinprograms::kanbanCheck());
}

Settings readPara0(QByteArrayView para) {
    Settings s = defaults();
    DataClassInput &dc = s.dataClass;
    // The data class block is read only when its flag is set; otherwise the data class keeps its
    // defaults.
    if (isOne(para, kDataClassFlag)) {
        dc.used = true;
        dataclass::readHead(para, kDataClassHead, DataTypeList::eleven(), dataclass::kDigits, dc);
        if (dc.barcode) {
            // The data class barcode is then forced to format 'N' with the double check off,
            // whatever the slot held.
            s.dataClassBar = SetBarDat(slot(para, kDataClassBar, kBarLength));
            s.dataClassBar.BFmt = u'N';
            s.dataClassBar.BDblChk = false;
        }
        if (isOne(para, 127)) {
            dc.master = true;
            dc.masterFile = textAt(para, 128, kMasterNameBytes).left(kSendFileChars);
            dc.masterErr = isOne(para, 143);
        }
    }

    for (int i = 0; i < kNoteFields; ++i) {
        const NoteFieldLayout &f = noteField(NoteField(i));
        // An unreadable value reads as 1. Each value is clamped to its row's limit, so a stored
        // NoLen of 25 shows as 20.
        int n = GetParaInt(para, f.position, f.width, 1);
        // A QR code of up to 1000 digits went into the three digits as "000": its nearest is 999.
        if (NoteField(i) == NoteField::QrMax && n == 0)
            n = f.maxValue;
        s.note[i] = QString::number(std::clamp(n, 1, f.maxValue));
    }
    s.pages = isOne(para, 162);

    s.partBar = SetBarDat(slot(para, 211, kBarLength));
    s.inputCount = isOne(para, 289);
    s.ok = SetBzDat(slot(para, 311, bzdat::stringLength(kWavWidth)), kWavWidth);
    s.ng = SetBzDat(slot(para, 339, bzdat::stringLength(kWavWidth)), kWavWidth);

    // With sending off, only the first field has bytes in this string. Every field still passes
    // through ChkSendDat and place.
    QByteArray fieldString = "H999004";
    if (isOne(para, 1)) {
        s.sending = true;
        s.sendFile = textAt(para, 2, 14).left(kSendFileChars);
        s.fieldCount = std::clamp(GetParaInt(para, 371, 2, 1), 1, kSendFields);
        fieldString = slot(para, 373, kSendFields * kFieldBytes).toByteArray();
    }
    const SaveFieldList kinds = sendKinds(dc);
    for (int i = 0; i < kSendFields; ++i) {
        // Each field takes kFieldBytes bytes: the letter is at at+1 (1-based), the top at at+2 and
        // the length at at+5.
        const int at = kFieldBytes * i;
        const SendField stored{byteAt(fieldString, at + 1), GetParaInt(fieldString, at + 2, 3, 1),
                               GetParaInt(fieldString, at + 5, 3, 1)};
        // Only the letter comes from ChkSendDat; top and length keep their stored numbers, clamped
        // to 1-999.
        s.fields[i] = {ChkSendDat(kinds, stored).field.letter, place(stored.top), place(stored.len)};
    }
    return s;
}

} // namespace kanban
