#pragma once
// The data class and voucher class items of the two inspection programs (stock in/out and
// picking) in their Para0: both store the same fields in the same order; only the widths and the
// place of the groups differ (DataClassLayout). Also the wording of their data class checks.
#include "addins/common/dataclass.h"
#include "addins/common/inspectionbar.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The voucher class item (伝票区分): entered or not, its name, read by barcode or not.
struct VoucherClassSetting {
    bool used = false;      // DpKubunChk
    QString name;           // DpNameSE
    bool barcode = false;   // DpBarChk
    friend bool operator==(const VoucherClassSetting &, const VoucherClassSetting &) = default;
};

struct DataClassLayout {
    int start;        // the byte "1" / "0": used
    int nameWidth;    // bytes written for the name
    int nameRead;     // bytes read back as the name
    inspectionbar::Form barForm;
    int fileWidth;    // the master file name
    int end;          // the group's last byte; spaces up to it

    static const DataClassLayout &stockIO();     // bytes 31-180
    static const DataClassLayout &pickCheck();   // bytes 17-188
};

namespace inspectionclass {

// The checks' texts: the data class named in all but the two limits.
const dataclass::Messages &messages();

// The data class group's bytes, start ... end. Unused parts are spaces: the whole group but its
// first byte when the class is not used, the barcode without DKBarChk, the master without
// DKMstChk. barString: the barcode string of DKBarDat. Nothing when a text has no CP932 form.
std::optional<QByteArray> put(const DataClassLayout &layout, const DataClassInput &in, const DataTypeList &types,
                              const QByteArray &barString);

// The data class in Para0; the digits brought into the display's limits, the fewest never above
// the most nor below 1.
DataClassInput get(const DataClassLayout &layout, QByteArrayView para0, const DataTypeList &types);

// The barcode string's bytes in Para0.
QByteArrayView barString(const DataClassLayout &layout, QByteArrayView para0);

// The voucher class group: "1" / "0" used, then when used the name (nameWidth bytes), "1" / "0"
// read by barcode and then the barcode string.
std::optional<QByteArray> putVoucher(const VoucherClassSetting &setting, int nameWidth,
                                     const std::optional<QByteArray> &barString);
// The group at byte start; nameRead bytes of the name are read back.
VoucherClassSetting getVoucher(QByteArrayView para0, int start, int nameWidth, int nameRead);
// Where the voucher class's barcode string starts.
inline int voucherBarStart(int start, int nameWidth) {
    return start + nameWidth + 2;
}

// A stored length as its edit shows it: the default when it is no number within 1 ... max.
QString lengthAt(QByteArrayView s, int pos, int len, int def, int max);

} // namespace inspectionclass
