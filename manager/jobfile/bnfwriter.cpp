/*
 * Turns a job set into the bytes of a job settings file, one fixed-width line at a time.
 * BnfWriter::prepare adjusts the set in place and is meant to run before BnfWriter::write, which
 * only reads the set. JobSetWriter first checks the counts it will index with. It then computes a
 * directory of each job slot's starting line and appends the header line, the master definition
 * lines and each job's lines, in that order. Each line is built by a LineBuilder that puts values
 * at the columns the bnf layouts give. A value that cannot be written throws WriteProblem with a
 * place from the builder's callback, and write returns it as a JobFileError.
 */
#include "manager/jobfile/bnfwriter.h"

#include "common/fixedfield.h"
#include "common/sjis.h"
#include "manager/jobfile/bnflayout.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

using bnf::Field;
using bnf::Kind;

// A field that cannot be written; caught in BnfWriter::write.
struct WriteProblem {
    // The place from the builder's callback, then ": " and the reason; it becomes the text of the
    // JobFileError.
    QString message;
};

// One line, each field put at the place its layout gives; spaces where nothing is put.
class LineBuilder {
public:
    // where names the line's place for a message; it is called only when a field cannot be written.
    explicit LineBuilder(std::function<QString()> where)
        : where_(std::move(where)), bytes_(bnf::kLineWidth, ' ') {}

    // Later failures on this line are reported with the new place, so one line can name several
    // editor sections, such as each notification event or the Bluetooth settings.
    void setWhere(std::function<QString()> where) { where_ = std::move(where); }

    // Puts the fields that hold the same bytes in every file.
    template <class Layout>
    LineBuilder &stamp(const Layout &layout) {
        // Only Fixed rows with non-empty bytes are written; every other column keeps its space
        // until a typed setter fills it.
        for (const auto &row : layout.rows())
            if (row.kind == Kind::Fixed && !row.fixed.empty())
                put(layout(row.id), QByteArrayView(row.fixed.data(), qsizetype(row.fixed.size())));
        return *this;
    }

    // The layout's kind is checked before writing; a mismatch throws std::logic_error, which write
    // does not catch because it marks a coding error rather than bad user input.
    LineBuilder &letter(const Field &f, char c) {
        expect(f, Kind::Letter);
        return put(f, QByteArrayView(&c, 1));
    }
    LineBuilder &flag(const Field &f, bool v) {
        expect(f, Kind::Flag);
        // fixedfield::flag gives the single character the file uses for the boolean.
        const char c = fixedfield::flag(v);
        return put(f, QByteArrayView(&c, 1));
    }

    // label: the field as the editor names it, for a message.
    LineBuilder &text(const Field &f, const QString &value, QStringView label) {
        expect(f, Kind::Text);
        // The value is first converted to CP932, failing with a WriteProblem on a character that
        // has no CP932 form, and then fixedfield::text shapes it to the field's width.
        return put(f, fixedfield::text(encode(value, label), f.width));
    }

    // A limit field takes a number as well.
    LineBuilder &number(const Field &f, qint64 value, QStringView label) {
        // Limit fields have the Signed kind but may also take a plain number; barInfoLimits relies
        // on this to write 2147483647 into KDMax.
        if (f.kind != Kind::Signed)
            expect(f, Kind::Number);
        // scratch_ is reused by every number call and must be emptied first, because appendNumber
        // appends to it.
        scratch_.resize(0);
        // A false result means the value needs more than the field's width; the message quotes the
        // label, the value and the width.
        if (!fixedfield::appendNumber(scratch_, value, f.width))
            fail(doesNotFit(label, QString::number(value), f.width));
        return put(f, scratch_);
    }

    LineBuilder &signedText(const Field &f, const QString &value, QStringView label) {
        expect(f, Kind::Signed);
        // An empty result means the signed text does not fit the width; the message quotes the
        // text as the user typed it.
        const auto b = fixedfield::signedText(encode(value, label), f.width);
        if (!b)
            fail(doesNotFit(label, value, f.width));
        return put(f, *b);
    }

    // The bytes cut or padded with spaces to the field.
    LineBuilder &bytes(const Field &f, QByteArrayView b) {
        expect(f, Kind::Bytes);
        // Only the kept bytes are replaced, so a shorter value leaves the rest of the field as the
        // line already held it, which is spaces on a fresh line; longer input is cut at the width.
        const QByteArrayView kept = b.first(std::min<qsizetype>(b.size(), f.width));
        bytes_.replace(f.column - 1, kept.size(), kept);
        return *this;
    }

    LineBuilder &zeros(const Field &f) {
        // No kind check here: zeros also fills spans that cover several fields, such as the master
        // or split sections.
        std::fill_n(bytes_.begin() + f.column - 1, f.width, '0');
        return *this;
    }

    // where_ is called only at this point, so lambdas that capture references need those objects
    // alive only while the line is being built.
    [[noreturn]] void fail(const QString &what) const {
        throw WriteProblem{where_() + QStringLiteral(": ") + what};
    }

    // The line with its line end.
    QByteArray finish() const {
        // A CR or LF inside any field would split the line when the file is read, so the whole
        // line is refused.
        if (bytes_.contains('\r') || bytes_.contains('\n'))
            fail(QStringLiteral("改行文字は書き込めません。"));
        QByteArray line;
        // Room for the fixed width plus the two bytes of CR LF.
        line.reserve(bnf::kLineWidth + 2);
        line.append(bytes_).append("\r\n");
        return line;
    }

private:
    static void expect(const Field &f, Kind kind) {
        if (f.kind != kind)
            throw std::logic_error("a field of the job settings file written as another kind than its layout's");
    }

    // value has the field's width.
    LineBuilder &put(const Field &f, QByteArrayView value) {
        // value must be exactly f.width bytes long, because replace swaps f.width bytes for value
        // and any other length would shift every later column.
        bytes_.replace(f.column - 1, f.width, value);
        return *this;
    }

    static QString doesNotFit(QStringView label, const QString &value, int width) {
        return QStringLiteral("%1「%2」は %3 桁に収まりません。").arg(label, value).arg(width);
    }

    QByteArray encode(const QString &value, QStringView label) const {
        const auto b = sjis::encode(value);
        if (!b) {
            // firstUnmappable gives the index of the offending character; a surrogate pair spans
            // two QChars, so both are quoted to show the whole character.
            const qsizetype at = sjis::firstUnmappable(value);
            fail(QStringLiteral("%1に使用できない文字「%2」があります。")
                     .arg(label, value.mid(at, value.at(at).isHighSurrogate() ? 2 : 1)));
        }
        return *b;
    }

    std::function<QString()> where_;
    QByteArray bytes_;
    QByteArray scratch_;
};

// Shared by the range check in checkJob and the number written in writeJob, so both messages name
// the field the same way.
constexpr QStringView kAddInLinesLabel = u"アドインプログラム設定の行数";
// One label for each reference-data width slot; masterLine indexes it by the slot number d.
constexpr QStringView kQDSizeLabels[] = {u"参照データ１桁数", u"参照データ２桁数", u"参照データ３桁数",
                                         u"参照データ４桁数", u"参照データ５桁数"};

// The event index selects its name from codes::BzList, so a buzzer field's error says which
// notification it belongs to.
QString notificationWhere(int event) {
    return QStringLiteral("基本設定 通知設定「%1」").arg(codes::BzList().at(event));
}

// Both bounds are inclusive. It throws WriteProblem directly because the counts are checked before
// any LineBuilder exists.
void checkRange(const QString &where, QStringView label, int value, int min, int max) {
    if (value < min || value > max)
        throw WriteProblem{where + QStringLiteral(": %1「%2」が範囲外です。").arg(label).arg(value)};
}

// The item editor's labels of the width and the limits follow the item.
QStringView widthLabel(const TKoData &item) {
    return item.KDSaveFlg ? u"ﾃﾞｰﾀ保存桁数" : u"データ桁数";
}

QStringView maxLabel(const TKoData &item) {
    // Types up to KdDigits are limited by a digit count and later types by a value, so the label
    // follows the enum order.
    return item.KDType <= KdDigits ? u"最大桁数" : u"最大値";
}

QStringView minLabel(const TKoData &item) {
    return item.KDType <= KdDigits ? u"最小桁数" : u"最小値";
}

// Only these modes have group and data item lines after the job line.
bool usesItems(int mode) {
    return mode == GyCollect || mode == GyItemQty || mode == GyBarInfo;
}

// Input method as the terminal sees it: only string types read barcodes.
int effectiveInput(const TKoData &item) {
    // For example, an item of a type after KdDigits with input mode 2 or 3 is written, and
    // checked, as mode 1.
    if (item.KDType > KdDigits && (item.KDInpMode == 2 || item.KDInpMode == 3))
        return 1;
    return item.KDInpMode;
}

bool readsBarcode(const TKoData &item) {
    const int m = effectiveInput(item);
    return m == 2 || m == 3;
}

// Numeric types compare as '1' and each date or time form has its own code; every other type gives
// '0'.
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
    // Ids '0' and '1' pass through unchanged, and '2' and '3' both become '3'. 'A' to 'J' name
    // group items and 'a' to 'j' name data items, and the compare mode is taken from the type of
    // the item named.
    if (id == '0' || id == '1')
        return id;
    if (id == '2' || id == '3')
        return '3';
    if (id >= 'A' && id <= 'J') {
        const int j = id - 'A';
        // A group item may only refer to earlier group items, while a data item may refer to any
        // existing group item.
        const bool before = group ? j < index : true;
        if (j < job.GrCount && before)
            return cmpModeOfType(job.GrKoDa[j].KDType);
        return '0';
    }
    // Only data items may refer to data items, and only to earlier ones. For example, data item 2
    // with id 'a' takes DaKoDa[0]'s type, so KdDateShort gives '3'; any other id gives '0'.
    if (id >= 'a' && id <= 'j' && !group) {
        const int j = id - 'a';
        if (j < job.DaCount && j < index)
            return cmpModeOfType(job.DaKoDa[j].KDType);
    }
    return '0';
}

class JobSetWriter {
public:
    // The set is held by reference and must outlive the writer.
    JobSetWriter(const TJobSet &set, const QDateTime &now) : set_(set), now_(now) {}

    QByteArray write() {
        const TBaseSetDat &b = set_.BaseSet;
        // All counts are checked before anything is written, so the later code can use them as
        // array bounds without clamping.
        checkRange(QStringLiteral("業務設定"), u"業務数", set_.GyCount, 1, kMaxGy);
        checkRange(QStringLiteral("基本設定"), u"マスターファイル数", b.MstCount, 0, kMaxMst);
        for (int i = 0; i < set_.GyCount; ++i)
            checkJob(i);
        // This is a ceiling division. MstCount 0 gives no master lines, and a count one past a
        // multiple of kMastersPerLine adds a partly filled line.
        const int masterLines = (b.MstCount + bnf::kMastersPerLine - 1) / bnf::kMastersPerLine;
        const QList<int> dir = directory(masterLines);
        // dir[GyCount] is the line number after the last used job, so one less is the number of
        // lines written.
        out_.reserve((dir[set_.GyCount] - 1) * (bnf::kLineWidth + 2));
        // The header holds every job's starting line, which is why the directory is computed
        // before any line is written.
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
        // The mode is checked first because it decides which counts apply and how many lines the
        // job takes.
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
        // Every slot in GyData gets an entry, used or not, so unused slots still move the line
        // counter. Their counts are clamped because checkJob never looked at them.
        QList<int> lines;
        int line = 2 + masterLines;
        for (const TGyData &job : set_.GyData) {
            lines.append(line);
            // Each step must match the number of lines writeJob emits for that mode, or the
            // directory points at the wrong lines.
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
        using H = bnf::Header;
        using B = bnf::Buzzer;
        const auto &h = bnf::kHeader;
        const TBaseSetDat &b = set_.BaseSet;
        const auto base = [] { return QStringLiteral("基本設定"); };
        LineBuilder l(base);
        l.stamp(h);
        l.number(h(H::JobCount), set_.GyCount, u"業務数");
        // One directory field for each of the kMaxGy slots, not just the used ones.
        for (int slot = 0; slot < kMaxGy; ++slot)
            l.number(h(H::Directory, slot), dir[slot], u"業務の開始行");
        l.number(h(H::APOffTime), b.APOffTime, u"ｵｰﾄﾊﾟﾜｰｵﾌ時間").number(h(H::Bar2Read), b.Bar2Read, u"２度読み防止時間");
        l.letter(h(H::BarSMode), codes::BarSMode().letter(b.BarSMode));
        l.number(h(H::DspErrTime), b.DspErrTime, u"ｴﾗｰﾒｯｾｰｼﾞ表示時間");
        l.text(h(H::ComPrg1), set_.ComPrg1, u"アドイン通信プログラムのプログラム１");
        l.text(h(H::ComPrg2), set_.ComPrg2, u"アドイン通信プログラムのプログラム２");
        l.letter(h(H::DataFtp), set_.protocols().letter(b.DataFtp));
        l.number(h(H::SendDel), b.SendDel, u"送信完了後のデータ消去");
        l.flag(h(H::SubMenu), b.SubMenu).flag(h(H::ShoriMenu), b.ShoriMenu).flag(h(H::EditMode), b.EditMode);
        for (int event = 0; event < kBzEvents; ++event) {
            const TBzSetDat &bz = b.BzDat[event];
            const Field at = h(H::Buzzers, event);
            const auto &z = bnf::kBuzzer;
            // Each event gets its own place, so a failing buzzer value names its notification; the
            // place goes back to base after the loop.
            l.setWhere([event] { return notificationWhere(event); });
            l.number(z(B::Hz).within(at), bz.BzHz, u"周波数").number(z(B::Count).within(at), bz.BzCount, u"鳴動回数");
            l.number(z(B::OnTime).within(at), bz.BzOnTime, u"鳴動時間");
            l.number(z(B::OffTime).within(at), bz.BzOffTime, u"休止時間");
        }
        l.setWhere(base);
        l.number(h(H::MstCount), b.MstCount, u"マスターファイル数");
        const TBluetoothDat &bt = b.BtDat;
        l.setWhere([] { return QStringLiteral("基本設定 Bluetooth設定"); });
        l.text(h(H::BtDevName), bt.DevName, u"デバイス名").number(h(H::BtMode), bt.Mode, u"モード");
        l.number(h(H::BtTimeOut), bt.TimeOut, u"接続時ﾀｲﾑｱｳﾄ").text(h(H::BtAdr), bt.Adr, u"ﾃﾞｰﾀ転送先ｱﾄﾞﾚｽ");
        l.number(h(H::BtSecurity), bt.Security, u"セキュリティ").text(h(H::BtPassKey), bt.PassKey, u"パスキー");
        for (int event = 0; event < kBzEvents; ++event) {
            l.setWhere([event] { return notificationWhere(event); });
            l.text(h(H::WavFile, event), b.WavFile[event], u"WAVファイル");
        }
        // The write time goes into a Bytes field as 12 ASCII digits, year to second.
        l.bytes(h(H::Written), now_.toString(QStringLiteral("yyMMddHHmmss")).toLatin1());
        return l.finish();
    }

    // Line n holds masters kMastersPerLine*n to kMastersPerLine*n + kMastersPerLine - 1. Every
    // place on the line is filled, including entries after MstCount on the last line.
    QByteArray masterLine(int n) const {
        using M = bnf::Master;
        const auto &e = bnf::kMaster;
        LineBuilder l([] { return QStringLiteral("マスター定義"); });
        for (int k = 0; k < bnf::kMastersPerLine; ++k) {
            const int no = bnf::kMastersPerLine * n + k;
            const TMstDat &m = set_.BaseSet.MstDat[no];
            const Field at = bnf::kMasterLine(bnf::MasterLine::Masters, k);
            // m and no are captured for this master only, and where_ is called only during this
            // iteration's calls.
            l.setWhere([&m, no] { return QStringLiteral("マスター%1「%2」").arg(no + 1).arg(m.MFName); });
            l.text(e(M::MFName).within(at), m.MFName, u"マスターファイル名");
            l.number(e(M::QDNum).within(at), m.QDNum, u"参照データ数");
            l.number(e(M::KeySize).within(at), m.KeySize, u"検索キー桁数");
            for (std::size_t d = 0; d < m.QDSize.size(); ++d)
                l.number(e(M::QDSize, int(d)).within(at), m.QDSize[d], kQDSizeLabels[d]);
        }
        return l.finish();
    }

    void writeJob(int i) {
        const TGyData &job = set_.GyData[i];
        // Lines go straight onto out_. The first line always starts with the job's name and mode
        // letter, and the mode then adds its own fields.
        LineBuilder l([i, &job] { return jobPlace(i, job); });
        l.text(bnf::kJobStart(bnf::JobStart::GyName), job.GyName, u"業務名");
        l.letter(bnf::kJobStart(bnf::JobStart::GyMode), codes::GyMode().letter(job.GyMode));
        // Item modes emit the job line, then the GrCount group item lines, then the DaCount data
        // item lines, the same count directory used.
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
        case GyRemote: {
            using F = bnf::FileJob;
            const auto &t = bnf::kFileJob;
            l.text(t(F::RName), job.RName, job.GyMode == GySend ? u"送信ﾌｧｲﾙ名" : u"受信ﾌｧｲﾙ名");
            l.letter(t(F::RcvProto), set_.protocols().letter(job.RcvProto));
            out_ += l.finish();
            return;
        }
        case GyAddIn: {
            using A = bnf::AddInJob;
            const auto &t = bnf::kAddInJob;
            l.text(t(A::PName), job.PName, u"プログラム名").number(t(A::AddInCount), job.AddInCount, kAddInLinesLabel);
            l.bytes(t(A::AddInData), job.AddInCount == 0 ? QByteArrayView("0") : QByteArrayView(job.AddInData[0]));
            out_ += l.finish();
            for (int k = 1; k <= job.AddInCount; ++k) {
                LineBuilder line([i, k, &job] {
                    return jobPlace(i, job) + QStringLiteral(" アドインプログラム設定%1行目").arg(k);
                });
                out_ += line.bytes(bnf::kParameterLine(bnf::ParameterLine::AddInData), job.AddInData[k]).finish();
            }
            return;
        }
        // Other modes in the checked range consist of the name and mode line alone, one line as
        // directory counts.
        default:
            out_ += l.finish();
            return;
        }
    }

    static void collectLine(LineBuilder &l, const TGyData &job) {
        using C = bnf::CollectJob;
        const auto &t = bnf::kCollectJob;
        l.stamp(t);
        const QStringView fileName = u"保存ファイルのﾌｧｲﾙ名";
        l.text(t(C::FName), job.FName, fileName);
        // The counts of '*' and '#' in the file name are written as numbers; they share the file
        // name's label in messages.
        l.number(t(C::Stars), job.FName.count(u'*'), fileName).number(t(C::Hashes), job.FName.count(u'#'), fileName);
        l.flag(t(C::AddIDChk), job.AddIDChk).letter(t(C::TStamp), codes::TimeStamp().letter(job.TStamp));
        l.number(t(C::GrCount), job.GrCount, u"グループ項目数").number(t(C::DaCount), job.DaCount, u"データ項目数");
        // checkJob requires at least one data item in these modes, so this index is valid.
        const TKoData &last = job.DaKoDa[job.DaCount - 1];
        // Set only when adding is on, there are at least two data items and the last one is
        // unsigned or signed.
        l.flag(t(C::AddNum), job.DaAddNum && job.DaCount >= 2 && (last.KDType == KdUnsigned || last.KDType == KdSigned));
        l.flag(t(C::Total), job.GyMode == GyItemQty && job.DspTotal);
        // The date check flag is set if any group or data item compares its barcode data with a
        // date.
        bool check = false;
        for (int k = 0; k < job.GrCount; ++k)
            check = check || comparesWithDate(job.GrKoDa[k]);
        for (int k = 0; k < job.DaCount; ++k)
            check = check || comparesWithDate(job.DaKoDa[k]);
        l.flag(t(C::DateCheck), check).letter(t(C::TSLoc), codes::TimeStampLoc().letter(job.TSLoc));
        for (int k = 0; k < kMaxKo; ++k)
            l.number(t(C::GrPgKoYn, k), job.GrPgKoYn[k], u"グループ項目の画面割付");
        for (int k = 0; k < kMaxKo; ++k)
            l.number(t(C::DaPgKoYn, k), job.DaPgKoYn[k], u"データ項目の画面割付");
        // The layout is derived from the items; the user sees it as the send-data layout.
        const TTermFileFld &f = job.TermFileFld;
        const QStringView fieldNo = u"送信ﾃﾞｰﾀﾚｲｱｳﾄのフィールド番号";
        l.number(t(C::FieldCount), f.Count, u"送信ﾃﾞｰﾀﾚｲｱｳﾄのフィールド数");
        // Every width slot is written, and slots at or past Count are written as 0.
        for (int k = 0; k < int(f.Width.size()); ++k)
            l.number(t(C::FieldWidth, k), k < f.Count ? f.Width[k] : 0, u"送信ﾃﾞｰﾀﾚｲｱｳﾄの桁数");
        l.number(t(C::HtNoFldNo), f.HtNoFldNo, fieldNo).number(t(C::GKTopFldNo), f.GKTopFldNo, fieldNo);
        l.number(t(C::GKFldCnt), f.GKFldCnt, fieldNo);
        for (int k = 0; k < kMaxKo; ++k)
            l.number(t(C::GKFldNo, k), f.GKFldNo[k], fieldNo);
        l.number(t(C::DKTopFldNo), f.DKTopFldNo, fieldNo).number(t(C::DKFldCnt), f.DKFldCnt, fieldNo);
        for (int k = 0; k < kMaxKo; ++k)
            l.number(t(C::DKFldNo, k), f.DKFldNo[k], fieldNo);
        l.number(t(C::TSFldNo), f.TSFldNo, fieldNo);
    }

    static bool comparesWithDate(const TKoData &item) {
        // KBCmpID '2' is the id that this flag treats as a date comparison.
        return readsBarcode(item) && item.KBDatChk && item.KBCmpID == '2';
    }

    static QByteArray itemLine(int jobIndex, const TGyData &job, bool group, int k) {
        using I = bnf::Item;
        const auto &t = bnf::kItem;
        const TKoData &item = (group ? job.GrKoDa : job.DaKoDa)[k];
        const int count = group ? job.GrCount : job.DaCount;
        // Mode 6 (GyBarInfo) replaces the limits, defaults and next-item fields with
        // barInfoLimits.
        const bool mode6 = job.GyMode == GyBarInfo;
        LineBuilder l([jobIndex, &job, group, k] { return itemPlace(jobIndex, job, group, k); });
        l.stamp(t);
        l.text(t(I::KName), item.KName, u"項目名");
        l.letter(t(I::KNfColor), codes::Colour().letter(item.KNfColor));
        l.letter(t(I::KNbColor), codes::Colour().letter(item.KNbColor));
        l.flag(t(I::KDSaveFlg), item.KDSaveFlg).letter(t(I::KDInpMode), codes::InputMethod().letter(effectiveInput(item)));
        l.number(t(I::KDSize), item.KDSize, u"表示");
        l.letter(t(I::KDfColor), codes::Colour().letter(item.KDfColor));
        l.letter(t(I::KDbColor), codes::Colour().letter(item.KDbColor));
        l.letter(t(I::KDType), codes::DataType().letter(item.KDType)).number(t(I::KDLen), item.KDLen, widthLabel(item));
        if (mode6) {
            barInfoLimits(l, item);
        } else {
            l.signedText(t(I::KDMax), item.KDMax, maxLabel(item)).signedText(t(I::KDMin), item.KDMin, minLabel(item));
            l.letter(t(I::KDefType), item.KDefType).text(t(I::KDefDat), item.KDefDat, u"初期値");
            l.letter(t(I::KDouble), codes::Double().letter(item.KDouble));
            // KDNext is stored relative to the item. For example, item k=2 with KDNext 0 gives
            // next 3; with 5 items '3' is written, and with 3 items '0' is written.
            const int next = k + item.KDNext + 1;
            l.letter(t(I::KDNext), next >= 1 && next < count ? char('0' + next) : '0');
        }
        // In mode 6 only the first data item writes its barcode and master sections. Group items
        // and later data items skip them.
        const bool sections = !mode6 || (!group && k == 0);
        // Items that do not read barcodes leave the barcode columns as stamped or as spaces.
        if (sections && readsBarcode(item))
            barcodeSection(l, item);
        if (sections && item.KMstFlag)
            masterSection(l, item);
        else
            l.zeros(t.span(I::KMFNo, I::References));
        l.number(t(I::KDNextTm), item.KDNextTm, u"タイマー");
        if (item.KBDatChk) {
            l.text(t(I::KBChkAi), item.KBChkAi, u"バーコードデータチェックのＡＩコード");
            l.letter(t(I::KBCmpID), item.KBCmpID).letter(t(I::KBCmpMode), item.KBCmpMode);
        } else {
            // Without a data check, the span from the AI code through the compare mode gets these
            // fixed bytes.
            l.bytes(t.span(I::KBChkAi, I::KBCmpMode), "01  00");
        }
        return l.finish();
    }

    // Mode 6 writes fixed limits in place of the user's. String types get their width as the
    // maximum and zeros as the minimum; unsigned and amount get 2147483647 and zeros; signed gets
    // ±2147483647. Every other type gets its width in both fields.
    static void barInfoLimits(LineBuilder &l, const TKoData &item) {
        using I = bnf::Item;
        const Field max = bnf::kItem(I::KDMax);
        const Field min = bnf::kItem(I::KDMin);
        switch (item.KDType) {
        case KdString:
        case KdDigitsZero:
        case KdDigits:
            l.number(max, item.KDLen, widthLabel(item)).zeros(min);
            break;
        case KdUnsigned:
        case KdAmount:
            l.number(max, 2147483647, maxLabel(item)).zeros(min);
            break;
        case KdSigned:
            l.signedText(max, QStringLiteral("+2147483647"), maxLabel(item));
            l.signedText(min, QStringLiteral("-2147483647"), minLabel(item));
            break;
        default:
            l.number(max, item.KDLen, widthLabel(item)).number(min, item.KDLen, widthLabel(item));
            break;
        }
    }

    static void barcodeSection(LineBuilder &l, const TKoData &item) {
        using I = bnf::Item;
        const auto &t = bnf::kItem;
        l.text(t(I::KBar), item.KBar, u"読取バーコード").text(t(I::KBarUser), item.KBarUser, u"ユーザー定義");
        l.number(t(I::KBMax), item.KBMax, u"読取最大桁数").number(t(I::KBMin), item.KBMin, u"読取最小桁数");
        l.flag(t(I::KBGTIN), item.KBGTIN).flag(t(I::KBItfDelCD), item.KBItfDelCD);
        l.flag(t(I::KBStfDelCD), item.KBStfDelCD).flag(t(I::KBNW7DelCD), item.KBNW7DelCD);
        l.flag(t(I::KBC39DelCD), item.KBC39DelCD);
        l.letter(t(I::KBFmt), codes::BarFormat().letter(item.KBFmt));
        if (item.KBDatChk) {
            // The NG condition is written one higher than it is held.
            l.number(t(I::KBChkNgMd), item.KBChkNgMd + 1, u"バーコードデータチェックのNG条件");
            l.number(t(I::KBChkDNo), item.KBChkDNo, u"バーコードデータチェックのデータＮｏ");
            l.number(t(I::KBChkTop), item.KBChkTop, u"バーコードデータチェックのチェックデータ位置");
            l.number(t(I::KBChkLen), item.KBChkLen, u"バーコードデータチェックのチェックデータ桁数");
            // The compare text is written only for ids '0' and '1'; other ids write an empty text.
            const bool withValue = item.KBCmpID == '0' || item.KBCmpID == '1';
            l.text(t(I::KBChkStr), withValue ? item.KBChkStr : QString(), u"バーコードデータチェックの比較指定データ");
        } else {
            l.bytes(t.span(I::KBChkNgMd, I::KBChkStr), "00100010001");
        }
        // Without splitting, the count and every split entry are written as zeros.
        if (!item.FWDatChk) {
            l.zeros(t.span(I::FWCount, I::Splits));
            return;
        }
        l.number(t(I::FWCount), item.FWCount, u"振り分け数");
        // The barcode format letter picks the source layout for each split: 'A' writes an AI code,
        // 'N' writes a start and a length, and any other letter writes a data number. All kMaxKo
        // entries are written, not just FWCount.
        const char format = codes::BarFormat().letter(item.KBFmt);
        for (int i = 0; i < kMaxKo; ++i) {
            const Field at = t(I::Splits, i);
            const Field source = bnf::kSplit(bnf::Split::Source).within(at);
            l.number(bnf::kSplit(bnf::Split::FWDstKo).within(at), item.FWDstKo[i], u"振り分け先項目");
            if (format == 'A') {
                l.text(bnf::kSplitByAi(bnf::SplitByAi::FWAiCd).within(source), item.FWAiCd[i], u"振り分けＡＩコード");
            } else if (format == 'N') {
                const auto &p = bnf::kSplitByPlace;
                l.number(p(bnf::SplitByPlace::FWTop).within(source), item.FWTop[i], u"振り分けデータ先頭");
                l.number(p(bnf::SplitByPlace::FWLength).within(source), item.FWLength[i], u"振り分けデータ桁数");
            } else {
                l.number(bnf::kSplitByNo(bnf::SplitByNo::FWDatNo).within(source), item.FWDatNo[i], u"振り分けデータＮｏ");
            }
        }
    }

    static void masterSection(LineBuilder &l, const TKoData &item) {
        using I = bnf::Item;
        using R = bnf::Reference;
        const auto &t = bnf::kItem;
        l.number(t(I::KMFNo), item.KMFNo, u"マスター参照のマスターファイル").flag(t(I::KMFKeySet), item.KMFKeySet);
        if (item.KMFKeySet) {
            l.number(t(I::KMFKeyTop), item.KMFKeyTop, u"部分検索キーの桁目");
            l.number(t(I::KMFKeyLen), item.KMFKeyLen, u"部分検索キーの桁数");
        } else {
            // Without a partial key, the key start and length get these fixed bytes.
            l.bytes(t.span(I::KMFKeyTop, I::KMFKeyLen), "000101");
        }
        l.flag(t(I::KMstChk), item.KMstChk).number(t(I::DspQDNo), item.DspQDNo, u"表示文字列参照データ");
        l.number(t(I::SaveQDNum), item.SaveQDNum, u"データ参照項目数");
        // Every reference slot is written, however many SaveQDNum says are used.
        for (int i = 0; i < int(item.QDNo.size()); ++i) {
            const Field at = t(I::References, i);
            l.number(bnf::kReference(R::QDNo).within(at), item.QDNo[i], u"データ参照の参照データ");
            l.number(bnf::kReference(R::SDNo).within(at), item.SDNo[i], u"データ参照の保存項目");
        }
    }

    // out_ collects the lines in file order; writeJob appends to it directly.
    const TJobSet &set_;
    const QDateTime now_;
    QByteArray out_;
};

} // namespace

void BnfWriter::prepare(TJobSet &set, const std::optional<AddInList> &addIns) {
    // Every notification's buzzer is adjusted, used or not.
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
        // This applies only when the add-in list could be read; with nullopt, add-in counts stay
        // as they are.
        if (job.GyMode == GyAddIn && addIns && !addIns->settingsProgram(job.PName))
            job.AddInCount = 0;
    }
    // Only used jobs get derived data. GyCount is clamped because prepare runs before write's
    // range checks.
    for (int i = 0; i < std::clamp(set.GyCount, 0, kMaxGy); ++i) {
        TGyData &job = set.GyData[i];
        GetTermFld(job);
        if (!usesItems(job.GyMode))
            continue;
        // The compare modes are computed after the page and layout calls, from the same clamped
        // counts.
        GetGrPage(job, 0);
        GetDaPage(job, 0);
        for (int k = 0; k < std::clamp(job.GrCount, 0, kMaxKo); ++k)
            job.GrKoDa[k].KBCmpMode = KBCmpModeOf(job, true, k, job.GrKoDa[k].KBCmpID);
        for (int k = 0; k < std::clamp(job.DaCount, 0, kMaxKo); ++k)
            job.DaKoDa[k].KBCmpMode = KBCmpModeOf(job, false, k, job.DaKoDa[k].KBCmpID);
    }
}

// Only WriteProblem is turned into an error result, shown as an input error with a warning icon; a
// logic_error from a layout mismatch propagates.
std::variant<QByteArray, JobFileError> BnfWriter::write(const TJobSet &set, const QDateTime &now) {
    try {
        return JobSetWriter(set, now).write();
    } catch (const WriteProblem &p) {
        return JobFileError{p.message, QStringLiteral("入力エラー"), JobFileError::Icon::Warning};
    }
}
