/*
 * Holds the code tables that map each coded setting's index to the letter stored in files and to
 * its caption. It also holds the protocol list, which adds up to two communication programs to the
 * fixed protocols, and the builders of new items, jobs and sets. Beyond that it applies per-mode
 * rules to loaded jobs, lays out the saved record through GetTermFld, and pages item lists for the
 * terminal screen. GetTermFld and the paging functions read the current item settings, so they
 * must run again after those change.
 */
#include "manager/model/datatype.h"

#include "common/sjis.h"

#include <algorithm>

// ---- Code tables ----

TCodeTable::TCodeTable(std::initializer_list<TCode> codes, int unknownIndex)
    : codes_(codes), unknownIndex_(unknownIndex) {}

// An index not in the table gives the letter of the entry at position unknownIndex_.
char TCodeTable::letter(int index) const {
    for (const TCode &c : codes_)
        if (c.index == index)
            return c.letter;
    return codes_.at(unknownIndex_).letter;
}

// The search is case-sensitive, so 's' and 'S' are different modes. An unknown letter maps to
// unknownIndex_.
int TCodeTable::index(char letter) const {
    for (const TCode &c : codes_)
        if (c.letter == letter)
            return c.index;
    return unknownIndex_;
}

// An index not in the table gives an empty caption.
QString TCodeTable::caption(int index) const {
    for (const TCode &c : codes_)
        if (c.index == index)
            return QString::fromUtf16(c.caption);
    return {};
}

// Captions come out in table order, and every table lists its indices from 0 upward, so a
// caption's position equals its index.
QList<QString> TCodeTable::captions() const {
    QList<QString> out;
    for (const TCode &c : codes_)
        out.append(QString::fromUtf16(c.caption));
    return out;
}

namespace codes {

const TCodeTable &GyMode() {
    static const TCodeTable t{{0, 'A', u"データ収集"}, {1, 'B', u"商品ｺｰﾄﾞ+数量収集"},
                              {2, 's', u"ファイル送信"}, {3, 'S', u"未送信ﾃﾞｰﾀの全送信"},
                              {4, 'R', u"ファイル受信"}, {5, 'r', u"リモート受信"},
                              {6, 'J', u"ﾊﾞｰｺｰﾄﾞ情報表示"}, {7, 'b', u"ﾊﾞｰｺｰﾄﾞ読取ﾃｽﾄ"},
                              {8, 'X', u"ｱﾄﾞｲﾝ業務ﾌﾟﾛｸﾞﾗﾑ"}};
    return t;
}

const TCodeTable &DataType() {
    static const TCodeTable t{{0, 'A', u"文字列"}, {1, 'B', u"数字(0詰め表示)"},
                              {2, 'C', u"数字(0ｻﾌﾟﾚｽ表示)"}, {3, 'a', u"符号なし整数"},
                              {4, 'b', u"符号付き実数"}, {5, 'c', u"金額"},
                              {6, 'W', u"日付(YYYY/MM/DD)"}, {7, 'X', u"日付(YY/MM/DD)"},
                              {8, 'Y', u"日付(MM/DD)"}, {9, 'Z', u"時刻(HH:MM)"}};
    return t;
}

// An unknown input letter maps to index 3, the key plus barcode entry.
const TCodeTable &InputMethod() {
    static const TCodeTable t({{0, 'N', u"入力しない"}, {1, 'K', u"キー"}, {2, 'B', u"バーコード"},
                               {3, 'W', u"ｷｰ＋ﾊﾞｰｺｰﾄﾞ"}}, 3);
    return t;
}

const TCodeTable &Double() {
    static const TCodeTable t{{0, 'N', u"重複登録ＯＫ"}, {1, 'G', u"同一ｸﾞﾙｰﾌﾟ内重複登録ＮＧ"},
                              {2, 'F', u"ファイル内重複登録ＮＧ"}};
    return t;
}

const TCodeTable &Colour() {
    static const TCodeTable t{{0, 'B', u"黒"}, {1, 'W', u"白"}, {2, 'R', u"赤"}, {3, 'G', u"緑"},
                              {4, 'b', u"青"}, {5, 'C', u"シアン"}, {6, 'M', u"ﾏｾﾞﾝﾀﾞ"},
                              {7, 'Y', u"黄"}};
    return t;
}

const TCodeTable &TimeStamp() {
    static const TCodeTable t{{0, 'N', u"なし"}, {1, 'D', u"日付(YYYY/MM/DD)"},
                              {2, 'T', u"時刻(HH:MM:SS)"}, {3, 'W', u"日付+時刻"}};
    return t;
}

const TCodeTable &TimeStampLoc() {
    // An unknown location letter maps to 1, the end of the record.
    static const TCodeTable t({{0, 'T', u"先頭"}, {1, 'L', u"末尾"}}, 1);
    return t;
}

const TCodeTable &BarSMode() {
    static const TCodeTable t{{0, 'F', u"トリガＯＮオートオフ"}, {1, 'M', u"トリガＯＮ同種コード連続"},
                              {2, 'C', u"トリガフリー連続"}};
    return t;
}

const TCodeTable &SendDel() {
    static const TCodeTable t{{0, '0', u"消去しない"}, {1, '1', u"確認画面表示"}, {2, '2', u"消去する"}};
    return t;
}

const TCodeTable &BarFormat() {
    static const TCodeTable t{{0, 'N', u"固定長"}, {1, 'K', u"カンマ( , )区切り"},
                              {2, ':', u"コロン( : )区切り"}, {3, ';', u"セミコロン( ; )区切り"},
                              {4, 'S', u"スペース区切り"}, {5, 'T', u"タブ記号区切り"},
                              {6, 'C', u"CR記号区切り"}, {7, 'A', u"ＡＩコード"}};
    return t;
}

// X and Y have empty captions. ProtocolList shows the program names in their place.
const TCodeTable &Protocol() {
    static const TCodeTable t{{0, 'U', u"YModem(CR-USB,460.8kbps)"}, {1, 'C', u"YModem(USBｺﾈｸﾀ,460.8kbps)"},
                              {2, 'R', u"YModem(CR-RS232,115.2kbps)"}, {3, 'B', u"YModem(Bluetooth)"},
                              {4, 'X', u""}, {5, 'Y', u""}};
    return t;
}

const QList<QString> &BzList() {
    static const QList<QString> l{u"キー入力確認"_qs, u"キー入力エラー"_qs, u"バーコード読取ＯＫ"_qs,
                                  u"バーコード読取ＮＧ"_qs, u"通信終了"_qs, u"通信エラー"_qs,
                                  u"処理終了"_qs, u"処理エラー"_qs, u"照合ＯＫ"_qs, u"照合ＮＧ"_qs};
    return l;
}

} // namespace codes

// ---- Protocols ----

bool isComPrgListed(const QString &name) {
    // The byte-length test needs more than the four bytes of ".PD4", so ".PD4" alone is not
    // listed. The suffix test is case-sensitive.
    return sjis::byteLength(name) > 4 && name.endsWith(QLatin1String(".PD4"));
}

// The four fixed protocols always come first. If only comPrg2 is listed, Y sits at position 4.
ProtocolList::ProtocolList(const QString &comPrg1, const QString &comPrg2) {
    for (int i = 0; i < 4; ++i)
        entries_.append({codes::Protocol().letter(i), codes::Protocol().caption(i)});
    if (isComPrgListed(comPrg1))
        entries_.append({'X', comPrg1});
    if (isComPrgListed(comPrg2))
        entries_.append({'Y', comPrg2});
}

char ProtocolList::letter(int index) const {
    // A position outside the list gives '2'.
    if (index < 0 || index >= count())
        return '2';
    return entries_.at(index).letter;
}

int ProtocolList::index(char letter) const {
    // The code index is clamped to the last entry. With no programs listed, 'Y' (index 5) gives 3.
    // With only Y listed, it gives 4.
    return std::min(codes::Protocol().index(letter), count() - 1);
}

// ---- Construction ----

std::array<QByteArray, kAddInLines> TAddGyDat::defaultAddInData() {
    // Built once and shared: every new set's twenty jobs start from it.
    static const std::array<QByteArray, kAddInLines> d = [] {
        std::array<QByteArray, kAddInLines> blocks;
        // Block 0 is "0" followed by 467 spaces, 468 bytes in all. Blocks 1 to 5 are 500 spaces
        // each.
        blocks[0] = "0" + QByteArray(467, ' ');
        for (int i = 1; i <= 5; ++i)
            blocks[i] = QByteArray(500, ' ');
        return blocks;
    }();
    return d;
}

void InitKoData(TKoData &item, const QString &name, char typeLetter) {
    // The item is reset first, so nothing of its earlier contents survives.
    item = TKoData();
    item.KName = name;
    item.DspNX = item.DspNY = item.DspDX = item.DspDY = 1;
    item.KNfColor = 0;
    item.KNbColor = 1;
    item.KDSaveFlg = true;
    item.KDInpMode = 1;
    item.KDType = codes::DataType().index(typeLetter);
    item.KDfColor = 0;
    item.KDbColor = 1;
    struct ByType { int size, len; const char *max; char defType; };
    // String and digit types keep length 20 and maximum "20". Real and amount types get a numeric
    // maximum of matching digits, and dates and times get their display width.
    ByType t{0, 20, "20", '0'};
    switch (typeLetter) {
    case 'W': t = {1, 10, "10", '3'}; break;
    case 'X': t = {1, 8, "8", '3'}; break;
    case 'Y':
    case 'Z': t = {1, 5, "5", '3'}; break;
    case 'a':
    case 'b': t = {1, 8, "99999999", '0'}; break;
    case 'c': t = {1, 7, "9999999", '0'}; break;
    default: break;
    }
    item.KDSize = t.size;
    item.KDLen = t.len;
    item.KDMax = QString::fromLatin1(t.max);
    item.KDMin = QStringLiteral("1");
    item.KDefType = t.defType;
    item.KBMax = 16;
    item.KBMin = 1;
    item.KBChkDNo = 1;
    item.KBChkTop = item.KBChkLen = 1;
    item.KBCmpID = '0';
    // Each slot i starts pointing at item i, with 1-based data number i+1.
    for (int i = 0; i < kMaxKo; ++i) {
        item.FWDstKo[i] = i;
        item.FWTop[i] = 1;
        item.FWLength[i] = 10;
        item.FWDatNo[i] = i + 1;
    }
    item.KMFKeyTop = item.KMFKeyLen = 1;
}

namespace {

// Fills a job fresh from its constructor from the new-job template.
void applyTemplate(TGyData &job, const TAddGyDat &tmpl) {
    job.GyName = tmpl.GyName;
    job.GyMode = tmpl.GyMode;
    job.PName = tmpl.PName;
    job.RName = tmpl.RName;
    job.FName = tmpl.FName;
    job.RcvProto = tmpl.RcvProto;
    job.AddIDChk = tmpl.AddIDChk;
    job.TStamp = tmpl.TStamp;
    job.TSLoc = tmpl.TSLoc;
    // Item-quantity jobs start with a string code item and a signed quantity item. Every other
    // mode starts with one string item.
    if (job.GyMode == GyItemQty) {
        job.DspTotal = tmpl.DspTotal;
        InitKoData(job.DaKoDa[0], QStringLiteral("商品コード"), 'A');
        InitKoData(job.DaKoDa[1], QStringLiteral("数量"), 'b');
        job.DaAddNum = true;
        job.DaCount = 2;
    } else {
        InitKoData(job.DaKoDa[0], QStringLiteral("新しいデータ項目"), 'A');
        job.DaCount = 1;
    }
    job.AddInCount = tmpl.AddInCount;
    for (int i = 0; i <= 5; ++i)
        job.AddInData[i] = tmpl.AddInData[i];
}

} // namespace

void InitGyData(TGyData &job, const TAddGyDat &tmpl) {
    job = TGyData();
    applyTemplate(job, tmpl);
}

void InitSetData(TJobSet &set) {
    set = newJobSet();
}

// Every file read starts from a new set, so it is built in place, each part once.
TJobSet newJobSet() {
    TJobSet set;
    TBaseSetDat &b = set.BaseSet;
    // Odd events get BzHz 2. Events 1, 3 and 9 sound 3 times, event 5 sounds 5 times and event 7
    // sounds 7 times. For example, event 5 ends with BzHz 2 and BzCount 5, and the other settings
    // keep the TBzSetDat defaults.
    for (int i = 0; i < kBzEvents; ++i) {
        TBzSetDat &bz = b.BzDat[i];
        if (i % 2 == 1)
            bz.BzHz = 2;
        if (i == 1 || i == 3 || i == 9)
            bz.BzCount = 3;
        else if (i == 5)
            bz.BzCount = 5;
        else if (i == 7)
            bz.BzCount = 7;
    }
    b.BzDat[4].BzOnTime = 3;
    b.BzDat[6].BzOnTime = 4;
    b.BzDat[8].BzOnTime = 2;
    // One default template serves every job of the set.
    const TAddGyDat tmpl;
    for (TGyData &job : set.GyData)
        applyTemplate(job, tmpl);
    return set;
}

// These modes show only the data list, starting at its first item.
void applyModeRules(const TGyData &job, TKoSelect &shown) {
    if (job.GyMode == GyItemQty || job.GyMode == GyBarInfo) {
        shown.TmpGrFlg = false;
        shown.TmpDaNo = 0;
    }
}

// Item-quantity jobs are forced to exactly the code and quantity items with fixed types. A
// quantity item is created when the loaded job had fewer than two items. Barcode-info jobs lose
// their groups.
void applyModeRules(TGyData &job) {
    if (job.GyMode == GyItemQty) {
        if (job.DaCount < 2)
            InitKoData(job.DaKoDa[1], QStringLiteral("数量"), 'b');
        job.DaKoDa[0].KDType = KdString;
        // The item code may still skip the quantity: what the file holds is kept.
        if (job.DaKoDa[0].KDNext != 1)
            job.DaKoDa[0].KDNext = 0;
        job.DaKoDa[1].KDType = KdSigned;
        job.DaKoDa[1].KDNext = 0;
        job.DaCount = 2;
    } else if (job.GyMode == GyBarInfo) {
        job.GrCount = 0;
        job.DaKoDa[0].KDType = KdString;
        // The file holds no move for this mode: input goes on to the next item.
        for (TKoData &item : job.DaKoDa)
            item.KDNext = 0;
    }
}

// ---- Record layout ----

namespace {

// Numbers fields consecutively from 1, recording each field's width and, while room remains, its
// label. lay returns the new field's number.
class FieldLayer {
public:
    explicit FieldLayer(TTermFileFld &fld) : fld_(fld) {}
    int lay(int width, const QString &label = {}) {
        fld_.Width[n_] = width;
        if (n_ < int(fld_.KName.size()))
            fld_.KName[n_] = label;
        return ++n_;
    }
    // Stamp 1 adds a 10-wide date field, stamp 2 adds an 8-wide time field, and stamp 3 adds the
    // date and then the time.
    void layTimeStamp(int stamp) {
        if (stamp == 1 || stamp == 3)
            lay(10);
        if (stamp == 2 || stamp == 3)
            lay(8);
    }
    int count() const { return n_; }

private:
    TTermFileFld &fld_;
    int n_ = 0;
};

bool hasTimeStamp(const TGyData &job) {
    return job.TStamp >= 1 && job.TStamp <= 3;
}

int clampCount(int count) {
    return std::clamp(count, 0, kMaxKo);
}

} // namespace

// Fields are laid out in this order: a leading stamp (TSLoc 0), a 4-wide terminal number, saved
// group items, saved data items, then a trailing stamp. With TStamp 3, TSLoc 0, AddIDChk set, one
// saved group item and two saved data items, the result is TSFldNo 1, HtNoFldNo 3, GKTopFldNo 4,
// DKTopFldNo 5 and Count 6.
void GetTermFld(TGyData &job) {
    TTermFileFld &f = job.TermFileFld;
    f = TTermFileFld();
    FieldLayer layer(f);
    if (job.TSLoc == 0 && hasTimeStamp(job)) {
        f.TSFldNo = 1;
        layer.layTimeStamp(job.TStamp);
    }
    if (job.AddIDChk)
        f.HtNoFldNo = layer.lay(4);
    // This is set even when no group item is saved, and it then equals DKTopFldNo.
    f.GKTopFldNo = layer.count() + 1;
    for (int k = 0; k < clampCount(job.GrCount); ++k) {
        const TKoData &item = job.GrKoDa[k];
        if (item.KDSaveFlg) {
            f.GKFldNo[k] = layer.lay(item.KDLen, item.KName);
            ++f.GKFldCnt;
        }
    }
    f.DKTopFldNo = layer.count() + 1;
    for (int k = 0; k < clampCount(job.DaCount); ++k) {
        const TKoData &item = job.DaKoDa[k];
        if (item.KDSaveFlg) {
            f.DKFldNo[k] = layer.lay(item.KDLen, item.KName);
            ++f.DKFldCnt;
        }
    }
    if (job.TSLoc != 0 && hasTimeStamp(job)) {
        f.TSFldNo = layer.count() + 1;
        layer.layTimeStamp(job.TStamp);
    }
    f.Count = layer.count();
}

// ---- Screen lines ----

int itemDataLines(const TGyData &job, const TKoData &item, bool group) {
    // Only types from KdString to KdDigits span several lines. Every other type takes one line.
    if (item.KDType > KdDigits || item.KDType < KdString)
        return 1;
    bool ok = false;
    const qint64 m = item.KDMax.toLongLong(&ok);
    const qint64 perLine = item.KDSize == 1 ? 10 : 20;
    const qint64 value = ok ? m : 0;
    // With KDSize other than 1, a KDMax of "50" needs (50+19)/20 = 3 lines and "160" needs 8.
    // "200" exceeds 8 lines and takes 9, or 8 when an item-quantity job shows totals. Unparsable
    // text counts as 0, which is one line.
    if (value <= perLine * 8)
        return value <= perLine ? 1 : int((value + perLine - 1) / perLine);
    if (!group && job.GyMode == GyItemQty && job.DspTotal)
        return 8;
    return 9;
}

TItemPage itemPage(const TGyData &job, bool group, int n) {
    TItemPage page;
    const int count = clampCount(group ? job.GrCount : job.DaCount);
    const auto &items = group ? job.GrKoDa : job.DaKoDa;
    for (int k = 0; k < count; ++k)
        page.lines[k] = itemDataLines(job, items[k], group);
    if (count == 0)
        return page;
    // Group lists and barcode-info data lists get 12 lines, other data lists get 11, and
    // item-quantity data lists showing totals get 10.
    int height = 12;
    if (!group && job.GyMode == GyItemQty && job.DspTotal)
        height = 10;
    else if (!group && job.GyMode != GyBarInfo)
        height = 11;
    // The smallest start whose items up to n (each its lines and a label line) stay below the height.
    n = std::clamp(n, 0, count - 1);
    int s = n;
    int total = page.lines[n] + 1;
    // The comparison is strict. With height 11, lines [1,1,3,2] and n=3, the total grows 3, 7, 9,
    // and adding item 0 would reach 11, so first is 1.
    while (s > 0 && total + page.lines[s - 1] + 1 < height) {
        --s;
        total += page.lines[s] + 1;
    }
    page.first = s;
    return page;
}

// This stores each group item's line count in the job and returns the first group item to show.
// GetDaPage does the same for data items.
int GetGrPage(TGyData &job, int n) {
    const TItemPage page = itemPage(job, true, n);
    job.GrPgKoYn = page.lines;
    return page.first;
}

int GetDaPage(TGyData &job, int n) {
    const TItemPage page = itemPage(job, false, n);
    job.DaPgKoYn = page.lines;
    return page.first;
}
