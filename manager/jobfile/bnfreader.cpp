#include "manager/jobfile/bnfreader.h"

#include "common/fixedfield.h"
#include "common/sjis.h"
#include "manager/jobfile/bnfwriter.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

namespace {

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

    char at(int column) const { return b_[column - 1]; }
    bool is(int column, char c) const { return at(column) == c; }

    int number(int column, int width, int def, int min = 0, int max = std::numeric_limits<int>::max()) const {
        return std::clamp(fixedfield::numberAt(b_, column, width, def), min, max);
    }

    QString text(int column, int width) const {
        auto t = fixedfield::textAt(b_, column, width);
        if (!t)
            throw Unreadable{where_()};
        return *t;
    }

    // A code character such as KDefType or KBCmpID; anything unprintable reads as '0'.
    char code(int column) const {
        const char c = at(column);
        return c > ' ' && c < 0x7F ? c : '0';
    }

    QByteArray bytes(int column, int width) const { return field(b_, column, width).toByteArray(); }

private:
    QByteArrayView b_;
    std::function<QString()> where_;
};

bool isHexAddress(const QString &s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit() || (c.toUpper() >= u'A' && c.toUpper() <= u'F'); });
}

// The symbology letters of a field; anything else there, even bytes that are no CP932, is dropped.
QString barLetters(QByteArrayView field) {
    QString out;
    for (QChar c : sjis::decodeLenient(fixedfield::trimmed(field)))
        if (c.unicode() < 0x80 && std::strchr(codes::kBarLetters, c.toLatin1()))
            out += c;
    return out;
}

// Bytes in each of an item's limit fields (KDMax, KDMin).
constexpr int kLimitWidth = 12;

bool hasSign(const QString &v) {
    return v.startsWith(u'+') || v.startsWith(u'-');
}

// Leading zeros off, and no more bytes than the field's room: a limit must be writable again as it
// was read. Only a "0" put before a point, or bytes that are no digits, can overflow it; the
// rightmost characters stay, as the rightmost digits do.
QString withoutLeadingZeros(const QString &v, int room) {
    QString out = fixedfield::removeLeadingZeros(v);
    while (sjis::byteLength(out) > room)
        out.remove(0, 1);
    return out;
}

// Limits as the item's type wants them.
QString normalisedLimit(const QString &raw, int type, int len) {
    if (type == KdUnsigned || type == KdAmount) {
        const QString v = hasSign(raw) ? raw.mid(1) : raw;
        QString out = withoutLeadingZeros(len < 1 ? v : v.right(len), kLimitWidth);
        // A second sign under the zeros would be written in front and taken off on the next read.
        while (hasSign(out))
            out = withoutLeadingZeros(out.mid(1), kLimitWidth);
        return out;
    }
    if (type == KdSigned) {
        if (len < 1)
            return withoutLeadingZeros(raw, kLimitWidth);
        const QString sign = hasSign(raw) ? raw.left(1) : QStringLiteral("+");
        const QString v = hasSign(raw) ? raw.mid(1) : raw;
        return sign + withoutLeadingZeros(v.right(std::max(len - 1, 0)), kLimitWidth - 1);
    }
    return withoutLeadingZeros(raw, kLimitWidth);
}

void barcodeDefaults(TKoData &item) {
    item.KBar.clear();
    item.KBarUser.clear();
    item.KBMax = 20;
    item.KBMin = 1;
    item.KBGTIN = item.KBItfDelCD = item.KBStfDelCD = item.KBNW7DelCD = item.KBC39DelCD = false;
    item.KBFmt = 0;
}

void checkDefaults(TKoData &item) {
    item.KBDatChk = false;
    item.KBChkDNo = 1;
    item.KBChkAi.clear();
    item.KBChkTop = item.KBChkLen = 1;
    item.KBCmpID = '0';
    item.KBChkStr.clear();
    item.KBChkNgMd = 0;
}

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

class JobSetReader {
public:
    // Reads from the line after the header on.
    explicit JobSetReader(const LineSource &lines) : lines_(lines) {}

    TJobSet read(const QByteArray &first) {
        const Line h(first, [] { return lineWhere(1, QStringLiteral("基本設定")); });
        const int jobCount = h.number(1, 2, 1, std::numeric_limits<int>::min());
        const int mstCount = h.number(240, 2, 0, std::numeric_limits<int>::min());
        if (jobCount < 1 || jobCount > kMaxGy || mstCount < 0 || mstCount > kMaxMst)
            throw Damaged{};
        readBase(h);
        set_.BaseSet.MstCount = mstCount;
        for (int n = 0; n < (mstCount + 9) / 10; ++n) {
            const QByteArray bytes = lines_.required();
            const auto where = [line = lines_.number()] { return lineWhere(line, QStringLiteral("マスター定義")); };
            readMasterLine(Line(bytes, where), n);
        }
        for (int i = 0; i < jobCount; ++i)
            readJob(i);
        set_.GyCount = jobCount;
        set_.TmpGyNo = 0;
        set_.ChangeFlag = false;
        return std::move(set_);
    }

private:
    void readBase(const Line &h) {
        TBaseSetDat &b = set_.BaseSet;
        b.APOffTime = h.number(63, 3, 30);
        b.Bar2Read = h.number(66, 3, 30);
        b.BarSMode = codes::BarSMode().index(h.at(69));
        b.DspErrTime = h.number(71, 2, 20);
        set_.ComPrg1 = h.text(73, 12);
        set_.ComPrg2 = h.text(85, 12);
        protocols_ = set_.protocols();
        b.DataFtp = protocols_->index(h.at(97));
        // Read whatever the protocol: the block is always written.
        TBluetoothDat &bt = b.BtDat;
        bt.DevName = h.text(244, 16);
        bt.Mode = h.is(260, '1') ? 1 : 0;
        bt.TimeOut = h.number(261, 3, 5, 1, 255);
        const QString adr = h.text(264, 12);
        bt.Adr = isHexAddress(adr) ? adr : QString();
        bt.Security = h.is(276, '2') ? 2 : h.is(276, '3') ? 3 : 1;
        bt.PassKey = h.text(277, 16);
        b.SendDel = h.number(100, 1, 0, 0, 2);
        b.SubMenu = !h.is(101, '0');
        b.ShoriMenu = !h.is(102, '0');
        b.EditMode = !h.is(103, '0');
        for (int i = 0; i < kBzEvents; ++i) {
            b.WavFile[i] = h.text(305 + 12 * i, 12);
            TBzSetDat &bz = b.BzDat[i];
            bz.BzHz = h.number(120 + 10 * i, 4, 1);
            bz.BzCount = h.number(124 + 10 * i, 2, 1);
            bz.BzOnTime = h.number(126 + 10 * i, 2, 1);
            bz.BzOffTime = h.number(128 + 10 * i, 2, 1);
        }
    }

    void readMasterLine(const Line &l, int n) {
        for (int k = 0; k < 10; ++k) {
            TMstDat &m = set_.BaseSet.MstDat[10 * n + k];
            const int c = 40 * k + 1;
            m.MFName = l.text(c, 12);
            m.QDNum = l.number(c + 12, 2, 1);
            m.KeySize = l.number(c + 14, 2, 1);
            for (int j = 0; j < 5; ++j)
                m.QDSize[j] = l.number(c + 16 + 2 * j, 2, 1);
            m.UseCount = 0;
        }
    }

    void readJob(int i) {
        TGyData &job = set_.GyData[i];
        const QByteArray bytes = lines_.required();
        // The slot holds the template's name until the line's own has been read.
        job.GyName.clear();
        const Line l(bytes, [i, &job, line = lines_.number()] { return lineWhere(line, jobPlace(i, job)); });
        job.GyName = l.text(1, 15);
        job.GyMode = codes::GyMode().index(l.at(19));
        switch (job.GyMode) {
        case GyCollect:
        case GyItemQty:
        case GyBarInfo:
            readCollect(i, job, l);
            break;
        case GySend:
        case GyReceive:
        case GyRemote:
            job.RName = l.text(20, 12);
            job.RcvProto = protocols_->index(l.at(32));
            break;
        case GyAddIn:
            job.PName = l.text(20, 12);
            job.AddInCount = l.number(32, 1, 0, 0, kAddInLines - 1);
            job.AddInData[0] = job.AddInCount == 0 ? "0" + QByteArray(467, ' ') : l.bytes(33, 468);
            for (int k = 1; k <= job.AddInCount; ++k)
                job.AddInData[k] = lines_.required();
            break;
        default:
            break;
        }
    }

    void readCollect(int i, TGyData &job, const Line &l) {
        job.FName = l.text(44, 12);
        job.AddIDChk = l.is(60, '1');
        job.TStamp = codes::TimeStamp().index(l.at(61));
        job.TSLoc = l.is(69, 'T') ? 0 : 1;
        job.GrCount = l.number(62, 2, 0, std::numeric_limits<int>::min());
        if (job.GrCount < 0 || job.GrCount > kMaxKo)
            job.GrCount = 0;
        job.DaCount = l.number(64, 2, 1, std::numeric_limits<int>::min());
        if (job.DaCount < 1 || job.DaCount > kMaxKo)
            job.DaCount = 1;
        job.DaAddNum = l.is(66, '1');
        job.DspTotal = l.is(67, '1');
        job.TmpGrFlg = false;
        job.TmpGrNo = job.TmpDaNo = 0;
        job.GrPgKoYn.fill(0);
        job.DaPgKoYn.fill(0);
        for (int k = 0; k < job.GrCount; ++k)
            readItem(i, job, true, k);
        for (int k = 0; k < job.DaCount; ++k)
            readItem(i, job, false, k);
    }

    // An item line missing at the end of the file gives a new item, as the terminal does.
    void readItem(int jobIndex, TGyData &job, bool group, int k) {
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

    void GetKoDat1300(const Line &l, TKoData &item, int count, int index) {
        item.KName = l.text(2, 20);
        item.KNfColor = codes::Colour().index(l.at(28));
        item.KNbColor = codes::Colour().index(l.at(29));
        item.KDSaveFlg = !l.is(30, '0');
        item.KDInpMode = codes::InputMethod().index(l.at(31));
        item.KDSize = l.is(34, '1') ? 1 : 0;
        item.KDfColor = codes::Colour().index(l.at(35));
        item.KDbColor = codes::Colour().index(l.at(36));
        item.KDType = codes::DataType().index(l.at(37));
        if (item.KDType > KdDigits && (item.KDInpMode == 2 || item.KDInpMode == 3))
            item.KDInpMode = 1;
        item.KDLen = l.number(38, 4, 1);
        item.KDMax = normalisedLimit(l.text(42, kLimitWidth), item.KDType, item.KDLen);
        item.KDMin = normalisedLimit(l.text(54, kLimitWidth), item.KDType, item.KDLen);
        if (item.KDLen < 1 && item.KDType >= KdUnsigned && item.KDType <= KdAmount)
            item.KDLen = int(item.KDMax.size());
        const char defType = l.at(66);
        item.KDefType = defType >= '0' && defType <= '3' ? defType : '0';
        item.KDefDat = l.text(67, 64);
        item.KDouble = codes::Double().index(l.at(131));
        item.KDNext = nextOf(l.at(132), count, index);
        item.KDNextTm = l.number(406, 2, 0, 0, 99);
        readBarcode(l, item);
        readMaster(l, item);
    }

    static int nextOf(char c, int count, int index) {
        int next;
        if (c == '0')
            next = index < count - 1 ? count - index - 1 : 0;
        else
            next = (c >= '1' && c <= '9' ? c - '0' : 0) - index - 1;
        return next < 0 || next >= count ? 0 : next;
    }

    static void readBarcode(const Line &l, TKoData &item) {
        const QString letters = barLetters(l.bytes(133, 20));
        if (letters.isEmpty() || (item.KDInpMode != 2 && item.KDInpMode != 3)) {
            barcodeDefaults(item);
            checkDefaults(item);
            splitDefaults(item);
            return;
        }
        item.KBar = letters;
        item.KBarUser = l.text(153, 32);
        item.KBMax = l.number(185, 4, 1);
        item.KBMin = l.number(189, 4, 0);
        item.KBGTIN = l.is(193, '1');
        item.KBItfDelCD = l.is(194, '1');
        item.KBStfDelCD = l.is(195, '1');
        item.KBNW7DelCD = l.is(196, '1');
        item.KBC39DelCD = l.is(197, '1');
        item.KBFmt = codes::BarFormat().index(l.at(198));
        const int g = l.number(199, 1, 0, std::numeric_limits<int>::min());
        if (g < 1) {
            checkDefaults(item);
        } else {
            item.KBDatChk = true;
            item.KBChkNgMd = std::min(g - 1, 5);
            item.KBChkDNo = l.number(200, 2, 1);
            item.KBChkAi = l.text(408, 4);
            item.KBChkTop = l.number(202, 4, 1);
            item.KBChkLen = l.number(206, 4, 1);
            item.KBCmpID = l.code(412);
            item.KBChkStr = item.KBCmpID == '0' ? l.text(210, 60) : item.KBCmpID == '1' ? l.text(210, 10) : QString();
        }
        const int h = l.number(270, 2, 0, std::numeric_limits<int>::min());
        if (h < 1) {
            splitDefaults(item);
            return;
        }
        item.FWDatChk = true;
        item.FWCount = std::min(h, kMaxKo);
        const char format = codes::BarFormat().letter(item.KBFmt);
        for (int i = 0; i < kMaxKo; ++i) {
            const int c = 272 + 10 * i;
            item.FWDstKo[i] = l.number(c, 2, 0, 0, kMaxKo - 1);
            if (format == 'A') {
                item.FWAiCd[i] = l.text(c + 2, 4);
            } else if (format == 'N') {
                item.FWTop[i] = l.number(c + 2, 4, 1);
                item.FWLength[i] = l.number(c + 6, 4, 1);
            } else {
                item.FWDatNo[i] = l.number(c + 2, 2, 1);
            }
        }
    }

    void readMaster(const Line &l, TKoData &item) {
        const int f = l.number(372, 2, 0, std::numeric_limits<int>::min());
        if (f < 1) {
            masterDefaults(item);
            return;
        }
        item.KMstFlag = true;
        item.KMFNo = std::min(f, kMaxMst);
        ++set_.BaseSet.MstDat[item.KMFNo - 1].UseCount;
        item.KMFKeySet = l.is(374, '1');
        item.KMFKeyTop = item.KMFKeySet ? l.number(375, 4, 1) : 1;
        item.KMFKeyLen = item.KMFKeySet ? l.number(379, 2, 1) : 1;
        item.KMstChk = l.is(381, '1');
        item.DspQDNo = l.number(382, 2, 0, 0, 5);
        item.SaveQDNum = l.number(384, 2, 0, 0, 5);
        for (int i = 0; i < 5; ++i) {
            item.QDNo[i] = item.SaveQDNum >= 1 ? l.number(386 + 4 * i, 2, 0, 0, 5) : 0;
            item.SDNo[i] = item.SaveQDNum >= 1 ? l.number(388 + 4 * i, 2, 0, 0, kMaxKo - 1) : 0;
        }
    }

    LineSource lines_;
    TJobSet set_ = newJobSet();
    std::optional<ProtocolList> protocols_;
};

} // namespace

std::variant<TJobSet, JobFileError> BnfReader::read(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return JobFileError::noData();
    LineSource lines(bytes);
    const QByteArray first = lines.next();
    if (field(first, 490, 6) != "VAZ130")
        return JobFileError::notVaz1300();
    if (field(first, 490, 7) != "VAZ1300")
        return JobFileError::damaged();
    try {
        return JobSetReader(lines).read(first);
    } catch (const Damaged &) {
        return JobFileError::damaged();
    } catch (const Unreadable &u) {
        return JobFileError::unreadableText(u.where);
    }
}
