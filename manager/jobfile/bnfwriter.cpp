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

    // label: the field as the editor names it, for a message.
    LineBuilder &text(const QString &value, int width, QStringView label) {
        return raw(fixedfield::text(encode(value, label), width));
    }

    LineBuilder &number(qint64 value, int width, QStringView label) {
        if (!fixedfield::appendNumber(bytes_, value, width))
            fail(doesNotFit(label, QString::number(value), width));
        return *this;
    }

    LineBuilder &signedText(const QString &value, int width, QStringView label) {
        const auto b = fixedfield::signedText(encode(value, label), width);
        if (!b)
            fail(doesNotFit(label, value, width));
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
    static QString doesNotFit(QStringView label, const QString &value, int width) {
        return QStringLiteral("%1「%2」は %3 桁に収まりません。").arg(label, value).arg(width);
    }

    QByteArray encode(const QString &value, QStringView label) const {
        const auto b = sjis::encode(value);
        if (!b) {
            const qsizetype at = sjis::firstUnmappable(value);
            fail(QStringLiteral("%1に使用できない文字「%2」があります。")
                     .arg(label, value.mid(at, value.at(at).isHighSurrogate() ? 2 : 1)));
        }
        return *b;
    }

    std::function<QString()> where_;
    QByteArray bytes_;
};

constexpr QStringView kAddInLinesLabel = u"アドインプログラム設定の行数";
constexpr QStringView kQDSizeLabels[] = {u"参照データ１桁数", u"参照データ２桁数", u"参照データ３桁数",
                                         u"参照データ４桁数", u"参照データ５桁数"};

QString notificationWhere(int event) {
    return QStringLiteral("基本設定 通知設定「%1」").arg(codes::BzList().at(event));
}

void checkRange(const QString &where, QStringView label, int value, int min, int max) {
    if (value < min || value > max)
        throw WriteProblem{where + QStringLiteral(": %1「%2」が範囲外です。").arg(label).arg(value)};
}

// The item editor's labels of the width and the limits follow the item.
QStringView widthLabel(const TKoData &item) {
    return item.KDSaveFlg ? u"ﾃﾞｰﾀ保存桁数" : u"データ桁数";
}

QStringView maxLabel(const TKoData &item) {
    return item.KDType <= KdDigits ? u"最大桁数" : u"最大値";
}

QStringView minLabel(const TKoData &item) {
    return item.KDType <= KdDigits ? u"最小桁数" : u"最小値";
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
    JobSetWriter(const TJobSet &set, const QDateTime &now) : set_(set), now_(now) {}

    QByteArray write() {
        const TBaseSetDat &b = set_.BaseSet;
        checkRange(QStringLiteral("業務設定"), u"業務数", set_.GyCount, 1, kMaxGy);
        checkRange(QStringLiteral("基本設定"), u"マスターファイル数", b.MstCount, 0, kMaxMst);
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
    void checkJob(int i) const {
        const TGyData &job = set_.GyData[i];
        const QString where = jobPlace(i, job);
        checkRange(where, u"動作モード", job.GyMode, GyCollect, GyAddIn);
        if (usesItems(job.GyMode)) {
            checkRange(where, u"グループ項目数", job.GrCount, 0, kMaxKo);
            checkRange(where, u"データ項目数", job.DaCount, 1, kMaxKo);
        }
        if (job.GyMode == GyAddIn)
            checkRange(where, kAddInLinesLabel, job.AddInCount, 0, kAddInLines - 1);
    }

    // Line number of each job slot's job line, and after them the number of the line that would
    // follow the last slot.
    QList<int> directory(int masterLines) const {
        QList<int> lines;
        int line = 2 + masterLines;
        for (const TGyData &job : set_.GyData) {
            lines.append(line);
            if (usesItems(job.GyMode))
                line += std::clamp(job.GrCount, 0, kMaxKo) + std::clamp(job.DaCount, 0, kMaxKo) + 1;
            else if (job.GyMode == GyAddIn)
                line += std::clamp(job.AddInCount, 0, kAddInLines - 1) + 1;
            else
                line += 1;
        }
        lines.append(line);
        return lines;
    }

    QByteArray header(const QList<int> &dir) const {
        const TBaseSetDat &b = set_.BaseSet;
        const auto base = [] { return QStringLiteral("基本設定"); };
        LineBuilder l(base);
        l.number(set_.GyCount, 2, u"業務数");
        for (int slot = 0; slot < kMaxGy; ++slot)
            l.number(dir[slot], 3, u"業務の開始行");
        l.number(b.APOffTime, 3, u"ｵｰﾄﾊﾟﾜｰｵﾌ時間").number(b.Bar2Read, 3, u"２度読み防止時間");
        l.ch(codes::BarSMode().letter(b.BarSMode)).ch('0');
        l.number(b.DspErrTime, 2, u"ｴﾗｰﾒｯｾｰｼﾞ表示時間");
        l.text(set_.ComPrg1, 12, u"アドイン通信プログラムのプログラム１");
        l.text(set_.ComPrg2, 12, u"アドイン通信プログラムのプログラム２");
        l.ch(set_.protocols().letter(b.DataFtp)).raw("00");
        l.number(b.SendDel, 1, u"送信完了後のデータ消去").flag(b.SubMenu).flag(b.ShoriMenu).flag(b.EditMode);
        l.spaces(16);
        for (int event = 0; event < kBzEvents; ++event) {
            const TBzSetDat &bz = b.BzDat[event];
            l.setWhere([event] { return notificationWhere(event); });
            l.number(bz.BzHz, 4, u"周波数").number(bz.BzCount, 2, u"鳴動回数");
            l.number(bz.BzOnTime, 2, u"鳴動時間").number(bz.BzOffTime, 2, u"休止時間");
        }
        l.setWhere(base);
        l.spaces(20);
        l.number(b.MstCount, 2, u"マスターファイル数").raw("02");
        const TBluetoothDat &bt = b.BtDat;
        l.setWhere([] { return QStringLiteral("基本設定 Bluetooth設定"); });
        l.text(bt.DevName, 16, u"デバイス名").number(bt.Mode, 1, u"モード").number(bt.TimeOut, 3, u"接続時ﾀｲﾑｱｳﾄ");
        l.text(bt.Adr, 12, u"ﾃﾞｰﾀ転送先ｱﾄﾞﾚｽ").number(bt.Security, 1, u"セキュリティ").text(bt.PassKey, 16, u"パスキー");
        l.spaces(12);
        for (int event = 0; event < kBzEvents; ++event) {
            l.setWhere([event] { return notificationWhere(event); });
            l.text(b.WavFile[event], 12, u"WAVファイル");
        }
        l.raw(now_.toString(QStringLiteral("yyMMddHHmmss")).toLatin1());
        l.spaces(33).zeros(20).raw("VAZ13000000");
        return l.finish();
    }

    QByteArray masterLine(int n) const {
        LineBuilder l([] { return QStringLiteral("マスター定義"); });
        for (int k = 0; k < 10; ++k) {
            const TMstDat &m = set_.BaseSet.MstDat[10 * n + k];
            l.setWhere([&m, no = 10 * n + k + 1] { return QStringLiteral("マスター%1「%2」").arg(no).arg(m.MFName); });
            l.text(m.MFName, 12, u"マスターファイル名").number(m.QDNum, 2, u"参照データ数");
            l.number(m.KeySize, 2, u"検索キー桁数");
            for (std::size_t d = 0; d < m.QDSize.size(); ++d)
                l.number(m.QDSize[d], 2, kQDSizeLabels[d]);
            l.spaces(14);
        }
        return l.finish();
    }

    void writeJob(int i) {
        const TGyData &job = set_.GyData[i];
        LineBuilder l([i, &job] { return jobPlace(i, job); });
        l.text(job.GyName, 18, u"業務名").ch(codes::GyMode().letter(job.GyMode));
        switch (job.GyMode) {
        case GyCollect:
        case GyItemQty:
        case GyBarInfo:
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
            l.text(job.RName, 12, job.GyMode == GySend ? u"送信ﾌｧｲﾙ名" : u"受信ﾌｧｲﾙ名");
            l.ch(set_.protocols().letter(job.RcvProto));
            out_ += l.finish();
            return;
        case GyAddIn:
            l.text(job.PName, 12, u"プログラム名").number(job.AddInCount, 1, kAddInLinesLabel);
            if (job.AddInCount == 0)
                l.ch('0');
            else
                l.raw(paddedBytes(job.AddInData[0], 468));
            out_ += l.finish();
            for (int k = 1; k <= job.AddInCount; ++k) {
                LineBuilder line([i, k, &job] {
                    return jobPlace(i, job) + QStringLiteral(" アドインプログラム設定%1行目").arg(k);
                });
                out_ += line.raw(paddedBytes(job.AddInData[k], bnf::kLineWidth)).finish();
            }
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

    static void collectLine(LineBuilder &l, const TGyData &job) {
        l.spaces(12).zeros(11).ch('1');
        const QStringView fileName = u"保存ファイルのﾌｧｲﾙ名";
        l.text(job.FName, 12, fileName);
        l.number(job.FName.count(u'*'), 2, fileName).number(job.FName.count(u'#'), 2, fileName);
        l.flag(job.AddIDChk).ch(codes::TimeStamp().letter(job.TStamp));
        l.number(job.GrCount, 2, u"グループ項目数").number(job.DaCount, 2, u"データ項目数");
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
            l.number(v, 1, u"グループ項目の画面割付");
        for (int v : job.DaPgKoYn)
            l.number(v, 1, u"データ項目の画面割付");
        l.spaces(9);
        // The layout is derived from the items; the user sees it as the send-data layout.
        const TTermFileFld &f = job.TermFileFld;
        const QStringView fieldNo = u"送信ﾃﾞｰﾀﾚｲｱｳﾄのフィールド番号";
        l.number(f.Count, 2, u"送信ﾃﾞｰﾀﾚｲｱｳﾄのフィールド数");
        for (int k = 0; k < 25; ++k)
            l.number(k < f.Count ? f.Width[k] : 0, 4, u"送信ﾃﾞｰﾀﾚｲｱｳﾄの桁数");
        l.number(f.HtNoFldNo, 2, fieldNo).number(f.GKTopFldNo, 2, fieldNo).number(f.GKFldCnt, 2, fieldNo);
        for (int v : f.GKFldNo)
            l.number(v, 2, fieldNo);
        l.number(f.DKTopFldNo, 2, fieldNo).number(f.DKFldCnt, 2, fieldNo);
        for (int v : f.DKFldNo)
            l.number(v, 2, fieldNo);
        l.number(f.TSFldNo, 2, fieldNo);
    }

    static bool comparesWithDate(const TKoData &item) {
        return readsBarcode(item) && item.KBDatChk && item.KBCmpID == '2';
    }

    static QByteArray itemLine(int jobIndex, const TGyData &job, bool group, int k) {
        const TKoData &item = (group ? job.GrKoDa : job.DaKoDa)[k];
        const int count = group ? job.GrCount : job.DaCount;
        const bool mode6 = job.GyMode == GyBarInfo;
        LineBuilder l([jobIndex, &job, group, k] { return itemPlace(jobIndex, job, group, k); });
        l.ch('0').text(item.KName, 22, u"項目名").raw("0000");
        l.ch(codes::Colour().letter(item.KNfColor)).ch(codes::Colour().letter(item.KNbColor));
        l.flag(item.KDSaveFlg).ch(codes::InputMethod().letter(effectiveInput(item))).raw("00");
        l.number(item.KDSize, 1, u"表示");
        l.ch(codes::Colour().letter(item.KDfColor)).ch(codes::Colour().letter(item.KDbColor));
        l.ch(codes::DataType().letter(item.KDType)).number(item.KDLen, 4, widthLabel(item));
        if (mode6) {
            barInfoLimits(l, item);
            l.spaces(67);
        } else {
            l.signedText(item.KDMax, 12, maxLabel(item)).signedText(item.KDMin, 12, minLabel(item));
            l.ch(item.KDefType).text(item.KDefDat, 64, u"初期値").ch(codes::Double().letter(item.KDouble));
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
        l.number(item.KDNextTm, 2, u"タイマー");
        if (item.KBDatChk)
            l.text(item.KBChkAi, 4, u"バーコードデータチェックのＡＩコード").ch(item.KBCmpID).ch(item.KBCmpMode);
        else
            l.raw("01  00");
        return l.finish();
    }

    static void barInfoLimits(LineBuilder &l, const TKoData &item) {
        switch (item.KDType) {
        case KdString:
        case KdDigitsZero:
        case KdDigits:
            l.number(item.KDLen, 12, widthLabel(item)).zeros(12);
            break;
        case KdUnsigned:
        case KdAmount:
            l.number(2147483647, 12, maxLabel(item)).zeros(12);
            break;
        case KdSigned:
            l.signedText(QStringLiteral("+2147483647"), 12, maxLabel(item));
            l.signedText(QStringLiteral("-2147483647"), 12, minLabel(item));
            break;
        default:
            l.number(item.KDLen, 12, widthLabel(item)).number(item.KDLen, 12, widthLabel(item));
            break;
        }
    }

    static void barcodeSection(LineBuilder &l, const TKoData &item) {
        l.text(item.KBar, 20, u"読取バーコード").text(item.KBarUser, 32, u"ユーザー定義");
        l.number(item.KBMax, 4, u"読取最大桁数").number(item.KBMin, 4, u"読取最小桁数");
        l.flag(item.KBGTIN).flag(item.KBItfDelCD).flag(item.KBStfDelCD).flag(item.KBNW7DelCD).flag(item.KBC39DelCD);
        l.ch(codes::BarFormat().letter(item.KBFmt));
        if (item.KBDatChk) {
            l.number(item.KBChkNgMd + 1, 1, u"バーコードデータチェックのNG条件");
            l.number(item.KBChkDNo, 2, u"バーコードデータチェックのデータＮｏ");
            l.number(item.KBChkTop, 4, u"バーコードデータチェックのチェックデータ位置");
            l.number(item.KBChkLen, 4, u"バーコードデータチェックのチェックデータ桁数");
            const bool withValue = item.KBCmpID == '0' || item.KBCmpID == '1';
            l.text(withValue ? item.KBChkStr : QString(), 60, u"バーコードデータチェックの比較指定データ");
        } else {
            l.raw("00100010001").spaces(60);
        }
        if (!item.FWDatChk) {
            l.zeros(102);
            return;
        }
        l.number(item.FWCount, 2, u"振り分け数");
        const char format = codes::BarFormat().letter(item.KBFmt);
        for (int i = 0; i < kMaxKo; ++i) {
            l.number(item.FWDstKo[i], 2, u"振り分け先項目");
            if (format == 'A')
                l.text(item.FWAiCd[i], 4, u"振り分けＡＩコード").spaces(4);
            else if (format == 'N')
                l.number(item.FWTop[i], 4, u"振り分けデータ先頭").number(item.FWLength[i], 4, u"振り分けデータ桁数");
            else
                l.number(item.FWDatNo[i], 2, u"振り分けデータＮｏ").spaces(6);
        }
    }

    static void masterSection(LineBuilder &l, const TKoData &item) {
        l.number(item.KMFNo, 2, u"マスター参照のマスターファイル").flag(item.KMFKeySet);
        if (item.KMFKeySet)
            l.number(item.KMFKeyTop, 4, u"部分検索キーの桁目").number(item.KMFKeyLen, 2, u"部分検索キーの桁数");
        else
            l.raw("000101");
        l.flag(item.KMstChk).number(item.DspQDNo, 2, u"表示文字列参照データ");
        l.number(item.SaveQDNum, 2, u"データ参照項目数");
        for (int i = 0; i < 5; ++i)
            l.number(item.QDNo[i], 2, u"データ参照の参照データ").number(item.SDNo[i], 2, u"データ参照の保存項目");
    }

    const TJobSet &set_;
    const QDateTime now_;
    QByteArray out_;
};

} // namespace

void BnfWriter::prepare(TJobSet &set, const std::optional<AddInList> &addIns) {
    for (TBzSetDat &bz : set.BaseSet.BzDat) {
        // The terminal cannot sound 3-61 Hz; on and off times of 0 are not played.
        if (bz.BzHz >= 3 && bz.BzHz <= 61)
            bz.BzHz = 62;
        bz.BzOnTime = std::max(bz.BzOnTime, 1);
        bz.BzOffTime = std::max(bz.BzOffTime, 1);
    }
    // Every slot, used or not: the job directory counts them all.
    for (TGyData &job : set.GyData) {
        if (job.GyMode == GyBarInfo)
            job.GrCount = 0;
        if (job.GyMode == GyAddIn && addIns && !addIns->settingsProgram(job.PName))
            job.AddInCount = 0;
    }
    for (int i = 0; i < std::clamp(set.GyCount, 0, kMaxGy); ++i) {
        TGyData &job = set.GyData[i];
        GetTermFld(job);
        if (!usesItems(job.GyMode))
            continue;
        GetGrPage(job, 0);
        GetDaPage(job, 0);
        for (int k = 0; k < std::clamp(job.GrCount, 0, kMaxKo); ++k)
            job.GrKoDa[k].KBCmpMode = KBCmpModeOf(job, true, k, job.GrKoDa[k].KBCmpID);
        for (int k = 0; k < std::clamp(job.DaCount, 0, kMaxKo); ++k)
            job.DaKoDa[k].KBCmpMode = KBCmpModeOf(job, false, k, job.DaKoDa[k].KBCmpID);
    }
}

std::variant<QByteArray, JobFileError> BnfWriter::write(const TJobSet &set, const QDateTime &now) {
    try {
        return JobSetWriter(set, now).write();
    } catch (const WriteProblem &p) {
        return JobFileError{p.message, QStringLiteral("入力エラー"), JobFileError::Icon::Warning};
    }
}
