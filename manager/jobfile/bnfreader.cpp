#include "manager/jobfile/bnfreader.h"

#include "common/barsymbology.h"
#include "common/fixedfield.h"
#include "common/sjis.h"
#include "manager/jobfile/bnflayout.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace {

using bnf::Field;
using fixedfield::field;

// Thrown on content that cannot be taken; caught in BnfReader::read.
struct Damaged {};

// Thrown on text that is not CP932, with the place of its line; caught in BnfReader::read.
struct Unreadable {
    QString where;
};

QString lineWhere(int line, const QString &what) {
    return QStringLiteral("%1行目 %2").arg(line).arg(what);
}

// The file's lines, each padded or cut to 500 bytes.
class LineSource {
public:
    explicit LineSource(QByteArrayView bytes) : bytes_(bytes) {}

    bool atEnd() const { return pos_ >= bytes_.size(); }

    // The number of the line last taken, from 1.
    int number() const { return number_; }

    // Takes the bytes up to the next '\n', or to the end of the file, and drops a trailing '\r'.
    // Keeping at most 500 bytes and padding with spaces makes every line exactly 500 bytes, so
    // each field's column is inside it: a 520-byte line loses its last 20 bytes and an empty line
    // becomes 500 spaces. A final '\n' yields no extra empty line, because pos_ moves past it and
    // atEnd then holds.
    QByteArray next() {
        ++number_;
        qsizetype end = bytes_.indexOf('\n', pos_);
        const qsizetype stop = end < 0 ? bytes_.size() : end;
        QByteArrayView line = bytes_.sliced(pos_, stop - pos_);
        pos_ = end < 0 ? bytes_.size() : end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArrayView kept = line.first(std::min<qsizetype>(line.size(), bnf::kLineWidth));
        QByteArray out;
        out.reserve(bnf::kLineWidth);
        out.append(kept).append(bnf::kLineWidth - kept.size(), ' ');
        return out;
    }

    // The next line; a file that ends here is damaged.
    QByteArray required() {
        // Lines the job set cannot do without (master lines, job lines, add-in parameter lines) go
        // through here; item lines use next and atEnd instead.
        if (atEnd())
            throw Damaged{};
        return next();
    }

private:
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
    int number_ = 0;
};

// Field access on one line, with the ranges the set's arrays and the file's fields allow.
class Line {
public:
    // where names the line's place for a message; it is called only when a text cannot be read.
    Line(QByteArrayView bytes, std::function<QString()> where) : b_(bytes), where_(std::move(where)) {}

    // Columns count from 1, so the byte sits at column - 1.
    char at(const Field &f) const { return b_[f.column - 1]; }
    bool is(const Field &f, char c) const { return at(f) == c; }

    // The default def goes to fixedfield::numberAt, and the result is then clamped to min..max.
    // With the default min of 0 a negative value reads as 0, so callers that need to see a
    // negative or oversized value pass the int minimum and judge it themselves.
    int number(const Field &f, int def, int min = 0, int max = std::numeric_limits<int>::max()) const {
        return std::clamp(fixedfield::numberAt(b_, f.column, f.width, def), min, max);
    }

    // Names are read back shorter than they are written (readWidth).
    QString text(const Field &f) const {
        // Only readWidth bytes are decoded, e.g. 15 of a job name's 18 and 20 of an item name's
        // 22. where_ is called only here, on failure.
        auto t = fixedfield::textAt(b_, f.column, f.readWidth);
        if (!t)
            throw Unreadable{where_()};
        return *t;
    }

    // A code character such as KDefType or KBCmpID; anything unprintable reads as '0'.
    char code(const Field &f) const {
        const char c = at(f);
        // Only printable ASCII after the space passes; a space or a control byte reads as '0'.
        return c > ' ' && c < 0x7F ? c : '0';
    }

    QByteArray bytes(const Field &f) const { return field(b_, f.column, f.width).toByteArray(); }

private:
    QByteArrayView b_;
    std::function<QString()> where_;
};

// True when every character is a digit or a letter from A to F in either case; an empty address
// also passes.
bool isHexAddress(const QString &s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit() || (c.toUpper() >= u'A' && c.toUpper() <= u'F'); });
}

// Bytes in each of an item's limit fields (KDMax, KDMin).
constexpr int kLimitWidth = bnf::kItem(bnf::Item::KDMax).width;

bool hasSign(const QString &v) {
    return v.startsWith(u'+') || v.startsWith(u'-');
}

// Leading zeros off, and no more bytes than the field's room: a limit must be writable again as it
// was read. Only a "0" put before a point, or bytes that are no digits, can overflow it; the
// rightmost characters stay, as the rightmost digits do.
QString withoutLeadingZeros(const QString &v, int room) {
    // Example: "12345678901234" is 14 bytes, so with room 12 characters come off the front until
    // "345678901234" is left.
    QString out = fixedfield::removeLeadingZeros(v);
    while (sjis::byteLength(out) > room)
        out.remove(0, 1);
    return out;
}

// Limits as the item's type wants them.
QString normalisedLimit(const QString &raw, int type, int len) {
    // Unsigned and amount limits lose their sign and keep their rightmost len characters. Example:
    // raw "-00123" with len 4 gives "00123", then "0123", then "123".
    if (type == KdUnsigned || type == KdAmount) {
        const QString v = hasSign(raw) ? raw.mid(1) : raw;
        QString out = withoutLeadingZeros(len < 1 ? v : v.right(len), kLimitWidth);
        // A second sign under the zeros would be written in front and taken off on the next read.
        while (hasSign(out))
            out = withoutLeadingZeros(out.mid(1), kLimitWidth);
        return out;
    }
    // Without a length a signed limit is kept as it stands. Otherwise the sign takes one of the
    // len places and "+" stands in when none was written: raw "-0042" with len 3 gives "-42", and
    // raw "7" gives "+7". The digits get 11 bytes of room, leaving one for the sign.
    if (type == KdSigned) {
        if (len < 1)
            return withoutLeadingZeros(raw, kLimitWidth);
        const QString sign = hasSign(raw) ? raw.left(1) : QStringLiteral("+");
        const QString v = hasSign(raw) ? raw.mid(1) : raw;
        return sign + withoutLeadingZeros(v.right(std::max(len - 1, 0)), kLimitWidth - 1);
    }
    // Any other type keeps its text, with only leading zeros and overflowing bytes taken off.
    return withoutLeadingZeros(raw, kLimitWidth);
}

// An item without barcode input: no symbologies, lengths 1 to 20, no check digits removed, the
// first format.
void barcodeDefaults(TKoData &item) {
    item.KBar.clear();
    item.KBarUser.clear();
    item.KBMax = 20;
    item.KBMin = 1;
    item.KBGTIN = item.KBItfDelCD = item.KBStfDelCD = item.KBNW7DelCD = item.KBC39DelCD = false;
    item.KBFmt = 0;
}

// No check of the read data; KBChkNgMd 0 matches a KBChkNgMd field of 0 in the file.
void checkDefaults(TKoData &item) {
    item.KBDatChk = false;
    item.KBChkDNo = 1;
    item.KBChkAi.clear();
    item.KBChkTop = item.KBChkLen = 1;
    item.KBCmpID = '0';
    item.KBChkStr.clear();
    item.KBChkNgMd = 0;
}

// No split: each split k points to item k and data number k + 1, one byte from position 1.
void splitDefaults(TKoData &item) {
    item.FWDatChk = false;
    item.FWCount = 0;
    for (int i = 0; i < kMaxKo; ++i) {
        item.FWDstKo[i] = i;
        item.FWTop[i] = 1;
        item.FWLength[i] = 1;
        item.FWDatNo[i] = i + 1;
        item.FWAiCd[i].clear();
    }
}

// No master reference, with every reference pair zero.
void masterDefaults(TKoData &item) {
    item.KMstFlag = false;
    item.KMFNo = 0;
    item.KMFKeySet = false;
    item.KMFKeyTop = item.KMFKeyLen = 1;
    item.KMstChk = false;
    item.DspQDNo = item.SaveQDNum = 0;
    item.QDNo.fill(0);
    item.SDNo.fill(0);
}

// Keeps its own copy of the LineSource, so it carries on from wherever the caller's source stood
// when it was copied.
class JobSetReader {
public:
    // Reads from the line after the header on.
    explicit JobSetReader(const LineSource &lines) : lines_(lines) {}

    // The counts are read with the int minimum as their floor, so a negative count is refused
    // rather than clamped to 0. The header comes first, then the master lines, then the jobs,
    // because readMaster counts uses on masters that must already have been read.
    TJobSet read(const QByteArray &first) {
        using H = bnf::Header;
        const Line h(first, [] { return lineWhere(1, QStringLiteral("基本設定")); });
        const int jobCount = h.number(bnf::kHeader(H::JobCount), 1, std::numeric_limits<int>::min());
        const int mstCount = h.number(bnf::kHeader(H::MstCount), 0, std::numeric_limits<int>::min());
        if (jobCount < 1 || jobCount > kMaxGy || mstCount < 0 || mstCount > kMaxMst)
            throw Damaged{};
        readBase(h);
        set_.BaseSet.MstCount = mstCount;
        // One line per ten masters, rounded up: 0 masters take no line, 10 take one, 11 take two.
        for (int n = 0; n < (mstCount + bnf::kMastersPerLine - 1) / bnf::kMastersPerLine; ++n) {
            const QByteArray bytes = lines_.required();
            const auto where = [line = lines_.number()] { return lineWhere(line, QStringLiteral("マスター定義")); };
            readMasterLine(Line(bytes, where), n);
        }
        for (int i = 0; i < jobCount; ++i)
            readJob(i);
        set_.GyCount = jobCount;
        set_.ChangeFlag = false;
        return std::move(set_);
    }

private:
    // Each number's default is what the field reads as when numberAt falls back, e.g. 30 for
    // APOffTime. protocols_ is taken from the set only after ComPrg1 and ComPrg2 are in it, and
    // DataFtp here and each file job's RcvProto are positions in that list.
    void readBase(const Line &h) {
        using H = bnf::Header;
        using B = bnf::Buzzer;
        const auto &t = bnf::kHeader;
        TBaseSetDat &b = set_.BaseSet;
        b.APOffTime = h.number(t(H::APOffTime), 30);
        b.Bar2Read = h.number(t(H::Bar2Read), 30);
        b.BarSMode = codes::BarSMode().index(h.at(t(H::BarSMode)));
        b.DspErrTime = h.number(t(H::DspErrTime), 20);
        set_.ComPrg1 = h.text(t(H::ComPrg1));
        set_.ComPrg2 = h.text(t(H::ComPrg2));
        protocols_ = set_.protocols();
        b.DataFtp = protocols_->index(h.at(t(H::DataFtp)));
        // Read whatever the protocol: the block is always written.
        TBluetoothDat &bt = b.BtDat;
        bt.DevName = h.text(t(H::BtDevName));
        bt.Mode = h.is(t(H::BtMode), '1') ? 1 : 0;
        // 5 is the default, and the result is kept within 1 to 255.
        bt.TimeOut = h.number(t(H::BtTimeOut), 5, 1, 255);
        const QString adr = h.text(t(H::BtAdr));
        // An address holding anything but hex digits reads as empty.
        bt.Adr = isHexAddress(adr) ? adr : QString();
        // '2' gives 2, '3' gives 3, and any other byte gives 1.
        bt.Security = h.is(t(H::BtSecurity), '2') ? 2 : h.is(t(H::BtSecurity), '3') ? 3 : 1;
        bt.PassKey = h.text(t(H::BtPassKey));
        b.SendDel = h.number(t(H::SendDel), 0, 0, 2);
        // These three are on unless the byte is '0', so a blank field reads as on, unlike
        // AddIDChk, AddNum or Total, which need '1'.
        b.SubMenu = !h.is(t(H::SubMenu), '0');
        b.ShoriMenu = !h.is(t(H::ShoriMenu), '0');
        b.EditMode = !h.is(t(H::EditMode), '0');
        // Buzzer i's block sits at copy i of the Buzzers group; within shifts the block's own
        // columns onto it. A block is 10 bytes, so Count (block column 5) sits at the group's
        // column + 10 * i + 4.
        for (int i = 0; i < kBzEvents; ++i) {
            b.WavFile[i] = h.text(t(H::WavFile, i));
            TBzSetDat &bz = b.BzDat[i];
            const Field at = t(H::Buzzers, i);
            const auto &z = bnf::kBuzzer;
            bz.BzHz = h.number(z(B::Hz).within(at), 1);
            bz.BzCount = h.number(z(B::Count).within(at), 1);
            bz.BzOnTime = h.number(z(B::OnTime).within(at), 1);
            bz.BzOffTime = h.number(z(B::OffTime).within(at), 1);
        }
    }

    // Line n holds masters 10n to 10n + 9, and all ten are read whatever MstCount says. UseCount
    // starts at 0 here and is raised by readMaster for each item that names the master.
    void readMasterLine(const Line &l, int n) {
        using M = bnf::Master;
        const auto &e = bnf::kMaster;
        for (int k = 0; k < bnf::kMastersPerLine; ++k) {
            TMstDat &m = set_.BaseSet.MstDat[bnf::kMastersPerLine * n + k];
            const Field at = bnf::kMasterLine(bnf::MasterLine::Masters, k);
            m.MFName = l.text(e(M::MFName).within(at));
            m.QDNum = l.number(e(M::QDNum).within(at), 1);
            m.KeySize = l.number(e(M::KeySize).within(at), 1);
            for (int j = 0; j < int(m.QDSize.size()); ++j)
                m.QDSize[j] = l.number(e(M::QDSize, j).within(at), 1);
            m.UseCount = 0;
        }
    }

    // Modes 0, 1 and 6 have item lines, 2, 4 and 5 a file name and protocol, and 8 parameter
    // lines. Any other mode keeps only its name and mode, and the next line is taken as the next
    // job's.
    void readJob(int i) {
        TGyData &job = set_.GyData[i];
        const QByteArray bytes = lines_.required();
        // The slot holds the template's name until the line's own has been read.
        job.GyName.clear();
        // The lambda holds job by reference, so a message names the job as far as it has been
        // read.
        const Line l(bytes, [i, &job, line = lines_.number()] { return lineWhere(line, jobPlace(i, job)); });
        job.GyName = l.text(bnf::kJobStart(bnf::JobStart::GyName));
        job.GyMode = codes::GyMode().index(l.at(bnf::kJobStart(bnf::JobStart::GyMode)));
        switch (job.GyMode) {
        case GyCollect:
        case GyItemQty:
        case GyBarInfo:
            readCollect(i, job, l);
            break;
        case GySend:
        case GyReceive:
        case GyRemote:
            job.RName = l.text(bnf::kFileJob(bnf::FileJob::RName));
            job.RcvProto = protocols_->index(l.at(bnf::kFileJob(bnf::FileJob::RcvProto)));
            break;
        case GyAddIn: {
            using A = bnf::AddInJob;
            const auto &t = bnf::kAddInJob;
            job.PName = l.text(t(A::PName));
            // With a count of 0, the first add-in data is "0" padded with spaces to the field's
            // 468 bytes. Otherwise the field is kept byte for byte, and each of the count's
            // parameter lines is kept whole at 500 bytes; a missing one makes the file damaged.
            job.AddInCount = l.number(t(A::AddInCount), 0, 0, kAddInLines - 1);
            job.AddInData[0] =
                job.AddInCount == 0 ? QByteArray("0").leftJustified(t(A::AddInData).width) : l.bytes(t(A::AddInData));
            for (int k = 1; k <= job.AddInCount; ++k)
                job.AddInData[k] = lines_.required();
            break;
        }
        default:
            break;
        }
    }

    // A group count outside 0 to kMaxKo reads as 0, and a data count outside 1 to kMaxKo reads as
    // 1. GrPgKoYn and DaPgKoYn are zeroed, not taken from the line. Group items come before data
    // items, and each takes one line.
    void readCollect(int i, TGyData &job, const Line &l) {
        using C = bnf::CollectJob;
        const auto &t = bnf::kCollectJob;
        job.FName = l.text(t(C::FName));
        job.AddIDChk = l.is(t(C::AddIDChk), '1');
        job.TStamp = codes::TimeStamp().index(l.at(t(C::TStamp)));
        job.TSLoc = l.is(t(C::TSLoc), 'T') ? 0 : 1;
        job.GrCount = l.number(t(C::GrCount), 0, std::numeric_limits<int>::min());
        if (job.GrCount < 0 || job.GrCount > kMaxKo)
            job.GrCount = 0;
        job.DaCount = l.number(t(C::DaCount), 1, std::numeric_limits<int>::min());
        if (job.DaCount < 1 || job.DaCount > kMaxKo)
            job.DaCount = 1;
        job.DaAddNum = l.is(t(C::AddNum), '1');
        job.DspTotal = l.is(t(C::Total), '1');
        job.GrPgKoYn.fill(0);
        job.DaPgKoYn.fill(0);
        for (int k = 0; k < job.GrCount; ++k)
            readItem(i, job, true, k);
        for (int k = 0; k < job.DaCount; ++k)
            readItem(i, job, false, k);
    }

    // An item line missing at the end of the file gives a new item, as the terminal does.
    void readItem(int jobIndex, TGyData &job, bool group, int k) {
        // Because atEnd is checked instead of required, a file that stops among the item lines is
        // still taken; each item left over gets a new item's name.
        TKoData &item = (group ? job.GrKoDa : job.DaKoDa)[k];
        if (lines_.atEnd()) {
            InitKoData(item, group ? QStringLiteral("新しいｸﾞﾙｰﾌﾟ項目") : QStringLiteral("新しいデータ項目"), 'A');
            return;
        }
        const QByteArray bytes = lines_.next();
        InitKoData(item, QString(), 'A');
        const Line l(bytes, [jobIndex, &job, group, k, line = lines_.number()] {
            return lineWhere(line, itemPlace(jobIndex, job, group, k));
        });
        GetKoDat1300(l, item, group ? job.GrCount : job.DaCount, k);
    }

    // KDInpMode is settled before readBarcode, which depends on it, and readMaster comes last
    // because it counts a use of the master.
    void GetKoDat1300(const Line &l, TKoData &item, int count, int index) {
        using I = bnf::Item;
        const auto &t = bnf::kItem;
        item.KName = l.text(t(I::KName));
        item.KNfColor = codes::Colour().index(l.at(t(I::KNfColor)));
        item.KNbColor = codes::Colour().index(l.at(t(I::KNbColor)));
        item.KDSaveFlg = !l.is(t(I::KDSaveFlg), '0');
        item.KDInpMode = codes::InputMethod().index(l.at(t(I::KDInpMode)));
        item.KDSize = l.is(t(I::KDSize), '1') ? 1 : 0;
        item.KDfColor = codes::Colour().index(l.at(t(I::KDfColor)));
        item.KDbColor = codes::Colour().index(l.at(t(I::KDbColor)));
        item.KDType = codes::DataType().index(l.at(t(I::KDType)));
        // Since readBarcode reads the barcode section only for input methods 2 and 3, this also
        // drops that section for types after KdDigits.
        if (item.KDType > KdDigits && (item.KDInpMode == 2 || item.KDInpMode == 3))
            item.KDInpMode = 1;
        item.KDLen = l.number(t(I::KDLen), 1);
        item.KDMax = normalisedLimit(l.text(t(I::KDMax)), item.KDType, item.KDLen);
        item.KDMin = normalisedLimit(l.text(t(I::KDMin)), item.KDType, item.KDLen);
        // A missing length for an unsigned, signed or amount type comes from the upper limit's
        // characters: KDMax "9999" gives 4.
        if (item.KDLen < 1 && item.KDType >= KdUnsigned && item.KDType <= KdAmount)
            item.KDLen = int(item.KDMax.size());
        const char defType = l.at(t(I::KDefType));
        item.KDefType = defType >= '0' && defType <= '3' ? defType : '0';
        item.KDefDat = l.text(t(I::KDefDat));
        item.KDouble = codes::Double().index(l.at(t(I::KDouble)));
        item.KDNext = nextOf(l.at(t(I::KDNext)), count, index);
        item.KDNextTm = l.number(t(I::KDNextTm), 0, 0, 99);
        readBarcode(l, item);
        readMaster(l, item);
    }

    // Examples for count 5: at index 1, '0' gives 5 - 1 - 1 = 3 and '4' gives 4 - 1 - 1 = 2. At
    // index 2, '1' gives -2, which becomes 0, and at the last index '0' gives 0. A byte that is no
    // digit always gives a negative value and so 0.
    static int nextOf(char c, int count, int index) {
        int next;
        if (c == '0')
            next = index < count - 1 ? count - index - 1 : 0;
        else
            next = (c >= '1' && c <= '9' ? c - '0' : 0) - index - 1;
        return next < 0 || next >= count ? 0 : next;
    }

    // Nothing in the barcode section is taken unless KBar's letters survive normalising and input
    // is by method 2 or 3.
    static void readBarcode(const Line &l, TKoData &item) {
        using I = bnf::Item;
        const auto &t = bnf::kItem;
        // Bytes that are no CP932 read as a replacement character, which is no code letter either.
        const QString letters = symbology::normalise(sjis::decodeLenient(l.bytes(t(I::KBar))));
        if (letters.isEmpty() || (item.KDInpMode != 2 && item.KDInpMode != 3)) {
            barcodeDefaults(item);
            checkDefaults(item);
            splitDefaults(item);
            return;
        }
        item.KBar = letters;
        item.KBarUser = l.text(t(I::KBarUser));
        item.KBMax = l.number(t(I::KBMax), 1);
        item.KBMin = l.number(t(I::KBMin), 0);
        item.KBGTIN = l.is(t(I::KBGTIN), '1');
        item.KBItfDelCD = l.is(t(I::KBItfDelCD), '1');
        item.KBStfDelCD = l.is(t(I::KBStfDelCD), '1');
        item.KBNW7DelCD = l.is(t(I::KBNW7DelCD), '1');
        item.KBC39DelCD = l.is(t(I::KBC39DelCD), '1');
        item.KBFmt = codes::BarFormat().index(l.at(t(I::KBFmt)));
        // KBChkNgMd holds the condition + 1: 0 or less means no check, and 7 gives the highest
        // condition, 5.
        const int g = l.number(t(I::KBChkNgMd), 0, std::numeric_limits<int>::min());
        if (g < 1) {
            checkDefaults(item);
        } else {
            item.KBDatChk = true;
            item.KBChkNgMd = std::min(g - 1, 5);
            item.KBChkDNo = l.number(t(I::KBChkDNo), 1);
            item.KBChkAi = l.text(t(I::KBChkAi));
            item.KBChkTop = l.number(t(I::KBChkTop), 1);
            item.KBChkLen = l.number(t(I::KBChkLen), 1);
            item.KBCmpID = l.code(t(I::KBCmpID));
            // A value compared as a number ('1') is read back from its first 10 bytes.
            item.KBChkStr = item.KBCmpID == '0'   ? l.text(t(I::KBChkStr))
                            : item.KBCmpID == '1' ? l.text(t(I::KBChkStr).first(10))
                                                  : QString();
        }
        const int h = l.number(t(I::FWCount), 0, std::numeric_limits<int>::min());
        if (h < 1) {
            splitDefaults(item);
            return;
        }
        item.FWDatChk = true;
        item.FWCount = std::min(h, kMaxKo);
        // Every one of the kMaxKo splits is read, not only FWCount of them, but only the source
        // fields of the item's format; the other formats' fields keep what they held. Split i's
        // block is 10 bytes: its destination comes first and its source starts 2 bytes in, so
        // under format N, FWLength sits 6 bytes into the block.
        const char format = codes::BarFormat().letter(item.KBFmt);
        for (int i = 0; i < kMaxKo; ++i) {
            const Field at = t(I::Splits, i);
            const Field source = bnf::kSplit(bnf::Split::Source).within(at);
            item.FWDstKo[i] = l.number(bnf::kSplit(bnf::Split::FWDstKo).within(at), 0, 0, kMaxKo - 1);
            if (format == 'A') {
                item.FWAiCd[i] = l.text(bnf::kSplitByAi(bnf::SplitByAi::FWAiCd).within(source));
            } else if (format == 'N') {
                item.FWTop[i] = l.number(bnf::kSplitByPlace(bnf::SplitByPlace::FWTop).within(source), 1);
                item.FWLength[i] = l.number(bnf::kSplitByPlace(bnf::SplitByPlace::FWLength).within(source), 1);
            } else {
                item.FWDatNo[i] = l.number(bnf::kSplitByNo(bnf::SplitByNo::FWDatNo).within(source), 1);
            }
        }
    }

    // A master number above kMaxMst is taken as kMaxMst, so the use counted always falls on one of
    // masters 1 to kMaxMst. The key's place is read only when KMFKeySet is '1'; otherwise it is 1
    // and 1.
    void readMaster(const Line &l, TKoData &item) {
        using I = bnf::Item;
        using R = bnf::Reference;
        const auto &t = bnf::kItem;
        const int f = l.number(t(I::KMFNo), 0, std::numeric_limits<int>::min());
        if (f < 1) {
            masterDefaults(item);
            return;
        }
        item.KMstFlag = true;
        item.KMFNo = std::min(f, kMaxMst);
        ++set_.BaseSet.MstDat[item.KMFNo - 1].UseCount;
        item.KMFKeySet = l.is(t(I::KMFKeySet), '1');
        item.KMFKeyTop = item.KMFKeySet ? l.number(t(I::KMFKeyTop), 1) : 1;
        item.KMFKeyLen = item.KMFKeySet ? l.number(t(I::KMFKeyLen), 1) : 1;
        item.KMstChk = l.is(t(I::KMstChk), '1');
        item.DspQDNo = l.number(t(I::DspQDNo), 0, 0, 5);
        item.SaveQDNum = l.number(t(I::SaveQDNum), 0, 0, 5);
        for (int i = 0; i < int(item.QDNo.size()); ++i) {
            const Field at = t(I::References, i);
            // The reference pairs are read only when SaveQDNum is at least 1; otherwise every pair
            // is zero.
            item.QDNo[i] = item.SaveQDNum >= 1 ? l.number(bnf::kReference(R::QDNo).within(at), 0, 0, 5) : 0;
            item.SDNo[i] = item.SaveQDNum >= 1 ? l.number(bnf::kReference(R::SDNo).within(at), 0, 0, kMaxKo - 1) : 0;
        }
    }

    LineSource lines_;
    // Fields that no line sets, and the job slots past the job count, keep what newJobSet gave
    // them.
    TJobSet set_ = newJobSet();
    // Empty until readBase fills it; readJob dereferences it, and it runs only after readBase.
    std::optional<ProtocolList> protocols_;
};

} // namespace

// An empty file is refused as holding no data before any line is taken.
std::variant<TJobSet, JobFileError> BnfReader::read(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return JobFileError::noData();
    LineSource lines(bytes);
    const QByteArray first = lines.next();
    const int signature = bnf::kHeader(bnf::Header::Signature).column;
    // Only the first 7 of the signature's 11 bytes are compared. A mismatch in the first 6 means a
    // file for another terminal, while a mismatch in the seventh alone, the model byte, means a
    // damaged file.
    if (field(first, signature, 6) != QByteArrayView(bnf::kSignature.data(), 6))
        return JobFileError::notVaz1300();
    if (field(first, signature, 7) != QByteArrayView(bnf::kSignature.data(), 7))
        return JobFileError::damaged();
    // Both exception types end here, so the set JobSetReader was building is dropped on any
    // refusal.
    try {
        return JobSetReader(lines).read(first);
    } catch (const Damaged &) {
        return JobFileError::damaged();
    } catch (const Unreadable &u) {
        return JobFileError::unreadableText(u.where);
    }
}
