#include "addins/common/dataclass.h"

#include "common/para.h"

const DataClassLayout &DataClassLayout::stockIO() {
    static const DataClassLayout layout{31, 20, 20, inspectionbar::Form::StockIO, 15, 180};
    return layout;
}

// The name has a slot of 22 bytes, of which 20 are read back.
const DataClassLayout &DataClassLayout::pickCheck() {
    static const DataClassLayout layout{17, 22, 20, inspectionbar::Form::PickCheck, 14, 188};
    return layout;
}

namespace dataclass {

namespace {

QByteArray flag(bool on) {
    return on ? "1" : "0";
}

int barStart(const DataClassLayout &l) {
    return l.start + l.nameWidth + 8;   // flag, name, type, display, most (2), fewest (2), barcode flag
}

int masterStart(const DataClassLayout &l) {
    return barStart(l) + inspectionbar::length(l.barForm);
}

bool emptyOrZero(const QString &digits) {
    return digits.isEmpty() || digits.toInt() == 0;
}

} // namespace

std::optional<QByteArray> put(const DataClassLayout &l, const DataClassSetting &s, const DataTypeList &types,
                              const QByteArray &barString) {
    const int length = l.end - l.start + 1;
    if (!s.used)
        return PadPara("0", length);
    const auto name = PutParaStr(s.name, l.nameWidth);
    const auto most = PutParaNum(s.most, 2);
    const auto fewest = PutParaNum(s.fewest, 2);
    const auto file = PutParaStr(s.masterFile, l.fileWidth);
    if (!name || !most || !fewest || !file)
        return std::nullopt;
    QByteArray out = "1" + *name + QString(types.GetDaType(s.type)).toLatin1() + flag(s.wide) + *most + *fewest
        + flag(s.barcode);
    if (s.barcode)
        out += barString;
    out = PadPara(out, masterStart(l) - l.start) + flag(s.master);
    if (s.master)
        out += *file + flag(s.masterError);
    return PadPara(out, length);
}

DataClassSetting get(const DataClassLayout &l, QByteArrayView p, const DataTypeList &types,
                     const DigitLimits &limits) {
    DataClassSetting s;
    const auto at = [&](int offset) { return GetParaStr(p, l.start + offset, 1); };
    s.used = at(0) == u"1"_qs;
    if (!s.used)
        return s;
    const int typeAt = l.start + 1 + l.nameWidth;
    s.name = GetParaStr(p, l.start + 1, l.nameRead);
    const QString letter = GetParaStr(p, typeAt, 1);
    s.type = types.SetDaType(letter.isEmpty() ? QChar() : letter.front());
    s.wide = GetParaStr(p, typeAt + 1, 1) == u"1"_qs;
    const DigitLimits::Digits digits = limits.clamp(
        s.wide, {QString::number(GetParaInt(p, typeAt + 2, 2, 1)), QString::number(GetParaInt(p, typeAt + 4, 2, 1))});
    s.most = digits.most;
    s.fewest = digits.fewest.toInt() < 1 ? u"1"_qs : digits.fewest;
    s.barcode = GetParaStr(p, barStart(l) - 1, 1) == u"1"_qs;
    const int master = masterStart(l);
    s.master = GetParaStr(p, master, 1) == u"1"_qs;
    if (s.master) {
        s.masterFile = GetParaStr(p, master + 1, l.fileWidth);
        s.masterError = GetParaStr(p, master + 1 + l.fileWidth, 1) == u"1"_qs;
    }
    return s;
}

QByteArrayView barString(const DataClassLayout &l, QByteArrayView para0) {
    const int from = barStart(l) - 1;
    if (from >= para0.size())
        return {};
    return para0.sliced(from).first(std::min<qsizetype>(inspectionbar::length(l.barForm), para0.size() - from));
}

std::optional<QByteArray> putVoucher(const VoucherClassSetting &s, int nameWidth,
                                     const std::optional<QByteArray> &barString) {
    if (!s.used)
        return QByteArray("0");
    const auto name = PutParaStr(s.name, nameWidth);
    if (!name || (s.barcode && !barString))
        return std::nullopt;
    return "1" + *name + flag(s.barcode) + (s.barcode ? *barString : QByteArray());
}

VoucherClassSetting getVoucher(QByteArrayView p, int start, int nameWidth, int nameRead) {
    VoucherClassSetting s;
    s.used = GetParaStr(p, start, 1) == u"1"_qs;
    if (!s.used)
        return s;
    s.name = GetParaStr(p, start + 1, nameRead);
    s.barcode = GetParaStr(p, start + 1 + nameWidth, 1) == u"1"_qs;
    return s;
}

std::optional<Problem> check(const DataClassSetting &s, const DigitLimits &limits,
                             const std::optional<QString> &barcodeProblem) {
    if (s.name.isEmpty())
        return Problem{Field::Name, u"データ区分項目名を入力してください。"_qs};
    if (emptyOrZero(s.most))
        return Problem{Field::Max, u"データ区分入力最大桁数を入力してください。"_qs};
    if (emptyOrZero(s.fewest))
        return Problem{Field::Min, u"データ区分入力最小桁数を入力してください。"_qs};
    const int limit = limits.limit(s.wide);
    if (s.most.toInt() > limit)
        return Problem{Field::Max, u"入力最大桁数を再入力してください。"_qs};
    if (s.fewest.toInt() > limit)
        return Problem{Field::Min, u"入力最小桁数を再入力してください。"_qs};
    if (s.most.toInt() < s.fewest.toInt())
        return Problem{Field::Min, u"データ区分入力最大/最小桁数を再入力してください。"_qs};
    if (s.barcode && barcodeProblem)
        return Problem{Field::Barcode, *barcodeProblem};
    if (s.master && s.masterFile.isEmpty())
        return Problem{Field::MasterFile, u"データ区分マスターファイル名を入力してください。"_qs};
    return std::nullopt;
}

} // namespace dataclass
