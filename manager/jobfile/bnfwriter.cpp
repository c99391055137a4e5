#include "manager/jobfile/bnfwriter.h"

#include "common/fixedfield.h"
#include "common/sjis.h"

#include <algorithm>
#include <functional>

namespace {

// A field that cannot be written; caught in BnfWriter::write.
struct WriteProblem {
    QString message;
};

class LineBuilder {
public:
    // where names the line's place for a message; it is called only when a field cannot be written.
    explicit LineBuilder(std::function<QString()> where) : where_(std::move(where)) { bytes_.reserve(bnf::kLineWidth); }

    void setWhere(std::function<QString()> where) { where_ = std::move(where); }

    LineBuilder &raw(QByteArrayView b) {
        bytes_.append(b);
        return *this;
    }
    LineBuilder &ch(char c) {
        bytes_.append(c);
        return *this;
    }
    LineBuilder &spaces(int n) {
        bytes_.append(n, ' ');
        return *this;
    }
    LineBuilder &zeros(int n) {
        bytes_.append(n, '0');
        return *this;
    }
    LineBuilder &flag(bool v) { return ch(fixedfield::flag(v)); }

    LineBuilder &text(const QString &value, int width, const char *field) {
        return raw(fixedfield::text(encode(value, field), width));
    }

    LineBuilder &number(qint64 value, int width, const char *field) {
        if (!fixedfield::appendNumber(bytes_, value, width))
            fail(QStringLiteral("%1 の値 %2 は %3 桁に収まりません。").arg(QLatin1String(field)).arg(value).arg(width));
        return *this;
    }

    LineBuilder &signedText(const QString &value, int width, const char *field) {
        const auto b = fixedfield::signedText(encode(value, field), width);
        if (!b)
            fail(QStringLiteral("%1 の値 %2 は %3 桁に収まりません。").arg(QLatin1String(field), value).arg(width));
        return raw(*b);
    }

    [[noreturn]] void fail(const QString &what) const {
        throw WriteProblem{where_() + QStringLiteral(": ") + what};
    }

    // The line cut or padded to its width, with the line end.
    QByteArray finish() const {
        const QByteArrayView kept = QByteArrayView(bytes_).first(std::min<qsizetype>(bytes_.size(), bnf::kLineWidth));
        if (kept.contains('\r') || kept.contains('\n'))
            fail(QStringLiteral("改行文字は書き込めません。"));
        QByteArray line;
        line.reserve(bnf::kLineWidth + 2);
        line.append(kept).append(bnf::kLineWidth - kept.size(), ' ').append("\r\n");
        return line;
    }

private:
    QByteArray encode(const QString &value, const char *field) const {
        const auto b = sjis::encode(value);
        if (!b) {
            const qsizetype at = sjis::firstUnmappable(value);
            fail(QStringLiteral("%1 に使用できない文字「%2」があります。")
                     .arg(QLatin1String(field), value.mid(at, value.at(at).isHighSurrogate() ? 2 : 1)));
        }
        return *b;
    }

    std::function<QString()> where_;
    QByteArray bytes_;
};

QString jobWhere(int index, const TGyData &job) {
    return QStringLiteral("業務%1「%2」").arg(index + 1).arg(job.GyName);
}

QString itemWhere(int index, const TGyData &job, bool group, int k) {
    return jobWhere(index, job) + (group ? QStringLiteral(" グループ項目%1「%2」") : QStringLiteral(" データ項目%1「%2」"))
                                      .arg(k + 1)
                                      .arg((group ? job.GrKoDa : job.DaKoDa)[k].KName);
}

void checkRange(const QString &where, const char *field, int value, int min, int max) {
    if (value < min || value > max)
        throw WriteProblem{where + QStringLiteral(": %1 の値 %2 が範囲外です。").arg(QLatin1String(field)).arg(value)};
}

bool usesItems(int mode) {
    return mode == GyCollect || mode == GyItemQty || mode == GyBarInfo;
}

// Input method as the terminal sees it: only string types read barcodes.
int effectiveInput(const TKoData &item) {
    if (item.KDType > KdDigits && (item.KDInpMode == 2 || item.KDInpMode == 3))
        return 1;
    return item.KDInpMode;
}

bool readsBarcode(const TKoData &item) {
    const int m = effectiveInput(item);
    return m == 2 || m == 3;
}

char cmpModeOfType(int type) {
    switch (type) {
    case KdUnsigned:
    case KdSigned:
    case KdAmount: return '1';
    case KdDateLong: return '2';
    case KdDateShort: return '3';
    case KdDateMonth: return '4';
    case KdTime: return '5';
    default: return '0';
    }
}

// What the checked barcode data is compared with, in the terminal's terms.
char KBCmpModeOf(const TGyData &job, bool group, int index, char id) {
    if (id == '0' || id == '1')
        return id;
    if (id == '2' || id == '3')
        return '3';
    if (id >= 'A' && id <= 'J') {
        const int j = id - 'A';
        const bool before = group ? j < index : true;
        if (j < job.GrCount && before)
            return cmpModeOfType(job.GrKoDa[j].KDType);
        return '0';
    }
    if (id >= 'a' && id <= 'j' && !group) {
        const int j = id - 'a';
        if (j < job.DaCount && j < index)
            return cmpModeOfType(job.DaKoDa[j].KDType);
    }
    return '0';
}

class JobSetWriter {
public:
    JobSetWriter(TJobSet &set, const QDateTime &now, const std::optional<AddInList> &addIns)
        : set_(set), now_(now), addIns_(addIns) {}

    QByteArray write() {
        TBaseSetDat &b = set_.BaseSet;
        checkRange(QStringLiteral("業務設定"), "GyCount", set_.GyCount, 1, kMaxGy);
        checkRange(QStringLiteral("基本設定"), "MstCount", b.MstCount, 0, kMaxMst);
        for (int i = 0; i < set_.GyCount; ++i)
            checkJob(i);
        const int masterLines = (b.MstCount + 9) / 10;
        const QList<int> dir = directory(masterLines);
        out_.reserve((dir[set_.GyCount] - 1) * (bnf::kLineWidth + 2));
        out_ += header(dir);
        for (int n = 0; n < masterLines; ++n)
            out_ += masterLine(n);
        for (int i = 0; i < set_.GyCount; ++i)
            writeJob(i);
        return out_;
    }

private:
    void checkJob(int i) {
        const TGyData &job = set_.GyData[i];
        const QString where = jobWhere(i, job);
        checkRange(where, "GyMode", job.GyMode, GyCollect, GyAddIn);
        if (job.GyMode == GyCollect || job.GyMode == GyItemQty)
            checkRange(where, "GrCount", job.GrCount, 0, kMaxKo);
        if (usesItems(job.GyMode))
            checkRange(where, "DaCount", job.DaCount, 1, kMaxKo);
        if (job.GyMode == GyAddIn)
            checkRange(where, "AddInCount", job.AddInCount, 0, kAddInLines - 1);
    }

    // Line number of each job slot's job line, and after them the number of the line that would
    // follow the last slot. Adjusts the counts as the file has them.
    QList<int> directory(int masterLines) {
        QList<int> lines;
        int line = 2 + masterLines;
        for (TGyData &job : set_.GyData) {
            lines.append(line);
            switch (job.GyMode) {
            case GyCollect:
            case GyItemQty:
                line += std::clamp(job.GrCount, 0, kMaxKo) + std::clamp(job.DaCount, 0, kMaxKo) + 1;
                break;
            case GyBarInfo:
                job.GrCount = 0;
                line += std::clamp(job.DaCount, 0, kMaxKo) + 1;
                break;
            case GyAddIn:
                if (addIns_ && !addIns_->settingsProgram(job.PName))
                    job.AddInCount = 0;
                line += std::clamp(job.AddInCount, 0, kAddInLines - 1) + 1;
                break;
            default:
                line += 1;
                break;
            }
        }
        lines.append(line);
        return lines;
    }

    QByteArray header(const QList<int> &dir) {
        TBaseSetDat &b = set_.BaseSet;
        LineBuilder l([] { return QStringLiteral("基本設定"); });
        l.number(set_.GyCount, 2, "GyCount");
        for (int slot = 0; slot < kMaxGy; ++slot)
            l.number(dir[slot], 3, "job directory");
        l.number(b.APOffTime, 3, "APOffTime").number(b.Bar2Read, 3, "Bar2Read");
        l.ch(codes::BarSMode().letter(b.BarSMode)).ch('0');
        l.number(b.DspErrTime, 2, "DspErrTime");
        l.text(set_.ComPrg1, 12, "ComPrg1").text(set_.ComPrg2, 12, "ComPrg2");
        l.ch(set_.protocols().letter(b.DataFtp)).raw("00");
        l.number(b.SendDel, 1, "SendDel").flag(b.SubMenu).flag(b.ShoriMenu).flag(b.EditMode);
        l.spaces(16);
        for (TBzSetDat &bz : b.BzDat) {
            // The terminal cannot sound 3-61 Hz; on and off times of 0 are not played.
            if (bz.BzHz >= 3 && bz.BzHz <= 61)
                bz.BzHz = 62;
            bz.BzOnTime = std::max(bz.BzOnTime, 1);
            bz.BzOffTime = std::max(bz.BzOffTime, 1);
            l.number(bz.BzHz, 4, "BzHz").number(bz.BzCount, 2, "BzCount");
            l.number(bz.BzOnTime, 2, "BzOnTime").number(bz.BzOffTime, 2, "BzOffTime");
        }
        l.spaces(20);
        l.number(b.MstCount, 2, "MstCount").raw("02");
        const TBluetoothDat &bt = b.BtDat;
        l.text(bt.DevName, 16, "DevName").number(bt.Mode, 1, "Mode").number(bt.TimeOut, 3, "TimeOut");
        l.text(bt.Adr, 12, "Adr").number(bt.Security, 1, "Security").text(bt.PassKey, 16, "PassKey");
        l.spaces(12);
        for (const QString &wav : b.WavFile)
            l.text(wav, 12, "WavFile");
        l.raw(now_.toString(QStringLiteral("yyMMddHHmmss")).toLatin1());
        l.spaces(33).zeros(20).raw("VAZ13000000");
        return l.finish();
    }

    QByteArray masterLine(int n) {
        LineBuilder l([] { return QStringLiteral("マスター定義"); });
        for (int k = 0; k < 10; ++k) {
            const TMstDat &m = set_.BaseSet.MstDat[10 * n + k];
            l.setWhere([&m, no = 10 * n + k + 1] { return QStringLiteral("マスター%1「%2」").arg(no).arg(m.MFName); });
            l.text(m.MFName, 12, "MFName").number(m.QDNum, 2, "QDNum").number(m.KeySize, 2, "KeySize");
            for (int size : m.QDSize)
                l.number(size, 2, "QDSize");
            l.spaces(14);
        }
        return l.finish();
    }

    void writeJob(int i) {
        TGyData &job = set_.GyData[i];
        GetTermFld(job);
        LineBuilder l([i, &job] { return jobWhere(i, job); });
        l.text(job.GyName, 18, "GyName").ch(codes::GyMode().letter(job.GyMode));
        switch (job.GyMode) {
        case GyCollect:
        case GyItemQty:
        case GyBarInfo:
            GetGrPage(job, 0);
            GetDaPage(job, 0);
            collectLine(l, job);
            out_ += l.finish();
            for (int k = 0; k < job.GrCount; ++k)
                out_ += itemLine(i, job, true, k);
            for (int k = 0; k < job.DaCount; ++k)
                out_ += itemLine(i, job, false, k);
            return;
        case GySend:
        case GyReceive:
        case GyRemote:
            l.text(job.RName, 12, "RName").ch(set_.protocols().letter(job.RcvProto));
            out_ += l.finish();
            return;
        case GyAddIn:
            l.text(job.PName, 12, "PName").number(job.AddInCount, 1, "AddInCount");
            if (job.AddInCount == 0)
                l.ch('0');
            else
                l.raw(paddedBytes(job.AddInData[0], 468));
            out_ += l.finish();
            for (int k = 1; k <= job.AddInCount; ++k)
                out_ += LineBuilder([i, k, &job] { return jobWhere(i, job) + QStringLiteral(" AddInData%1").arg(k); })
                            .raw(paddedBytes(job.AddInData[k], bnf::kLineWidth))
                            .finish();
            return;
        default:
            out_ += l.finish();
            return;
        }
    }

    static QByteArray paddedBytes(const QByteArray &bytes, int width) {
        QByteArray b = bytes.left(width);
        b.append(width - b.size(), ' ');
        return b;
    }

    void collectLine(LineBuilder &l, const TGyData &job) {
        l.spaces(12).zeros(11).ch('1');
        l.text(job.FName, 12, "FName");
        l.number(job.FName.count(u'*'), 2, "FName").number(job.FName.count(u'#'), 2, "FName");
        l.flag(job.AddIDChk).ch(codes::TimeStamp().letter(job.TStamp));
        l.number(job.GrCount, 2, "GrCount").number(job.DaCount, 2, "DaCount");
        const TKoData &last = job.DaKoDa[job.DaCount - 1];
        l.flag(job.DaAddNum && job.DaCount >= 2 && (last.KDType == KdUnsigned || last.KDType == KdSigned));
        l.flag(job.GyMode == GyItemQty && job.DspTotal);
        bool check = false;
        for (int k = 0; k < job.GrCount; ++k)
            check = check || comparesWithDate(job.GrKoDa[k]);
        for (int k = 0; k < job.DaCount; ++k)
            check = check || comparesWithDate(job.DaKoDa[k]);
        l.flag(check).ch(codes::TimeStampLoc().letter(job.TSLoc)).spaces(1);
        for (int v : job.GrPgKoYn)
            l.number(v, 1, "GrPgKoYn");
        for (int v : job.DaPgKoYn)
            l.number(v, 1, "DaPgKoYn");
        l.spaces(9);
        const TTermFileFld &f = job.TermFileFld;
        l.number(f.Count, 2, "TermFileFld.Count");
        for (int k = 0; k < 25; ++k)
            l.number(k < f.Count ? f.Width[k] : 0, 4, "KDLen");
        l.number(f.HtNoFldNo, 2, "HtNoFldNo").number(f.GKTopFldNo, 2, "GKTopFldNo").number(f.GKFldCnt, 2, "GKFldCnt");
        for (int v : f.GKFldNo)
            l.number(v, 2, "GKFldNo");
        l.number(f.DKTopFldNo, 2, "DKTopFldNo").number(f.DKFldCnt, 2, "DKFldCnt");
        for (int v : f.DKFldNo)
            l.number(v, 2, "DKFldNo");
        l.number(f.TSFldNo, 2, "TSFldNo");
    }

    static bool comparesWithDate(const TKoData &item) {
        return readsBarcode(item) && item.KBDatChk && item.KBCmpID == '2';
    }

    QByteArray itemLine(int jobIndex, TGyData &job, bool group, int k) {
        TKoData &item = (group ? job.GrKoDa : job.DaKoDa)[k];
        const int count = group ? job.GrCount : job.DaCount;
        item.KBCmpMode = KBCmpModeOf(job, group, k, item.KBCmpID);
        const bool mode6 = job.GyMode == GyBarInfo;
        LineBuilder l([jobIndex, &job, group, k] { return itemWhere(jobIndex, job, group, k); });
        l.ch('0').text(item.KName, 22, "KName").raw("0000");
        l.ch(codes::Colour().letter(item.KNfColor)).ch(codes::Colour().letter(item.KNbColor));
        l.flag(item.KDSaveFlg).ch(codes::InputMethod().letter(effectiveInput(item))).raw("00");
        l.number(item.KDSize, 1, "KDSize");
        l.ch(codes::Colour().letter(item.KDfColor)).ch(codes::Colour().letter(item.KDbColor));
        l.ch(codes::DataType().letter(item.KDType)).number(item.KDLen, 4, "KDLen");
        if (mode6) {
            barInfoLimits(l, item);
            l.spaces(67);
        } else {
            l.signedText(item.KDMax, 12, "KDMax").signedText(item.KDMin, 12, "KDMin");
            l.ch(item.KDefType).text(item.KDefDat, 64, "KDefDat").ch(codes::Double().letter(item.KDouble));
            const int next = k + item.KDNext + 1;
            l.ch(next >= 1 && next < count ? char('0' + next) : '0');
        }
        const bool sections = !mode6 || (!group && k == 0);
        if (sections && readsBarcode(item))
            barcodeSection(l, item);
        else
            l.spaces(239);
        if (sections && item.KMstFlag)
            masterSection(l, item);
        else
            l.zeros(34);
        l.number(item.KDNextTm, 2, "KDNextTm");
        if (item.KBDatChk)
            l.text(item.KBChkAi, 4, "KBChkAi").ch(item.KBCmpID).ch(item.KBCmpMode);
        else
            l.raw("01  00");
        return l.finish();
    }

    static void barInfoLimits(LineBuilder &l, const TKoData &item) {
        switch (item.KDType) {
        case KdString:
        case KdDigitsZero:
        case KdDigits:
            l.number(item.KDLen, 12, "KDLen").zeros(12);
            break;
        case KdUnsigned:
        case KdAmount:
            l.number(2147483647, 12, "KDMax").zeros(12);
            break;
        case KdSigned:
            l.signedText(QStringLiteral("+2147483647"), 12, "KDMax").signedText(QStringLiteral("-2147483647"), 12, "KDMin");
            break;
        default:
            l.number(item.KDLen, 12, "KDLen").number(item.KDLen, 12, "KDLen");
            break;
        }
    }

    static void barcodeSection(LineBuilder &l, const TKoData &item) {
        l.text(item.KBar, 20, "KBar").text(item.KBarUser, 32, "KBarUser");
        l.number(item.KBMax, 4, "KBMax").number(item.KBMin, 4, "KBMin");
        l.flag(item.KBGTIN).flag(item.KBItfDelCD).flag(item.KBStfDelCD).flag(item.KBNW7DelCD).flag(item.KBC39DelCD);
        l.ch(codes::BarFormat().letter(item.KBFmt));
        if (item.KBDatChk) {
            l.number(item.KBChkNgMd + 1, 1, "KBChkNgMd");
            l.number(item.KBChkDNo, 2, "KBChkDNo").number(item.KBChkTop, 4, "KBChkTop").number(item.KBChkLen, 4, "KBChkLen");
            const bool withValue = item.KBCmpID == '0' || item.KBCmpID == '1';
            l.text(withValue ? item.KBChkStr : QString(), 60, "KBChkStr");
        } else {
            l.raw("00100010001").spaces(60);
        }
        if (!item.FWDatChk) {
            l.zeros(102);
            return;
        }
        l.number(item.FWCount, 2, "FWCount");
        const char format = codes::BarFormat().letter(item.KBFmt);
        for (int i = 0; i < kMaxKo; ++i) {
            l.number(item.FWDstKo[i], 2, "FWDstKo");
            if (format == 'A')
                l.text(item.FWAiCd[i], 4, "FWAiCd").spaces(4);
            else if (format == 'N')
                l.number(item.FWTop[i], 4, "FWTop").number(item.FWLength[i], 4, "FWLength");
            else
                l.number(item.FWDatNo[i], 2, "FWDatNo").spaces(6);
        }
    }

    static void masterSection(LineBuilder &l, const TKoData &item) {
        l.number(item.KMFNo, 2, "KMFNo").flag(item.KMFKeySet);
        if (item.KMFKeySet)
            l.number(item.KMFKeyTop, 4, "KMFKeyTop").number(item.KMFKeyLen, 2, "KMFKeyLen");
        else
            l.raw("000101");
        l.flag(item.KMstChk).number(item.DspQDNo, 2, "DspQDNo").number(item.SaveQDNum, 2, "SaveQDNum");
        for (int i = 0; i < 5; ++i)
            l.number(item.QDNo[i], 2, "QDNo").number(item.SDNo[i], 2, "SDNo");
    }

    TJobSet &set_;
    const QDateTime now_;
    const std::optional<AddInList> &addIns_;
    QByteArray out_;
};

} // namespace

std::variant<QByteArray, JobFileError> BnfWriter::write(TJobSet &set, const QDateTime &now,
                                                        const std::optional<AddInList> &addIns) {
    try {
        return JobSetWriter(set, now, addIns).write();
    } catch (const WriteProblem &p) {
        return JobFileError{p.message, QStringLiteral("入力エラー"), JobFileError::Icon::Warning};
    }
}
