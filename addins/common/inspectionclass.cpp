/*
 * Writes and reads the data class and voucher class groups of Para0, using one DataClassLayout per
 * program. put and get agree on positions: the used flag at start, the head from start+1, the
 * barcode string at barStart and the master flag at masterStart, all derived from the layout. get
 * leaves the barcode string alone; barString hands its bytes over separately, for
 * inspectionbar::SetBarDat.
 */
#include "addins/common/inspectionclass.h"

#include "addins/common/paraslot.h"
#include "common/para.h"

const DataClassLayout &DataClassLayout::stockIO() {
    // Start 31, name 20 written and 20 read, stock barcode form, file 15, end 180: a group of 150
    // bytes.
    static const DataClassLayout layout{31, 20, 20, inspectionbar::Form::StockIO, 15, 180};
    return layout;
}

// The name has a slot of 22 bytes, of which 20 are read back.
const DataClassLayout &DataClassLayout::pickCheck() {
    static const DataClassLayout layout{17, 22, 20, inspectionbar::Form::PickCheck, 14, 188};
    return layout;
}

namespace inspectionclass {

namespace {

QByteArray flag(bool on) {
    return on ? "1" : "0";
}

dataclass::NameSlot nameSlot(const DataClassLayout &l) {
    return {l.nameWidth, l.nameRead};
}

int barStart(const DataClassLayout &l) {
    // For stock, 31+20+8 = 59, and masterStart is 59+104 = 163. For picking, 17+22+8 = 47, and
    // masterStart is 47+105 = 152.
    return l.start + l.nameWidth + 8;   // flag, name, type, display, most (2), fewest (2), barcode flag
}

int masterStart(const DataClassLayout &l) {
    return barStart(l) + inspectionbar::length(l.barForm);
}

} // namespace

const dataclass::Messages &messages() {
    static const dataclass::Messages m = [] {
        dataclass::Messages out = dataclass::prefixedMessages();
        out.mostAgain = dataclass::plainMessages().mostAgain;
        out.fewestAgain = dataclass::plainMessages().fewestAgain;
        return out;
    }();
    return m;
}

std::optional<QByteArray> put(const DataClassLayout &l, const DataClassInput &s, const DataTypeList &types,
                              const QByteArray &barString) {
    // For example, the stock layout gives 180-31+1 = 150.
    const int length = l.end - l.start + 1;
    if (!s.used)
        return PadPara("0", length);
    const auto head = dataclass::head(s, types, nameSlot(l));
    const auto file = PutParaStr(s.masterFile, l.fileWidth);
    if (!head || !file)
        return std::nullopt;
    QByteArray out = "1" + *head;
    if (s.barcode)
        out += barString;
    // Padding to masterStart-start puts the master flag at masterStart whether or not the barcode
    // string was appended; without it, the barcode's bytes are spaces.
    out = PadPara(out, masterStart(l) - l.start) + flag(s.master);
    // The file name and its error flag follow the master flag only when the master is used;
    // otherwise the final padding leaves them as spaces.
    if (s.master)
        out += *file + flag(s.masterErr);
    return PadPara(out, length);
}

DataClassInput get(const DataClassLayout &l, QByteArrayView p, const DataTypeList &types) {
    DataClassInput s;
    s.used = paraslot::isOne(p, l.start);
    if (!s.used)
        return s;
    // The head starts right after the used flag, the same place put writes it.
    dataclass::readHead(p, l.start + 1, types, dataclass::kDigits, s, nameSlot(l));
    const int master = masterStart(l);
    s.master = paraslot::isOne(p, master);
    if (s.master) {
        s.masterFile = paraslot::textAt(p, master + 1, l.fileWidth);
        s.masterErr = paraslot::isOne(p, master + 1 + l.fileWidth);
    }
    return s;
}

QByteArrayView barString(const DataClassLayout &l, QByteArrayView para0) {
    return paraslot::slot(para0, barStart(l), inspectionbar::length(l.barForm));
}

std::optional<QByteArray> putVoucher(const VoucherClassSetting &s, int nameWidth,
                                     const std::optional<QByteArray> &barString) {
    // An unused voucher class is a single "0", with no padding up to any width.
    if (!s.used)
        return QByteArray("0");
    const auto name = PutParaStr(s.name, nameWidth);
    // Refused when the name has no CP932 form, or when reading by barcode is asked for but no
    // barcode string was given.
    if (!name || (s.barcode && !barString))
        return std::nullopt;
    return "1" + *name + flag(s.barcode) + (s.barcode ? *barString : QByteArray());
}

VoucherClassSetting getVoucher(QByteArrayView p, int start, int nameWidth, int nameRead) {
    VoucherClassSetting s;
    s.used = paraslot::isOne(p, start);
    if (!s.used)
        return s;
    s.name = paraslot::textAt(p, start + 1, nameRead);
    // The barcode flag comes after the full nameWidth even when only nameRead bytes are read,
    // matching voucherBarStart's start+nameWidth+2.
    s.barcode = paraslot::isOne(p, start + 1 + nameWidth);
    return s;
}

QString lengthAt(QByteArrayView s, int pos, int len, int def, int max) {
    const int n = GetParaInt(s, pos, len, def);
    // A stored "00", "abc", or a value above max falls back to def; with max 40, a stored 50 shows
    // def.
    return QString::number(n >= 1 && n <= max ? n : def);
}

} // namespace inspectionclass
